#pragma once

#include "engine/core/date.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// One day card of the store's daily rewards: the contents once they are collectable, a closed box until then.
class RewardScreenItem : public engine::Component {
 public:
  static void Describe(engine::Schema<RewardScreenItem>& schema);

  void SetCollected(int day);
  void SetCollectable(int day);
  void SetWaiting(int day, bool isNextReward);
  void UpdateContents(int day);

 private:
  void ShowDay(int day, bool open);

  engine::Ref<engine::Object> contentsPanel, boxPanel;
  engine::Ref<engine::Text> dayText;
  engine::Ref<engine::Object> barsItem, coinsItem;
  engine::Ref<engine::Text> barsText, coinsText;
  engine::Ref<engine::Object> openButton, videoButton;
  engine::Ref<engine::Text> timeText;
  // Shown on a card that has been collected, and on one whose time is not the next.
  engine::Ref<engine::Object> collectedMark, lockedMark;
};

// The daily rewards' section of the store, and the button outside the store that leads to it. It lives on an object
// that is always active, for the button must follow the keeper while the store is shut.
class RewardScreen : public engine::Component {
 public:
  static inline engine::Ref<RewardScreen> Instance;
  static constexpr engine::Duration zeroTime{};

  static void Describe(engine::Schema<RewardScreen>& schema);

  // Opens the store; with `scroll`, at this section.
  void Open(bool scroll);
  void Open() { Open(false); }
  void CollectCurrent();
  void WatchVideo();
  void RefreshButtons(bool due);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnRewardVideoWatched();

  engine::Ref<engine::Object> rewardScreenButton;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Sprite> readySprite, waitingSprite;
  engine::Ref<engine::Object> readyMarker;
  engine::Ref<engine::Text> rewardTimeText;
  engine::Ref<RewardScreenItem> item0, item1, item2, item3;
};

// Shows the time to the next local midnight.
class tomorrow_wait : public engine::Component {
 public:
  static std::string Format(engine::Date now);

 private:
  void OnFrame() override;
};
