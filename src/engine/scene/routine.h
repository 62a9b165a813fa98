#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RunningRoutine;

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Frames, GameSeconds, RealSeconds, Condition, PhysicsStep, EndOfFrame };

  Kind kind = Kind::Frames;
  double amount = 0;
  std::function<bool()> condition;
};

// A coroutine that a component owns; see Component::StartRoutine. One routine may co_await another.
// Take arguments by value, and never write one as a capturing lambda: the frame outlives the call.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  class promise_type {
   public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    // For awaiters, from await_suspend.
    void WaitFor(Wait wait);

   private:
    friend class Routine;
    friend struct RunningRoutine;

    RunningRoutine* running = nullptr;
    std::exception_ptr failure;
  };

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  ~Routine() {
    if (handle) handle.destroy();
  }

  bool await_ready() const { return false; }
  void await_suspend(Handle caller);
  void await_resume() const;

 private:
  friend struct RunningRoutine;

  explicit Routine(Handle handle) : handle(handle) {}

  Handle handle;
};

// Names a started routine. True until it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine(std::move(routine)) {}

  explicit operator bool() const;
  void Stop() const;

 private:
  std::weak_ptr<RunningRoutine> routine;
};

class Pause {
 public:
  Pause(Wait::Kind kind, double amount) : kind(kind), amount(amount) {}

  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle routine) const { routine.promise().WaitFor({kind, amount}); }
  void await_resume() const {}

 private:
  Wait::Kind kind;
  double amount;
};

// A timed wait lasts at least until the next frame.
inline Pause Seconds(float seconds) { return {Wait::Kind::GameSeconds, seconds}; }
inline Pause RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, seconds}; }
inline Pause Frames(int count) { return {Wait::Kind::Frames, static_cast<double>(count)}; }
inline Pause NextFrame() { return Frames(1); }
inline Pause NextPhysicsStep() { return {Wait::Kind::PhysicsStep, 0}; }
inline Pause EndOfFrame() { return {Wait::Kind::EndOfFrame, 0}; }

// Waits until the condition holds, asking at once and then every frame.
class Until {
 public:
  template <class Condition>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the clause keeps copies apart; tidy 14 misses it.
  requires(!std::same_as<std::remove_cvref_t<Condition>, Until>) explicit Until(Condition&& condition)
      : condition(std::forward<Condition>(condition)) {
    // GCC 12 destroys the captures of a lambda written inside a co_await twice.
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<Condition>,
                  "capture by reference, or name the lambda first");
  }

  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle routine) const {
    routine.promise().WaitFor({Wait::Kind::Condition, 0, condition});
  }
  void await_resume() const {}

 private:
  std::function<bool()> condition;
};

// The scheduler, for Component and the frame loop.
class Routines {
 public:
  enum class Moment { PhysicsStep, Frame, EndOfFrame };

  static RoutineHandle Start(const Component& owner, Routine routine);
  static void StopAll(const Component& owner);
  static void Resume(Moment moment);
  // Frees the routines that have ended.
  static void Sweep();
};

}  // namespace engine
