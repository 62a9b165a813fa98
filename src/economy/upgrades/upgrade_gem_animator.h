#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Gem;

// Slides the counter of a car's gem in and out. Keep it on an object that stays active, so that no slide is cut short.
class UpgradeGemAnimator : public engine::Component {
 public:
  static void Describe(engine::Schema<UpgradeGemAnimator>& schema);

  void Show(engine::Ref<Gem> gem);
  void Hide();
  void Cheat();

 private:
  void OnCreate() override { panel->SetAnchoredPosition(outPosition); }
  void OnFrame() override;

  engine::Routine SlideIn();
  engine::Routine SlideOut();
  engine::Routine Slide(engine::Vec2 from, engine::Vec2 to);

  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> description, amount;
  float animationTime = 0.3f;
  // From the panel's anchor.
  engine::Vec2 inPosition, outPosition;

  engine::Ref<Gem> targetGem, currentGem;
  engine::RoutineHandle slide;
};
