#pragma once

#include "engine/scene/component.h"
#include "platform/billing/billing.h"
#include "store/sku_descriptor.h"

class Lootbox;
class SpecialOfferDescriptor;

// Sells things, for as long as the app lives. What is paid for goes into the store panel's queue, which grants it.
// iap_catalogue.cpp holds the products, iap_offer_slots.cpp the live offers, iap_history.cpp the counters.
class IAPManager : public engine::Component, private platform::StoreListener {
 public:
  using Offer = std::optional<SKUDescriptor>;
  using ProductEvent = engine::Event<const SKUDescriptor&>;

  // "BundleData.dat"
  struct BundleData {
    static constexpr auto kStoredName = "IAPManager+BundleData";
    engine::FieldList Fields() { return {{"dailyDeal", dailyDeal}, {"specialOffer", specialOffer}}; }

    Offer dailyDeal;
    Offer specialOffer;
  };

  static inline engine::Ref<IAPManager> Instance;
  // Until the store has answered; for an exchange, until its panel is closed.
  static inline bool IsPendingPurchase = false;
  // A purchase was accepted. It is not granted yet.
  static inline ProductEvent OnPurchaseFinished;
  static inline ProductEvent OnDailyDealRemoved, OnSpecialOfferRemoved;

  static void Describe(engine::Schema<IAPManager>& schema);

  bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
  static bool BillingEnabled() { return Instance && Instance->IsInitialized(); }
  // "-" while the store has not told it.
  std::string GetPrice(std::string_view id) const;
  // Whether the wallet covers the product's prices on top of those of the queued exchanges.
  static bool CanAfford(const SKUDescriptor& product);
  void Buy(const std::string& id);
  static void FinishTransaction() { IsPendingPurchase = false; }
  void RestorePurchases();

  // Throws for an id that the catalogue lacks.
  static const SKUDescriptor& GetSKUDescriptor(std::string_view sku);
  std::vector<std::string> GetStoreItemIDs() const;
  const std::vector<engine::Ref<Lootbox>>& Lootboxes() const { return lootboxes; }
  // Rolls the contents of every box anew.
  void SetupLootboxes();
  void OnRemoveAfterPurchase(const std::string& id);

  static const Offer& DailyDeal() { return saved.dailyDeal; }
  static const Offer& SpecialOffer() { return saved.specialOffer; }
  static const Offer& ExtraOffer() { return extraOffer; }
  static bool HasPendingOffer() { return DailyDeal() || SpecialOffer() || ExtraOffer(); }
  static void SetDailyDeal(Offer offer) { FillSlot(saved.dailyDeal, OnDailyDealRemoved, std::move(offer)); }
  static void SetSpecialOffer(Offer offer) { FillSlot(saved.specialOffer, OnSpecialOfferRemoved, std::move(offer)); }
  static void SetExtraOffer(Offer offer);
  static void ClearDailyDeal() { ClearSlot(saved.dailyDeal, OnDailyDealRemoved); }
  static void ClearSpecialOffer() { ClearSlot(saved.specialOffer, OnSpecialOfferRemoved); }
  static void ClearExtraOffer() { SetExtraOffer({}); }
  void Load();
  static void Save();

  static bool HasMadePurchase();
  static void SetHasMadePurchase(bool made);
  static int PurchaseCount();
  static void SetPurchaseCount(int count);
  // The ids of the first four store purchases, numbered from 1; "none" until then.
  static std::string Purchase(int number);
  static void SetPurchase(int number, std::string_view id);

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override { ExpireOffers(); }
  void OnFocus(bool focused) override;

  void StartServices();
  void InitializePurchasing();
  void BuyFromStore(const std::string& id);
  void OnLocalPurchaseSuccessful(const std::string& id);
  static void LogStorePurchaseInfo(const SKUDescriptor& product);

  void OnInitialized(platform::StoreController& controller, platform::StoreExtensions& extensions) override;
  void OnInitializeFailed(platform::ConnectFailure reason) override;
  void OnInitializeFailed(platform::ConnectFailure reason, const std::string& message) override;
  void ProcessPurchase(const platform::StoreProduct& bought, const std::string& transaction) override;
  void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailure reason) override;
  void OnPurchaseFailed(const platform::StoreProduct& product,
                        const platform::PurchaseFailureDescription& failure) override;

  static void SetupBundles();
  static void SetupGems();
  static void SetupBoosters();
  static void Register(SKUDescriptor product);
  // The extra offer, which is never in the catalogue, or else the catalogue's product.
  static const SKUDescriptor& GetSkuDescriptor(std::string_view id);
  // Likewise, but an offer that is no longer up is made anew from its asset.
  SKUDescriptor GetPaidProduct(std::string_view id) const;
  engine::Ref<SpecialOfferDescriptor> FindBundle(std::string_view id) const;

  static void FillSlot(Offer& slot, const ProductEvent& onRemoved, Offer offer);
  static void ClearSlot(Offer& slot, const ProductEvent& onRemoved);
  static void ExpireOffers();
  static void RefreshStore();

  static inline engine::Ref<platform::StoreController> m_StoreController;
  static inline engine::Ref<platform::StoreExtensions> m_StoreExtensionProvider;
  // In the order of registration.
  static inline std::vector<SKUDescriptor> skuDescriptors;
  static inline BundleData saved;
  static inline Offer extraOffer;

  std::vector<engine::Ref<Lootbox>> lootboxes;
  std::vector<engine::Ref<SpecialOfferDescriptor>> bundles;
};
