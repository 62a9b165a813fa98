#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

// An app store's in-app purchasing. Every answer comes on the main thread, in a later frame.
namespace platform {

enum class ServicesState { NotStarted, Starting, Started };
enum class ConnectFailure { PurchasingUnavailable, NoProductsAvailable };
enum class PurchaseFailure { PurchasingUnavailable, UserCancelled, PaymentDeclined };

struct StoreProduct {
  std::string id;
  std::string title;
  // Localised. Empty for a declared product that the store does not list.
  std::string price;

  bool IsAvailable() const { return !price.empty(); }
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailure reason;
  std::string message;
};

class StoreController : public virtual engine::Referent {
 public:
  // Null for an id that was not declared.
  virtual const StoreProduct* Find(std::string_view id) const = 0;
  virtual void StartPurchase(const StoreProduct& product) = 0;
};

// What only some stores can do.
class StoreExtensions : public virtual engine::Referent {
 public:
  virtual void RestoreTransactions(std::function<void(bool result, const std::string& message)> done) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;

  virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
  virtual void OnInitializeFailed(ConnectFailure reason) = 0;
  virtual void OnInitializeFailed(ConnectFailure reason, const std::string& message) = 0;
  // Returning confirms the purchase; a throw does not. Until it is confirmed, the store offers it at every start.
  virtual void ProcessPurchase(const StoreProduct& product, const std::string& transaction) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& failure) = 0;
};

class Billing {
 public:
  // This platform's store.
  static Billing& Get();

  virtual ~Billing() = default;

  virtual ServicesState State() const = 0;
  // A failure is logged, and `done` never runs.
  virtual void StartServices(std::function<void()> done) = 0;
  // The listener has to live as long as the app.
  virtual void Connect(std::vector<std::string> consumables, StoreListener& listener) = 0;
};

}  // namespace platform
