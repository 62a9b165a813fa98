/*
 * Holds the endings of tasks until Deliver runs them, and a set of the coroutine frames still
 * alive, which Abandon destroys.
 */
#include "engine/net/task.h"

#include <deque>
#include <set>

namespace engine {
namespace {

std::deque<std::function<void()>> deliveries;
std::set<std::coroutine_handle<>> frames;

}  // namespace

void Tasks::Post(std::function<void()> delivery) { deliveries.push_back(std::move(delivery)); }

void Tasks::Deliver() {
  for (; !deliveries.empty(); deliveries.pop_front()) Guarded(deliveries.front());
}

void Tasks::Abandon() {
  while (!frames.empty()) frames.begin()->destroy();
  // Queued deliveries may still resume a frame just destroyed, so they must not run.
  deliveries.clear();
}

namespace detail {

void TaskState::End() {
  Tasks::Post([self = shared_from_this()] {
    self->delivered = true;
    std::exchange(self->listeners, {}).Raise();
    if (self->failure && !self->awaited) std::rethrow_exception(self->failure);
  });
}

void TaskState::Notify(Ref<const Referent> owner, std::function<void()> listener) {
  if (owner)
    listeners.Add(owner.OrNull(), std::move(listener));
  else
    listeners.Add(std::move(listener));
  // The listeners were already raised, so this late one needs a delivery of its own.
  if (delivered) Tasks::Post([self = shared_from_this()] { std::exchange(self->listeners, {}).Raise(); });
}

// Abandon's loop ends only because destroying a frame takes it out of the set.
TaskFrame::~TaskFrame() { frames.erase(tracked); }

void TaskFrame::Track(std::coroutine_handle<> coroutine) {
  tracked = coroutine;
  frames.insert(coroutine);
}

}  // namespace detail
}  // namespace engine
