/*
 * Holds products that wait to be granted, oldest first, and the ids of recent transactions. Each
 * change is made in memory and then mirrored to Prefs. Restore has to run before the first Add, or
 * the mirror would overwrite the stored queue.
 */
#include "store/purchase_queue.h"

#include "engine/core/error.h"
#include "engine/storage/json.h"
#include "engine/storage/prefs.h"

using engine::Prefs;

namespace {

const std::string kKey = "PendingPurchases";
constexpr size_t kRememberedTransactions = 8;

}  // namespace

void PurchaseQueue::Restore() {
  const std::string stored = Prefs::GetString(kKey, "{}");
  try {
    // Reading goes into a local, so one invalid product rejects the whole list and leaves state
    // untouched.
    State read = engine::FromJson<State>(stored);
    for (const SKUDescriptor& product : read.products) product.Validate();
    state = std::move(read);
  } catch (const engine::Error& error) {
    engine::Log::Error("Cannot read the pending purchases: {}", error.what());
    // The unreadable text is kept under a second key before Mirror overwrites the first.
    Prefs::SetString(kKey + ".damaged", stored);
    Mirror();
  }
}

void PurchaseQueue::Add(SKUDescriptor product, std::string transaction) {
  state.products.push_back(std::move(product));
  if (!transaction.empty()) state.transactions.push_back(std::move(transaction));
  // The ninth id pushes out the oldest, which HasAccepted then no longer knows.
  if (state.transactions.size() > kRememberedTransactions) state.transactions.erase(state.transactions.begin());
  Mirror();
}

SKUDescriptor PurchaseQueue::TakeOldest() {
  SKUDescriptor oldest = std::move(engine::At(state.products, 0));
  state.products.erase(state.products.begin());
  Mirror();
  return oldest;
}

bool PurchaseQueue::HasAccepted(const std::string& transaction) const {
  return std::ranges::count(state.transactions, transaction) > 0;
}

int64_t PurchaseQueue::Owed(InappItem price) const {
  int64_t owed = 0;
  for (const SKUDescriptor& product : state.products) owed += product.AmountOf(price).value_or(0);
  return owed;
}

void PurchaseQueue::Mirror() const {
  State kept = state;
  // Products that aren't store items stay in memory only. The filter works on a copy, so the live
  // queue keeps them.
  std::erase_if(kept.products, [](const SKUDescriptor& product) { return !product.isStoreItem; });
  Prefs::SetString(kKey, engine::ToJson(kept));
}
