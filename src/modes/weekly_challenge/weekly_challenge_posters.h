#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/date.h"
#include "engine/scene/component.h"
#include "shell/persistence/generic_save_data.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine

class GenericRewardPopup;
class WeeklyChallenge;

// An open challenge on the challenge page: its map, name, time left and first prize.
class WeeklyChallengePoster : public engine::Component {
 public:
  static void Describe(engine::Schema<WeeklyChallengePoster>& schema);

  const engine::Ref<WeeklyChallenge>& Challenge() const { return challenge; }
  void Initialize(const engine::Ref<WeeklyChallenge>& shown);
  void ViewDetails();

 private:
  void OnFrame() override;

  engine::Ref<engine::Image> mapImage;
  engine::Ref<engine::Text> mapText, timeText;
  engine::Ref<engine::Object> rewardParent;
  engine::Ref<engine::Template> rewardPosterTemplate, carRewardTemplate;
  engine::Color normalTimeColor, shortTimeColor;

  engine::Ref<WeeklyChallenge> challenge;
  engine::Date evaluationTime;
};

// The final rank in a challenge that has closed, and its reward to collect. A record whose challenge is gone shows
// its id, and can still be collected and closed.
class WeeklyChallengeRewardPoster : public engine::Component {
 public:
  using RewardData = GenericSaveData::WeeklyChallengeRewardData;

  static void Describe(engine::Schema<WeeklyChallengeRewardPoster>& schema);

  // Does nothing while it shows that record's challenge already.
  void Initialize(const RewardData& record);
  void UpdateRank(int shownRank);
  bool CanCollect() const;
  void OnButtonPress();
  void ShowRanking();
  void Close();
  void Collect();

 private:
  void OnFrame() override;
  void OnDisable() override;

  void ShowCollectPopup();
  // The saved record that this poster shows; none once it has been closed.
  RewardData* Saved() const;

  engine::Ref<engine::Text> title, message, rankText;
  engine::Ref<engine::Object> rewardParent;
  engine::Ref<engine::Template> rewardPosterTemplate, carRewardTemplate;
  engine::Ref<engine::Object> button, collectedText, closeButton;

  int rank = 0;
  engine::Ref<WeeklyChallenge> challenge;
  std::optional<RewardData> reward;
};

// Lays out the challenge page each frame: results first, then open challenges, two places in all; or a message.
class WeeklyChallengePosterController : public engine::Component {
 public:
  static inline engine::Ref<WeeklyChallengePosterController> Instance;

  static void Describe(engine::Schema<WeeklyChallengePosterController>& schema);
  static bool IsOpen() { return Instance && Instance->Owner().IsActiveInTree(); }
  // Whether the challenges are for this version of the app.
  static bool IsVersionAllowed();

  const engine::Ref<GenericRewardPopup>& RewardPopup() const { return rewardPopup; }
  void ViewDetails(const engine::Ref<WeeklyChallenge>& challenge);

 private:
  void OnPrepare() override { Instance = this; }
  void OnFrame() override;
  void HideAll();

  engine::Ref<engine::Object> waitMessage, updateMessage, noChallengeMessage;
  engine::Ref<engine::Text> noChallengeMessageText;
  engine::Ref<WeeklyChallengeRewardPoster> rewardPoster0, rewardPoster1;
  engine::Ref<WeeklyChallengePoster> poster0, poster1;
  engine::Ref<GenericRewardPopup> rewardPopup;
};

// Makes the challenge tab draw attention while there is a challenge to race or a reward to see.
class WeeklyChallengeButtonAnimator : public engine::Component {
 public:
  static void Describe(engine::Schema<WeeklyChallengeButtonAnimator>& schema);

 private:
  void OnFrame() override;

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Object> animatedObject;
};
