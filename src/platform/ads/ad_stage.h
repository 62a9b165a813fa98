#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace platform {

enum class AdKind { Interstitial, Rewarded };

// What the two simulated ad networks share: a placeholder view in the game's window, and answers on a later frame.
class AdStage {
 public:
  // For tests.
  struct Faults {
    bool failToLoad = false;
    bool failToShow = false;
    bool rewardAfterClose = false;
  };
  static Faults& CurrentFaults();

  static constexpr int kReward = 1500;

  // Runs `answer` in a later frame, unless `listener` is gone by then.
  static void Later(const engine::Referent* listener, std::function<void()> answer);
  // Covers the screen until the player closes it. A rewarded ad pays only when watched to its end.
  static void Present(AdKind kind, const engine::Referent* listener, std::function<void()> rewarded,
                      std::function<void()> closed);
};

}  // namespace platform
