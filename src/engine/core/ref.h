#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

namespace detail {

// A counted "is it still there?" flag, shared by a Referent and its handles. Main thread only.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline& other) : state(other.state) {
    if (state) ++state->holders;
  }
  Lifeline(Lifeline&& other) noexcept : state(std::exchange(other.state, nullptr)) {}
  Lifeline& operator=(Lifeline other) noexcept {
    std::swap(state, other.state);
    return *this;
  }
  ~Lifeline() {
    if (state && --state->holders == 0) Free(state);
  }

  static Lifeline New();
  void Cut() { state->alive = false; }
  bool IsAlive() const { return state && state->alive; }

 private:
  struct State {
    int holders = 1;
    bool alive = true;
  };

  static void Free(State* state);

  State* state = nullptr;
};

[[noreturn]] void ThrowEmptyRef();

}  // namespace detail

// Base of whatever a Ref may point at, and of whatever owns event handlers.
class Referent {
 public:
  Referent() = default;
  Referent(const Referent&) {}
  Referent& operator=(const Referent&) { return *this; }
  virtual ~Referent() { lifeline.Cut(); }

 private:
  template <class>
  friend class Ref;

  detail::Lifeline lifeline = detail::Lifeline::New();
};

// A weak handle: false once its target is gone, and using it then throws. T may be incomplete where it is declared.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target(target) {
    if (target) lifeline = static_cast<const Referent*>(target)->lifeline;
  }
  template <class Other>
  requires(!std::same_as<Other, T> && std::convertible_to<Other*, T*>) Ref(const Ref<Other>& other)
      : Ref(other.OrNull()) {}

  explicit operator bool() const { return lifeline.IsAlive(); }
  T* OrNull() const { return lifeline.IsAlive() ? target : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!lifeline.IsAlive()) detail::ThrowEmptyRef();
    return *target;
  }

  // Empty when the target is not a Derived.
  template <class Derived>
  Ref<Derived> As() const {
    return dynamic_cast<Derived*>(OrNull());
  }

  bool operator==(const Ref& other) const { return OrNull() == other.OrNull(); }
  bool operator==(const T* other) const { return OrNull() == other; }

 private:
  T* target = nullptr;
  detail::Lifeline lifeline;
};

}  // namespace engine
