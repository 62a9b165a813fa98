#pragma once

#include "engine/core/date.h"
#include "shell/home/menu_panel.h"

namespace engine {
class AudioSource;
class Image;
class RawImage;
class Template;
class Text;
}  // namespace engine

namespace Brenwick::Boosters {
class Booster;
}
namespace Brenwick::Skills {
class Skill;
}

class Gem;
class GenericInfoPopup;
class SkillCard;

// The fortune wheel: a ring of prize cards, spun for free every 30 minutes and at any time for a video.
class SpinningWheelScreen : public MenuPanel {
 public:
  static constexpr float rollNextTime = 0.075f;
  static constexpr float rollSlowIncrement = 0.025f;
  static constexpr engine::Duration freeSpinInterval{30 * engine::Duration::kTicksPerMinute};
  static inline engine::Ref<SpinningWheelScreen> Instance;

  static void Describe(engine::Schema<SpinningWheelScreen>& schema);
  // When the next free spin comes; none while nothing is stored or the text cannot be read.
  static std::optional<engine::Date> StoredTargetTime();
  static void StoreTargetTime(engine::Date target);

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }

  void rollRewardWithNoAd();
  void RollRewardWithAd();
  void StartRollingWithAD(int amount);
  void CloseFinishPanel();
  void ShowPopup(const Brenwick::Skills::Skill& skill);

  bool IsRolling() const { return isRolling; }
  const std::vector<engine::Ref<SkillCard>>& Cards() const { return cards; }
  int RollItemsSlow() const { return rollItemsSlow; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

  engine::Routine Spin(bool free);
  // Pays the drawn card, once.
  void PayOwed();
  void Pay(const SkillCard& card);
  void ShowSpinButtons(bool afterFreeSpin);
  void TurnPointer();
  void DestroyUpgradeFX();
  static bool CanShowVideo();

  engine::Ref<engine::Object> RewardPopup;
  engine::Ref<engine::Image> rewardIMG;
  engine::Ref<engine::Text> rewardAmountTxt;
  std::vector<engine::Ref<SkillCard>> cards;
  engine::Ref<GenericInfoPopup> popup;
  engine::Ref<engine::Object> button;
  engine::Ref<MenuPanel> backPanel;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::AudioSource> highlightAudio;
  // Played when the wheel stops.
  engine::Ref<engine::AudioSource> winAudio;
  int skillPriceBase = 0;
  int skillPriceIncrement = 0;
  int rollItemsSlow = 8;
  engine::Ref<engine::Template> upgradeFx;
  engine::Ref<engine::RawImage> fxImage;
  engine::Ref<engine::Object> CountDownGO, freeButtonGO, adButtonGO;
  engine::Ref<engine::Text> timeCountDownTxT;
  // Turns to the highlighted card.
  engine::Ref<engine::Object> pointer;

  std::vector<engine::Ref<Brenwick::Boosters::Booster>> boosters;
  std::vector<engine::Ref<Gem>> gems;
  engine::Ref<Gem> selectedGem;
  int maxLevel = 0;
  int currentLevel = 0;
  int currentPrice = 0;
  engine::Ref<engine::Object> upgradeFxInstance;
  bool isRolling = false;
  // The card that the running spin stops on, until it is paid.
  engine::Ref<SkillCard> owed;
  engine::RoutineHandle spin;
  engine::Date targetTime;
  engine::Duration timeCounter;
};
