/*
 * Sets up the engine's global state, creates the registered systems and drives them through frames
 * until asked to quit. The static functions reach the one running instance through a shared
 * pointer, which is set before the first system is created and cleared after the last is gone.
 * Within a frame, systems, component callbacks and routines take turns in a fixed order.
 */
#include "engine/scene/runtime.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/content/assets.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/life_cycle.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

constexpr int kLargeBlock = 1 << 20;
Runtime* current = nullptr;
std::atomic<bool> quitting = false;

}  // namespace

std::vector<System::Kind>& System::Kinds() {
  // Created on first use, so that registrations in other source files can add to it during static
  // initialisation, whichever file comes first.
  static std::vector<Kind> kinds;
  return kinds;
}

Runtime::Runtime(RuntimeOptions startOptions) : options(std::move(startOptions)) {
  if (current) throw Error("a runtime is already running");
  // Large blocks, like the pictures that the software renderer keeps, go back to the system when they are freed.
  // Left to itself the allocator would raise this bound to the largest block freed so far, and keep those in its heap.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  Paths::SetContent(options.contentFolder);
  Paths::SetData(options.dataFolder);
  Time::Start(options.simulatedStart);
  Random::Seed(options.seed);
  Screen::SetSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  Input::Reset();
  quitting = false;

  // Set before the systems exist, so that a system's constructor can read Options or Get a system
  // that started earlier.
  current = this;
  try {
    // Kinds of equal order keep the order in which they were registered.
    std::ranges::stable_sort(System::Kinds(), {}, &System::Kind::order);
    for (const System::Kind& kind : System::Kinds()) systems.push_back(kind.create());
  } catch (...) {
    // The destructor does not run when the constructor throws, so the systems already started are
    // stopped here.
    StopSystems();
    throw;
  }
}

// NOLINTNEXTLINE(bugprone-exception-escape): handlers run guarded; the rest throws only with no runtime.
Runtime::~Runtime() {
  // Raised first, so that handlers run during the teardown see IsQuitting as true. Objects go
  // before the systems, which their handlers may still ask for.
  quitting = true;
  SetFocus(false);
  Scenes::UnloadAll();
  StopSystems();
}

void Runtime::StopSystems() {
  Assets::Clear();
  while (!systems.empty()) {
    const std::unique_ptr<System> last = std::move(systems.back());
    // The system leaves the list before it is destroyed at the end of this turn, so its destructor
    // can Get only those that started before it.
    systems.pop_back();
  }
  current = nullptr;
}

Runtime& Runtime::Current() {
  if (!current) throw Error("no runtime is running");
  return *current;
}

void Runtime::ThrowNoSystem() { throw Error("the system asked for is not running"); }

const RuntimeOptions& Runtime::Options() { return Current().options; }
bool Runtime::HasFocus() { return Current().focused; }

void Runtime::SetFocus(bool focused) {
  Runtime& runtime = Current();
  if (std::exchange(runtime.focused, focused) == focused) return;
  if (!focused) Input::ReleaseAll();
  LifeCycle::RunFocus(focused);
  for (const auto& system : runtime.systems) Guarded([&] { system->FocusChanged(focused); });
}

void Runtime::Quit() { quitting = true; }
bool Runtime::IsQuitting() { return quitting; }

void Runtime::Run() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { Quit(); });

  using Clock = std::chrono::steady_clock;
  constexpr Clock::duration kPeriod = std::chrono::nanoseconds(1'000'000'000 / Time::kFramesPerSecond);
  // Frames are timed by their deadlines, so that the jitter of sleeping does not show as uneven motion.
  for (Clock::time_point start = Clock::now(); !quitting;) {
    // At 60 frames a second, a frame that is done after 5 ms is followed by one at about 16.7 ms.
    // After one that took 40 ms the next starts at once and is told 40 ms, with no burst of frames
    // to catch up.
    const Clock::time_point next = std::max(start + kPeriod, Clock::now());
    std::this_thread::sleep_until(next);
    RunFrame(std::chrono::duration<double>(next - start).count());
    start = next;
  }
}

void Runtime::RunFrame(double realSeconds) {
  Time::BeginFrame(realSeconds);
  Call(&System::PollInput);
  Input::BeginFrame();
  Call(&System::HandleInput);
  LifeCycle::RunFirstFrames();

  Call(&System::BeforeSteps);
  while (Time::TakeStep()) {
    LifeCycle::RunPhysicsStep();
    Call(&System::Solve);
    // Routines waiting for a physics step go on after Solve, so they see its results.
    Routines::Resume(Routines::Moment::PhysicsStep);
  }
  Call(&System::AfterSteps);

  LifeCycle::RunFrame();
  Routines::Resume(Routines::Moment::Frame);
  Call(&System::Deliver);
  LifeCycle::RunAfterFrame();

  Call(&System::Layout);
  Call(&System::Draw);
  Call(&System::Present);

  Routines::Resume(Routines::Moment::EndOfFrame);
  // Objects doomed during the frame go only now, when no walk over components or systems is under
  // way; a scene change follows for the same reason.
  LifeCycle::DestroyDoomed();
  Guarded([&] { Scenes::ChangeIfAsked([&] { Call(&System::SceneUnloaded); }); });
}

void Runtime::Call(void (System::*hook)()) {
  // Each system has its own guard, so that a failure in one does not keep the hook from the rest.
  for (const auto& system : systems) Guarded([&] { (*system.*hook)(); });
}

}  // namespace engine
