#pragma once

#include "shell/home/menu_panel.h"

namespace engine {
class AudioSource;
class RawImage;
class Template;
class Text;
}  // namespace engine

namespace Brenwick::Skills {
class Skill;
}

class GenericInfoPopup;
class SkillCard;

// A panel of cards that a roll runs over and stops on one, with a flash on the card it drew: the skill cards and
// the fortune wheel.
class CardRollScreen : public MenuPanel {
 public:
  static void Describe(engine::Schema<CardRollScreen>& schema);

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }

  void ShowPopup(const Brenwick::Skills::Skill& skill);
  const std::vector<engine::Ref<SkillCard>>& Cards() const { return cards; }
  int RollItemsSlow() const { return rollItemsSlow; }

 protected:
  // The flash over a card, which shares the cards' parent.
  void CreateUpgradeFX(const SkillCard& over);
  void DestroyUpgradeFX();

  std::vector<engine::Ref<SkillCard>> cards;
  engine::Ref<GenericInfoPopup> popup;
  engine::Ref<engine::Object> button;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::AudioSource> highlightAudio;
  int skillPriceBase = 0;
  int skillPriceIncrement = 0;
  int rollItemsSlow = 8;
  engine::Ref<engine::Template> upgradeFx;
  engine::Ref<engine::RawImage> fxImage;
  engine::Ref<MenuPanel> backPanel;

 private:
  engine::Ref<engine::Object> upgradeFxInstance;
};
