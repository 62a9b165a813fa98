/*
 * Takes a purchase from the catalogue through payment to the pending purchases. On the first frame
 * the catalogue is built and the store services are started, which ends in Connect and a call to
 * OnInitialized. Buy then sends store items to the store, whose answer arrives in ProcessPurchase
 * or OnPurchaseFailed, and settles the others locally. Both successful paths hand the product to
 * StoreMenu and raise OnPurchaseFinished. IsPendingPurchase keeps a second store purchase from
 * starting while one is open.
 */
#include "store/iap_manager.h"

#include "economy/wallet/money_handler.h"
#include "engine/content/schema.h"
#include "engine/core/enum.h"
#include "engine/storage/prefs.h"
#include "platform/device.h"
#include "server/analytics.h"
#include "shell/foundation/helper.h"
#include "shell/foundation/timer.h"
#include "store/iap_logger.h"
#include "store/lootbox.h"
#include "store/offers/special_offer_descriptor.h"
#include "store/store_menu.h"

using engine::EnumName;
using engine::Format;
using platform::Billing;
using platform::ServicesState;
using platform::StoreProduct;

ENGINE_COMPONENT(IAPManager);

void IAPManager::Describe(engine::Schema<IAPManager>& schema) {
  schema.Field("lootboxes", &IAPManager::lootboxes).Action("RestorePurchases", &IAPManager::RestorePurchases);
}

void IAPManager::OnCreate() {
  // The first manager stays for the whole run; a later one removes its own object and leaves
  // Instance alone.
  if (Instance) return Owner().Destroy();
  Instance = this;
  Owner().KeepAcrossScenes();
  bundles = engine::Assets::LoadAll<SpecialOfferDescriptor>("SpecialOffers");
}

void IAPManager::OnFirstFrame() {
  // SetupBundles clears the list and so comes first. The catalogue has to be complete before
  // StartServices, which may connect at once with the ids from GetStoreItemIDs. The pending
  // purchases are restored before that too, because ProcessPurchase asks them which transactions
  // were already accepted.
  SetupBundles();
  SetupLootboxes();
  SetupGems();
  SetupBoosters();
  Load();
  StoreMenu::pendingPurchases.Restore();
  if (!m_StoreController) StartServices();
}

void IAPManager::OnFocus(bool focused) {
  // Collected log lines exist only in memory until this point.
  if (!focused) IAPLogger::Save();
}

void IAPManager::StartServices() {
  const ServicesState state = Billing::Get().State();
  IAPLogger::Log(Format("Store services state: {}", EnumName(state)));
  switch (state) {
    case ServicesState::NotStarted:
      IAPLogger::Log("Initializing IAP services...");
      return Billing::Get().StartServices([this] {
        IAPLogger::Log("IAP services initialized!");
        InitializePurchasing();
      });
    case ServicesState::Starting:
      // The services are already being started elsewhere, so this waits for them instead of
      // starting them twice.
      Timer::InvokeWhen(
          *this, [this] { InitializePurchasing(); }, [] { return Billing::Get().State() == ServicesState::Started; });
      return;
    case ServicesState::Started:
      return InitializePurchasing();
  }
  // Each case above returns, so only a value outside the three reaches this line. It is logged
  // without EnumName, as it has no named case here.
  IAPLogger::LogError(Format("Unhandled store services state: {}", state));
}

void IAPManager::InitializePurchasing() {
  if (IsInitialized()) return;
  IAPLogger::Log("Initializing IAP...");
  // This object is also the listener: the result comes back through OnInitialized or one of the
  // OnInitializeFailed overloads.
  Billing::Get().Connect(GetStoreItemIDs(), *this);
}

void IAPManager::OnInitialized(platform::StoreController& controller, platform::StoreExtensions& extensions) {
  // Only addresses are kept, so the controller and the extensions have to outlive their use here.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  IAPLogger::Log("IAP Initialized!");
}

void IAPManager::OnInitializeFailed(platform::ConnectFailure reason) {
  IAPLogger::LogError(Format("IAP Failed to initialize: {}", EnumName(reason)));
}

void IAPManager::OnInitializeFailed(platform::ConnectFailure reason, const std::string& message) {
  IAPLogger::LogError(Format("IAP Failed to initialize: {0}, message: {1}", EnumName(reason), message));
}

std::string IAPManager::GetPrice(std::string_view id) const {
  // An unconnected store, an unknown id and an unavailable product all give "-", so a caller can
  // show the result as it is.
  const StoreProduct* product = IsInitialized() ? m_StoreController->Find(id) : nullptr;
  return product && product->IsAvailable() ? product->price : "-";
}

bool IAPManager::CanAfford(const SKUDescriptor& product) {
  // A product without this kind of price passes. Otherwise the balance is first reduced by what
  // pending purchases still owe: with 100 gold and 30 owed, a price of 70 passes and 75 does not.
  const auto covers = [&](InappItem price, int balance) {
    const std::optional<int> amount = product.AmountOf(price);
    return !amount || *amount <= balance - StoreMenu::pendingPurchases.Owed(price);
  };
  return covers(InappItem::GOLDPRICE, MoneyHandler::Golds()) && covers(InappItem::COINPRICE, MoneyHandler::Coins());
}

