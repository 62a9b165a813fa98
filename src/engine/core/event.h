#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/ref.h"

namespace engine {

// An ordered list of handlers. A raise calls the handlers that it found at its start, whatever they add, remove or
// destroy meanwhile, except those whose owner is gone. One that throws is logged, and the rest still run.
template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  template <class Owner, class Class>
  void Add(Owner* owner, void (Class::*method)(Args...)) {
    Append({[owner, method](Args... args) { (owner->*method)(args...); }, true, owner, method});
  }
  // Drops out with `owner`.
  void Add(const Referent* owner, Function function) { Append({std::move(function), true, owner, {}}); }
  // Stays until the event is cleared.
  void Add(Function function) { Append({std::move(function), false, {}, {}}); }

  // Removes the handler added last for this pair.
  template <class Owner, class Class>
  void Remove(Owner* owner, void (Class::*method)(Args...)) {
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler) {
      const auto* added = std::any_cast<decltype(method)>(&(*handler)->method);
      if (added && *added == method && (*handler)->owner.OrNull() == owner) {
        handlers.erase(std::next(handler).base());
        return;
      }
    }
  }
  void RemoveAll(const Referent* owner) {
    std::erase_if(handlers, [owner](const auto& handler) { return handler->owner.OrNull() == owner; });
  }
  void Clear() { handlers.clear(); }

  int HandlerCount() const {
    int count = 0;
    for (const auto& handler : handlers) count += handler->IsLive();
    return count;
  }
  bool IsEmpty() const { return HandlerCount() == 0; }

  // False when a handler threw.
  bool Raise(Args... args) const {
    const auto atStart = handlers;
    bool succeeded = true;
    for (const auto& handler : atStart) {
      if (handler->IsLive()) succeeded &= Guarded([&] { handler->function(args...); });
    }
    return succeeded;
  }

 private:
  struct Handler {
    Function function;
    bool owned;
    Ref<const Referent> owner;
    std::any method;

    bool IsLive() const { return function && (!owned || owner); }
  };

  void Append(Handler handler) {
    std::erase_if(handlers, [](const auto& old) { return !old->IsLive(); });
    handlers.push_back(std::make_shared<const Handler>(std::move(handler)));
  }

  std::vector<std::shared_ptr<const Handler>> handlers;
};

}  // namespace engine
