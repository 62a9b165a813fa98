#pragma once

#include <string>

// One social action that may once have paid a bonus: whether it did is kept under its name.
struct social_mark_v2 {
  std::string action;
  std::string name;
  float bonus_usd = 0;

  std::string TAG_NAME_FIELD() const { return name + "social_mark"; }
  bool is_reward() const;
  void set_is_reward(bool rewarded) const;
  bool is_non_incentive() const { return bonus_usd == 0; }
};
