/*
 * Plays an app store inside the game, with faults that can be switched on. No answer is given
 * within the call that asks for it: `Later` queues it with a due time and `HandleInput` gives it
 * in a later frame. A purchase goes from the sheet to the ledger file, then to the listener, and
 * leaves the ledger only when the listener has returned. `Connect` reports whatever the ledger
 * still holds, and has to come before a purchase because it sets the listener.
 */
#include "platform/billing/sandbox_store.h"

#include <map>

#include "engine/content/design.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/net/http.h"
#include "engine/scene/runtime.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/ui/text.h"
#include "platform/billing/billing.h"

namespace platform {
namespace {

using engine::Ref;
using Fault = SandboxStore::Fault;

class PurchaseSheet : public engine::Component {
 public:
  static void Describe(engine::Schema<PurchaseSheet>& schema) {
    schema.Field("titleText", &PurchaseSheet::titleText)
        .Field("priceText", &PurchaseSheet::priceText)
        .Action("Answer", &PurchaseSheet::Answer);
  }

  void Ask(const StoreProduct& product, std::function<void(bool buy)> whenAnswered) {
    titleText->SetText(product.title);
    priceText->SetText(product.price);
    onAnswer = std::move(whenAnswered);
  }

 private:
  // `Destroy` comes first, so the sheet is sent away even if the callback throws.
  void Answer(bool buy) {
    Owner().Destroy();
    onAnswer(buy);
  }

  Ref<engine::Text> titleText, priceText;
  std::function<void(bool)> onAnswer;
};

// The purchases that are paid for and not yet confirmed. They outlast the process, as they would on a store's server.
class Ledger {
 public:
  struct Entry {
    engine::FieldList Fields() { return {{"transaction", transaction}, {"product", product}}; }

    std::string transaction;
    std::string product;
  };

  // No file means no open purchases. An unreadable one is moved out of the way, so that it does
  // not fail every later read; its purchases are then no longer reported.
  static std::vector<Entry> Read() {
    if (!engine::FileExists(File())) return {};
    try {
      return engine::FromJson<std::vector<Entry>>(engine::ReadFile(File()));
    } catch (const engine::Error& error) {
      engine::Log::Error("Cannot read {}: {}", File().string(), error.what());
      engine::SetAside(File());
      engine::RemoveFile(File());
      return {};
    }
  }

  static void Add(const Entry& entry) {
    std::vector<Entry> entries = Read();
    entries.push_back(entry);
    engine::WriteFile(File(), engine::ToJson(entries));
  }

  static void Remove(const std::string& transaction) {
    std::vector<Entry> entries = Read();
    // Matches the transaction and not the product, because the same consumable can be in the
    // ledger twice.
    std::erase_if(entries, [&](const Entry& entry) { return entry.transaction == transaction; });
    engine::WriteFile(File(), engine::ToJson(entries));
  }

 private:
  static std::filesystem::path File() { return engine::Paths::Data() / "SandboxStore.json"; }
};

// An id that the design does not list still gives a product, with empty title and price, so its
// `IsAvailable()` is false.
StoreProduct Listing(const std::string& id) {
  const engine::Node* listed = engine::Design::Get("sandbox_store").Find(id);
  return listed ? StoreProduct{id, std::string((*listed)["title"].Text()), std::string((*listed)["price"].Text())}
                : StoreProduct{id};
}

class Sandbox : public engine::System, public Billing, public StoreController, public StoreExtensions {
 public:
  ServicesState State() const override { return state; }

  void StartServices(std::function<void()> done) override {
    state = ServicesState::Starting;
    Later([this, done] {
      if (fault == Fault::Broken) throw engine::Error("The store's services failed to start");
      // Set before `done` runs, so that `done` already sees `Started`. The throw above skips both
      // and ends in the `Guarded` call of `HandleInput`.
      state = ServicesState::Started;
      done();
    });
  }

  void Connect(std::vector<std::string> consumables, StoreListener& to) override {
    listener = &to;
    // Filled at once, before the answer is due. A repeated id lands on the same map entry.
    for (const std::string& id : consumables) products[id] = Listing(id);
    Later([this] {
      if (fault == Fault::Absent) {
        return listener->OnInitializeFailed(ConnectFailure::PurchasingUnavailable, "there is no store on this device");
      }
      // Ids without a listing count as products too, so this is reached only when no id was
      // declared.
      if (products.empty()) return listener->OnInitializeFailed(ConnectFailure::NoProductsAvailable);
      listener->OnInitialized(*this, *this);
      // Comes after `OnInitialized`, so the listener has its controller first. `Read` gives a
      // copy, which lets `Report` rewrite the file during the loop, and each entry is guarded
      // alone so that one throw does not hold up the rest.
      for (const Ledger::Entry& entry : Ledger::Read()) engine::Guarded([&] { Report(entry); });
    });
  }

