#pragma once

#include "engine/core/date.h"
#include "vehicle/skills/card_roll_screen.h"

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
class SpinningWheelScreen : public CardRollScreen {
 public:
  static constexpr float rollNextTime = 0.075f;
  static constexpr float rollSlowIncrement = 0.025f;
  static constexpr engine::Duration freeSpinInterval{30 * engine::Duration::kTicksPerMinute};
  static inline engine::Ref<SpinningWheelScreen> Instance;

  static void Describe(engine::Schema<SpinningWheelScreen>& schema);
  // When the next free spin comes; none while nothing is stored or the text cannot be read.
  static std::optional<engine::Date> StoredTargetTime();
  static void StoreTargetTime(engine::Date target);
  // A spin's prize is booked when the spin is spent, and paid when the wheel stops. Pays one that the app closed
  // on before it was paid; nothing when there is none.
  static void PayBookedPrize();

  void rollRewardWithNoAd();
  void RollRewardWithAd();
  void StartRollingWithAD(int amount);
  void CloseFinishPanel();

  bool IsRolling() const { return isRolling; }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

  engine::Routine Spin(bool free);
  // Pays the drawn card, once, and forgets its booking.
  void PayOwed();
  void Pay(const SkillCard& card);
  void ShowSpinButtons(bool afterFreeSpin);
  void TurnPointer();
  static bool CanShowVideo();

  engine::Ref<engine::Object> RewardPopup;
  engine::Ref<engine::Image> rewardIMG;
  engine::Ref<engine::Text> rewardAmountTxt;
  // Played when the wheel stops.
  engine::Ref<engine::AudioSource> winAudio;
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
  bool isRolling = false;
  // The card that the running spin stops on, until it is paid.
  engine::Ref<SkillCard> owed;
  engine::RoutineHandle spin;
  engine::Date targetTime;
  engine::Duration timeCounter;
};
