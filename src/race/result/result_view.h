#pragma once

#include "engine/scene/component.h"

class GameOverGiftPopup;

// Base of the result views. Each ends on a choice: watch a video for its XP once more, or just leave.
class ResultView : public engine::Component {
 public:
  static void Describe(engine::Schema<ResultView>& schema);
  // Puts a total on a leaderboard that ranks the greatest first. Nothing for 0, or without a login.
  static void UploadTotal(const std::string& rankingId, int total);
  // A race's reward. The double-coin video doubles its coins.
  static void Pay(int coins, int experience);
  // The luck of a gem on a result, which the gem skill improves.
  static float GemChance();
  // With that luck, and unless a gift is showing already.
  static void MaybeOfferGem(GameOverGiftPopup& gift);

  void VideoButton();
  // Leaves without the video.
  virtual void GarageButton();

 protected:
  // Where every way out leads: Home, unless the view says otherwise.
  virtual void Leave();
  virtual bool OffersVideo() const;
  // Whether leaving without the video may bring an interstitial.
  virtual bool FollowsWithInterstitial() const { return true; }

  void OnFrame() override { ShowExits(true); }
  // When `shown`, exactly one of the two groups is.
  void ShowExits(bool shown);

  int videoRewardExp = 0;

 private:
  engine::Ref<engine::Object> videoGO, noVideoGO;
  bool videoLocked = false;
};