void IAPManager::Buy(const std::string& id) {
  // An id that is in neither the catalogue nor the extra offer throws here, before anything is
  // logged or changed.
  const SKUDescriptor& product = GetSkuDescriptor(id);
  IAPLogger::Log("Buy pack: " + id);
  // This comes before the split into store and local purchases, so an exchange for gold also waits
  // for the store connection.
  if (!IsInitialized()) return IAPLogger::LogError(Format("Buy pack failed: Not initialized. ({})", id));
  if (product.isStoreItem) return BuyFromStore(id);
  if (!CanAfford(product)) return;
  IsPendingPurchase = true;
  OnLocalPurchaseSuccessful(id);
}

void IAPManager::BuyFromStore(const std::string& id) {
  if (IsPendingPurchase) return engine::Log::Error("A purchase is already pending.");
  const StoreProduct* product = m_StoreController->Find(id);
  if (!product || !product->IsAvailable()) {
    return IAPLogger::LogError(
        Format("Buy pack failed: Product is not found or is not available for purchase. ({})", id));
  }
  // Set before StartPurchase, so that an answer arriving during that call can clear it without
  // being overwritten afterwards.
  IsPendingPurchase = true;
  IAPLogger::Log(Format("Buying pack... ({})", id));
  m_StoreController->StartPurchase(*product);
}

void IAPManager::OnLocalPurchaseSuccessful(const std::string& id) {
  // A copy, because the lookup returns a reference that a change to the catalogue or the extra
  // offer could invalidate while the event's handlers run.
  const SKUDescriptor product = GetSkuDescriptor(id);
  StoreMenu::AddPendingPurchase(product);
  Analytics::Log("inapp_purchase", "sku", id);
  OnPurchaseFinished.Raise(product);
}

void IAPManager::ProcessPurchase(const StoreProduct& bought, const std::string& transaction) {
  IAPLogger::Log(Format(bought.IsAvailable()
                            ? "Purchase finished: Success. ({})"
                            : "Purchase finished: Success. Warning: product is not available in the product list! ({})",
                        bought.id));
  // Cleared before the duplicate check and the lookup, so neither an early return nor an unknown
  // product leaves later store purchases blocked.
  IsPendingPurchase = false;
  // A transaction delivered again ends here, without adding goods, raising the count or logging
  // the purchase a second time.
  if (StoreMenu::pendingPurchases.HasAccepted(transaction)) return;

  // May throw for an id that no source knows, in which case nothing has been added or counted yet.
  const SKUDescriptor product = GetPaidProduct(bought.id);
  StoreMenu::AddPendingPurchase(product, transaction);
  OnPurchaseFinished.Raise(product);
  SetHasMadePurchase(true);
  // The count stays at its maximum instead of overflowing. It is raised before
  // LogStorePurchaseInfo, which puts it in the event names, so a first purchase is reported with
  // 1.
  SetPurchaseCount(engine::SaturatingAdd(PurchaseCount(), 1));
  // The report is guarded so that an error in it doesn't keep the save below from running.
  if (product.isStoreItem) engine::Guarded([&] { LogStorePurchaseInfo(product); });
  Analytics::Log("inapp_purchase", "sku", bought.id);
  // The store may forget the purchase only once the disk has it.
  engine::Prefs::Save();
}

void IAPManager::OnPurchaseFailed(const StoreProduct& product, platform::PurchaseFailure reason) {
  IAPLogger::LogError(Format("Purchase finished: Failed. {0} ({1})", EnumName(reason), product.id));
  // Both overloads have to clear this flag, or BuyFromStore would refuse every later purchase.
  IsPendingPurchase = false;
}

void IAPManager::OnPurchaseFailed(const StoreProduct& product, const platform::PurchaseFailureDescription& failure) {
  IAPLogger::LogError(Format("Purchase finished: Failed. <{0}> message: {1}, reason: {2} ({3})", failure.productId,
                             failure.message, EnumName(failure.reason), product.id));
  IsPendingPurchase = false;
}

void IAPManager::RestorePurchases() {
  // The extension provider is set together with the controller in OnInitialized, so there is
  // nothing to call before that.
  if (!IsInitialized()) return;
  if (!helper::is_ios()) {
    return IAPLogger::Log("Restore purchases failed. Not supported on this platform. Current = " +
                          platform::Device::PlatformName());
  }
  IAPLogger::Log("Restoring purchases...");
  // The callback only logs the outcome and adds no goods itself.
  m_StoreExtensionProvider->RestoreTransactions([](bool result, const std::string& message) {
    IAPLogger::Log(Format(
        "Restore purchases continuing: {0}, message: {1} - If no further messages, no purchases available to restore.",
        result, message));
  });
}
