/*
 * Declares a pager tab whose looks come from sprites and heights set through the schema, and which
 * shares one active slot with the other tabs.
 */
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// A tab of the pager.
class PanelSelectorButton : public engine::Component {
 public:
  // Null while no tab is active, as after the held tab is deactivated.
  static inline engine::Ref<PanelSelectorButton> ActiveButton;

  static void Describe(engine::Schema<PanelSelectorButton>& schema);

  void Activate();
  void ActivateNoEvent();
  void DeactivateNoEvent();
  // Locked until that XP level.
  void SetDisabled(int unlockLevel);

 private:
  using Picture = engine::Ref<engine::Sprite>;

  // With open false the button takes no presses and the level note is shown.
  void Draw(const Picture& face, const Picture& symbol, float height, bool open);

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image, icon;
  Picture activeSprite, normalSprite, disabledSprite;
  Picture activeIconSprite, normalIconSprite, disabledIconSprite;
  float activeHeight = 0;
  float normalHeight = 0;
  engine::Ref<engine::Object> levelNote;
  engine::Ref<engine::Text> levelText;
  engine::Event<> onClick;
};
