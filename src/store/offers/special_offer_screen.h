#pragma once

#include "engine/scene/component.h"
#include "store/sku_descriptor.h"

namespace engine {
class Group;
class Text;
}  // namespace engine

class SpecialOfferDescriptor;
class SpecialOfferPopup;

// Puts offers up when Home starts, keeps a button for each live one, and flies their popup out of those buttons.
class SpecialOfferScreen : public engine::Component {
 public:
  using OfferAsset = engine::Ref<SpecialOfferDescriptor>;

  struct DealContainer {
    static void Describe(engine::Schema<DealContainer>& schema);

    // Days played; 0 on the day of the install.
    int day = 0;
    OfferAsset deal;
  };

  static inline engine::Ref<SpecialOfferScreen> Instance;
  static inline int dailyDealGameOvers = 0;
  static inline int specialOfferGameOvers = 0;

  static void Describe(engine::Schema<SpecialOfferScreen>& schema);
  static bool IsShowing() { return Instance && Instance->panel->IsActive(); }
  static void OnGameOver();
  static std::string Title(bool isDailyDeal) { return isDailyDeal ? "DAILY DEAL" : "SPECIAL OFFER"; }

  static int Day();
  static int LastShownDailyDeal();
  static std::string LastShownSpecialOffer();
  static bool HasShownStarterPack();

  // The extra offer, which stays up until it is bought once.
  const std::string& UkrainianDealID() const;
  bool UkrainianDealPurchased() const;
  void SetUkrainianDealPurchased(bool purchased);

  bool IsDailyDeal(std::string_view id) const;
  OfferAsset GetOffer(std::string_view id) const;

  // While the popup flies, these all do nothing.
  void OpenDailyDeal(bool animate);
  void OpenSpecialOffer(bool animate);
  void OpenExtraDeal(bool animate);
  void Buy();
  void Close();
  void CloseImmediate();

 private:
  using Go = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;
  using Offer = std::optional<SKUDescriptor>;

  static constexpr float maximizedSize = 1;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void PutUpDailyDeal();
  void PutUpSpecialOffer();
  void PutUpExtraOffer();
  void OnOfferRemoved(const SKUDescriptor& offer);
  void OnPurchase(const SKUDescriptor& product);

  void Open(const Offer& offer, bool animate);
  bool ShowsDailyDeal() const;
  void ShowBackground();
  void SetShown(bool shown);
  // Where the displayed offer's button is, as the popup's parent sees it.
  engine::Vec2 Origin() const;
  // From 0, small at the origin, to 1, open.
  void Pose(engine::Vec2 origin, float openness);
  engine::Routine Fly(bool opening);

  Go dailyButton, specialButton, ukrainianButton;
  Label dailyButtonTimeText, specialButtonTimeText;
  Go panelParent, panel;
  engine::Ref<SpecialOfferPopup> popup;
  engine::Ref<engine::Group> group;
  float animationTime = 0.5f;
  float minimizedSize = 0;
  float minimizedAlpha = 0.25f;
  Go dailyDealBackground, specialOfferBackground;
  Label dailyDealBGTimeText, specialOfferBGTimeText;
  std::vector<float> backgroundItemWidths;
  OfferAsset ukrainianDeal;
  std::vector<DealContainer> dailyDeals;
  std::vector<OfferAsset> cachedDeals, cachedOffers;

  engine::Vec2 maximizedPosition;
  float maximizedAlpha = 1;
  Offer displayedBundle;
  bool isAnimating = false;
};
