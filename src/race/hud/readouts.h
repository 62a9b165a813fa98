#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}
namespace Brenwick::Boosters {
class Booster;
}

// The height of a jump, in its own text. Its first child shows along with it.
class fly_txt : public engine::Component {
  void OnFrame() override;
};

// The length of a wheelie, likewise.
class Wheelie_Txt : public engine::Component {
 public:
  static void Describe(engine::Schema<Wheelie_Txt>& schema);

 private:
  void OnFrame() override;

  bool showWheelieTime = false;
  bool showWheelieDistance = true;
};

// In an adventure, the distance to the next fuel can while that is near.
class FuelDistanceIndicator : public engine::Component {
 public:
  static void Describe(engine::Schema<FuelDistanceIndicator>& schema);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  engine::Ref<engine::Object> indicator;
  engine::Ref<engine::Text> distanceText;
};

// How many nitro boosters the player owns.
class NitroDisplay : public engine::Component {
 public:
  static void Describe(engine::Schema<NitroDisplay>& schema);

 private:
  void OnFirstFrame() override;
  void OnFrame() override;

  engine::Ref<engine::Text> nitroText;
  engine::Ref<Brenwick::Boosters::Booster> nitroBooster;
};
