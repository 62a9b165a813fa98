/*
 * Keeps the started coroutines in one list and resumes each when its wait is over. Start runs a
 * routine up to its first wait, which WaitFor records; Resume tests that wait at each moment of
 * the frame and goes on from there. Stopping only sets a flag, and Sweep frees what has ended.
 */
#include "engine/scene/routine.h"

#include <vector>

#include "engine/core/error.h"
#include "engine/core/time.h"

namespace engine {

// The stack only points at coroutine frames, from the root to the innermost one awaited; root owns
// the outermost frame and destroys it with this record.
struct RunningRoutine {
  RunningRoutine(const Component& owner, Routine routine) : owner(&owner), root(std::move(routine)) {
    Push(root.handle);
  }

  void Push(Routine::Handle handle) {
    handle.promise().running = this;
    stack.push_back(handle);
  }

  // Runs the innermost coroutine, and its callers as it returns, until one of them waits.
  void Advance() {
    // A nested co_await returns here with the callee on top, so the next turn starts it: when A
    // awaits B, the stack goes from A to A, B and back to A once B is done.
    for (waiting = false; !waiting && !ended;) {
      stack.back().resume();
      if (stack.back().done()) stack.pop_back();
      if (stack.empty()) {
        ended = true;
        Guarded([&] { root.await_resume(); });
      }
    }
  }

  bool IsDue(Routines::Moment moment) const {
    // Sums of frame times fall a hair short of the round numbers that routines wait for.
    constexpr double kSlack = 1e-6;
    if (wait.kind == Wait::Kind::PhysicsStep) return moment == Routines::Moment::PhysicsStep;
    if (wait.kind == Wait::Kind::EndOfFrame) return moment == Routines::Moment::EndOfFrame;
    // A timed or conditional wait begun in frame 10 is not due in frame 10, even for zero seconds;
    // Frames(1) is due in frame 11.
    if (moment != Routines::Moment::Frame || Time::Frame() == sinceFrame) return false;
    if (wait.kind == Wait::Kind::GameSeconds) return Time::Game() - sinceGame + kSlack >= wait.amount;
    if (wait.kind == Wait::Kind::RealSeconds) return Time::Real() - sinceReal + kSlack >= wait.amount;
    if (wait.kind == Wait::Kind::Frames) return static_cast<double>(Time::Frame() - sinceFrame) >= wait.amount;
    return wait.condition();
  }

  const Component* owner;
  Routine root;
  std::vector<Routine::Handle> stack;
  Wait wait;
  int64_t sinceFrame = 0;
  double sinceGame = 0;
  double sinceReal = 0;
  bool waiting = false;
  bool ended = false;
};

namespace {

// Ended routines stay until Sweep, because one may be stopped from inside itself.
std::vector<std::shared_ptr<RunningRoutine>> routines;

}  // namespace

void Routine::promise_type::WaitFor(Wait wait) {
  running->wait = std::move(wait);
  running->sinceFrame = Time::Frame();
  running->sinceGame = Time::Game();
  running->sinceReal = Time::Real();
  running->waiting = true;
}

void Routine::await_suspend(Handle caller) { caller.promise().running->Push(handle); }

void Routine::await_resume() const {
  if (handle.promise().failure) std::rethrow_exception(handle.promise().failure);
}

RoutineHandle::operator bool() const {
  const auto running = routine.lock();
  return running && !running->ended;
}

void RoutineHandle::Stop() const {
  if (const auto running = routine.lock()) running->ended = true;
}

RoutineHandle Routines::Start(const Component& owner, Routine routine) {
  const auto running = std::make_shared<RunningRoutine>(owner, std::move(routine));
  // Listed before it runs, so that StopAll reaches it even during its own first stretch.
  routines.push_back(running);
  running->Advance();
  return RoutineHandle(running);
}

void Routines::StopAll(const Component& owner) {
  for (const auto& routine : routines) {
    if (routine->owner == &owner) routine->ended = true;
  }
}

void Routines::Resume(Moment moment) {
  // The count is fixed first and entries are reached by index, since a resumed routine may start
  // others and make the list grow.
  for (size_t i = 0, count = routines.size(); i < count; ++i) {
    RunningRoutine& routine = *routines[i];
    try {
      if (!routine.ended && routine.IsDue(moment)) routine.Advance();
    } catch (const std::exception& error) {
      // A failure in a coroutine's body is kept in its promise, but a wait's condition can throw
      // here, and would be asked again next frame if the routine had not ended.
      routine.ended = true;
      Log::Error(error.what());
    }
  }
}

void Routines::Sweep() {
  // Freed after the list is whole again: a coroutine's locals may start routines as they go.
  std::vector<std::shared_ptr<RunningRoutine>> ended;
  std::erase_if(routines, [&](const auto& routine) {
    if (routine->ended) ended.push_back(routine);
    return routine->ended;
  });
}

}  // namespace engine