  // The pointer leads into the map, whose entries stay where they are when others are added.
  const StoreProduct* Find(std::string_view id) const override {
    const auto found = products.find(id);
    return found == products.end() ? nullptr : &found->second;
  }

  void StartPurchase(const StoreProduct& product) override {
    if (!engine::Http::IsReachable()) return Fail(product, PurchaseFailure::PurchasingUnavailable, "no connection");
    const Ref<engine::Object> sheet = engine::Instantiate("store/sandbox_sheet");
    sheet->KeepAcrossScenes();
    // The product is captured by copy, since the player may answer long after the caller's
    // reference has ended.
    sheet->Get<PurchaseSheet>()->Ask(product, [this, product](bool buy) {
      if (buy) return Pay(product);
      Later([this, product] { listener->OnPurchaseFailed(product, PurchaseFailure::UserCancelled); });
    });
  }

  void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
    Later([done] { done(true, "consumables are not restored"); });
  }

  // Read at different moments: `Slow` when an answer is queued, `Broken` and `Absent` when it
  // falls due, `Declines` and `Silent` on payment, `Forgetful` after the listener has returned.
  Fault fault = Fault::None;

 private:
  struct Answer {
    double due;
    std::function<void()> give;
  };

  // Answers are given strictly in the order they were queued. One queued under `Slow` at 10 is due
  // at 14; if the fault is then cleared, one queued at 10.5 is due at 10.55 but still waits behind
  // it.
  void HandleInput() override {
    while (!answers.empty() && answers.front().due <= engine::Time::Real()) {
      // Taken out of the queue before it runs, because it may call `Later` and so change the
      // vector.
      const Answer answer = std::move(answers.front());
      answers.erase(answers.begin());
      engine::Guarded(answer.give);
    }
  }

  void Later(std::function<void()> give) {
    constexpr double kQuick = 0.05, kSlow = 4;
    answers.push_back({engine::Time::Real() + (fault == Fault::Slow ? kSlow : kQuick), std::move(give)});
  }

  void Pay(const StoreProduct& product) {
    const Ledger::Entry entry{engine::Format("{}-{}", engine::Date::UtcNow().Ticks(), engine::Random::Guid()),
                              product.id};
    // The entry has to be on disk before the purchase is reported. A failed write therefore counts
    // as a declined payment.
    if (fault == Fault::Declines || !engine::Guarded([&] { Ledger::Add(entry); })) {
      return Fail(product, PurchaseFailure::PaymentDeclined, "the payment did not go through");
    }
    // Under `Silent` the entry is already in the ledger, so the next `Connect` reports it.
    if (fault != Fault::Silent) Later([this, entry] { Report(entry); });
  }

  void Fail(const StoreProduct& product, PurchaseFailure reason, const std::string& message) {
    Later([=, this] { listener->OnPurchaseFailed(product, {product.id, reason, message}); });
  }

  // A throw from `ProcessPurchase` skips the removal, and the same transaction is reported again
  // at the next `Connect`. An entry whose product is no longer declared is passed on with its id
  // alone.
  void Report(const Ledger::Entry& entry) {
    const StoreProduct* declared = Find(entry.product);
    listener->ProcessPurchase(declared ? *declared : StoreProduct{entry.product}, entry.transaction);
    if (fault != Fault::Forgetful) Ledger::Remove(entry.transaction);
  }

  ServicesState state = ServicesState::NotStarted;
  StoreListener* listener = nullptr;
  std::map<std::string, StoreProduct, std::less<>> products;
  std::vector<Answer> answers;
};

ENGINE_SYSTEM(Sandbox, Game);
ENGINE_COMPONENT(PurchaseSheet);

}  // namespace

Billing& Billing::Get() { return engine::Runtime::Get<Sandbox>(); }

void SandboxStore::SetFault(Fault fault) { engine::Runtime::Get<Sandbox>().fault = fault; }

}  // namespace platform
