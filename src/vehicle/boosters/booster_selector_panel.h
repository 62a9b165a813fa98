#pragma once

#include "engine/scene/component.h"
#include "vehicle/boosters/booster.h"

namespace engine {
class Text;
}

// The last stop before a race, where the player picks the boosters to take along.
class BoosterSelectorPanel : public engine::Component {
 public:
  using Booster = Brenwick::Boosters::Booster;

  static inline engine::Ref<BoosterSelectorPanel> Instance;

  static void Describe(engine::Schema<BoosterSelectorPanel>& schema);

  void SelectBooster(const engine::Ref<Booster>& booster);
  void DeselectBooster(const engine::Ref<Booster>& booster) { std::erase(selectedBoosters, booster); }
  void StartGame();
  void Cheat();

 private:
  void OnEnable() override;

  engine::Ref<engine::Text> description;
  engine::Ref<engine::Object> doubleCoinsGO;

  std::vector<engine::Ref<Booster>> selectedBoosters;
  // Out of the stock since the panel opened. A start may fail and be tried again.
  std::vector<engine::Ref<Booster>> taken;
};
