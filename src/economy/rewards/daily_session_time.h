#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "store/inapp_item.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class TradeableObject;

// One rung of the play-time ladder in its popup: what it pays, at which mark, and its collect buttons.
class SessionTimeReward : public engine::Component {
 public:
  static void Describe(engine::Schema<SessionTimeReward>& schema);

  void Initialize(int rewardIndex, bool collectReady, int minutes, engine::Ref<TradeableObject> item, int amount,
                  bool showGem);
  void Initialize(bool collectReady, bool showGem);
  void Collect();
  void CollectNoAd();
  void OnCollected(InappItem item, int amount);

  float TargetFill() const { return targetFill; }

 private:
  void OnFrame() override;
  void AfterCollect();

  using Go = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Sprite> normalBackgroundSprite, collectBackgroundSprite;
  Go collectButton, collectButtonNoAd, videoIcon;
  // Under a rung taken today, and under one still to come.
  Go collectedMark, waitingMark;
  Label timeText;
  Go engineGO, nitroGO, goldGO, coinGO, helmetGO, gemGO, lootboxGO;
  Label engineAmountText, nitroAmountText, goldAmountText, coinAmountText, helmetAmountText, gemAmountText,
      lootboxAmountText;
  engine::Ref<engine::Image> gemImage, lootboxImage;
  float targetFill = 0;

  int index = -1;
  bool isLootbox = false;
  engine::Ref<TradeableObject> tradeable;
};

// The play-time ladder: a poster for each rung over a bar of the day's progress.
class DailySessionTimePopup : public engine::Component {
 public:
  static inline engine::Ref<DailySessionTimePopup> Instance;
  static constexpr const char* timeString = "NEXT REWARD: {0}";

  static void Describe(engine::Schema<DailySessionTimePopup>& schema);

  void UpdateRewards();
  float GetCurrentFill(int lastRewardIndex, float lastSeconds, int nextRewardIndex, float nextSeconds) const;
  const std::vector<engine::Ref<SessionTimeReward>>& Posters() const { return posters; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Fill();
  bool IsCollectReady(int index) const;
  bool ShowsGem(int index) const;

  engine::Ref<engine::Image> timeProgressImage;
  engine::Ref<engine::Text> timeIndicatorText;
  std::vector<engine::Ref<SessionTimeReward>> posters;
};

// Home's button to the play-time ladder, with the time to the next rung.
class DailySessionTimeButton : public engine::Component {
 public:
  static inline engine::Ref<DailySessionTimeButton> Instance;

  static void Describe(engine::Schema<DailySessionTimeButton>& schema);

  void OnButtonClick();

 private:
  void OnCreate() override;
  void OnFrame() override;

  engine::Ref<engine::Object> infoPopup, button, readyMarker;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Sprite> closedSprite, openedSprite;
  // What the countdown shows in whole seconds: -1 for none, and less before it is first written.
  int64_t shownLeft = -2;
};
