#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/routine.h"

namespace engine {

// An argument that must be a variable. GCC 12 destroys a record written in braces inside a co_await twice, so functions
// that give a Task take their records this way, and `co_await Send({...})` does not compile.
template <class T>
using Named = std::reference_wrapper<const T>;

// Tasks that have ended, until the frame loop hands their results over.
class Tasks {
 public:
  static void Post(std::function<void()> delivery);
  static void Deliver();
  // Drops every task that has not ended.
  static void Abandon();
};

namespace detail {

struct TaskState : std::enable_shared_from_this<TaskState> {
  // Neither tells anyone inside the call.
  void End();
  void Notify(Ref<const Referent> owner, std::function<void()> listener);

  std::exception_ptr failure;
  Event<> listeners;
  bool delivered = false;
  // A failure that nobody awaits is logged.
  bool awaited = false;
};

template <class T>
struct TaskResult : TaskState {
  std::optional<T> value;
};
template <>
struct TaskResult<void> : TaskState {};

// Keeps track of the coroutine, which nothing else owns.
class TaskFrame {
 public:
  TaskFrame() = default;
  TaskFrame(const TaskFrame&) = delete;
  ~TaskFrame();

  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }

 protected:
  void Track(std::coroutine_handle<> coroutine);

 private:
  std::coroutine_handle<> tracked;
};

}  // namespace detail

template <class T>
class Task;

// The giving end of a task.
template <class T = void>
class TaskSource {
 public:
  Task<T> GetTask() const { return Task<T>(state); }

  template <class... Value>
  void Finish(Value&&... value) const {
    if constexpr (!std::is_void_v<T>) state->value.emplace(std::forward<Value>(value)...);
    state->End();
  }
  void Fail(std::exception_ptr failure) const {
    state->failure = std::move(failure);
    state->End();
  }

 private:
  std::shared_ptr<detail::TaskResult<T>> state = std::make_shared<detail::TaskResult<T>>();
};

namespace detail {

template <class T>
struct TaskReturn {
  void return_value(T value) { source.Finish(std::move(value)); }
  TaskSource<T> source;
};
template <>
struct TaskReturn<void> {
  void return_void() { source.Finish(); }
  TaskSource<void> source;
};

}  // namespace detail

// A result that comes later: never inside the call that asked for it, always on the main thread, at time scale 0 too.
// Await it from a Routine or another Task, or give it a Then. It may be dropped; the work goes on.
//
// A coroutine that returns a Task starts at once and outlives objects and scenes. It takes its arguments by value, and
// after a co_await it reaches components through a Ref, not through `this`.
template <class T = void>
class Task {
 public:
  struct promise_type : detail::TaskFrame, detail::TaskReturn<T> {
    Task get_return_object() {
      Track(std::coroutine_handle<promise_type>::from_promise(*this));
      return this->source.GetTask();
    }
    void unhandled_exception() { this->source.Fail(std::current_exception()); }
  };

  bool IsDone() const { return state->delivered; }

  // Calls `handler` with the result. A task that threw is logged instead.
  template <class Handler>
  void Then(Handler handler) const {
    state->Notify({}, Call(std::move(handler)));
  }
  // The same, unless `owner` is gone by then.
  template <class Handler>
  void Then(const Referent* owner, Handler handler) const {
    state->Notify(owner, Call(std::move(handler)));
  }

  bool await_ready() const { return IsDone(); }
  void await_suspend(Routine::Handle routine) const {
    state->awaited = true;
    routine.promise().WaitFor({Wait::Kind::Condition, 0, [task = *this] { return task.IsDone(); }});
  }
  template <std::derived_from<detail::TaskFrame> Promise>
  void await_suspend(std::coroutine_handle<Promise> task) const {
    state->awaited = true;
    state->Notify({}, [task] { task.resume(); });
  }
  T await_resume() const {
    if (state->failure) std::rethrow_exception(state->failure);
    if constexpr (!std::is_void_v<T>) return *state->value;
  }

 private:
  friend class TaskSource<T>;

  explicit Task(std::shared_ptr<detail::TaskResult<T>> state) : state(std::move(state)) {}

  template <class Handler>
  std::function<void()> Call(Handler handler) const {
    return [result = state.get(), handler = std::move(handler)]() mutable {
      if (result->failure) return;
      if constexpr (std::is_void_v<T>)
        handler();
      else
        handler(std::as_const(*result->value));
    };
  }

  std::shared_ptr<detail::TaskResult<T>> state;
};

}  // namespace engine
