/*
 * Queues input events and applies them at the start of a frame. The Feed functions and ReleaseAll
 * only append a closure; BeginFrame clears what belonged to the last frame, then runs closures
 * from the front until one returns false. That one and those behind it wait for the next frame,
 * which keeps their order and lets a change be seen before another covers it. The queries read the
 * shared state between those calls.
 */
#include "engine/input/input.h"

#include <bitset>
#include <deque>
#include <functional>
#include <vector>

namespace engine {
namespace {

using Keys = std::bitset<static_cast<size_t>(Key::W) + 1>;

struct State {
  std::vector<Touch> touches;
  std::optional<Vec2> mouse;
  Vec2 wheel;
  Keys down, wasDown, struck, struckWithControl;
  std::string typed;
  // Each applies one event, or returns false to wait for the next frame.
  std::deque<std::function<bool()>> queue;
};

State state;

// Keys is sized by Key::W, so W must stay the last enumerator for the bits to fit.
size_t Bit(Key key) { return static_cast<size_t>(key); }

Touch* FindTouch(int id) {
  const auto found = std::ranges::find(state.touches, id, &Touch::id);
  return found == state.touches.end() ? nullptr : &*found;
}

void FeedTouchChange(int id, Vec2 position, Touch::Phase phase) {
  state.queue.emplace_back([=] {
    Touch* touch = FindTouch(id);
    // Began must show for one frame: a down and an up fed together appear as Began in one frame
    // and Ended in the next.
    if (touch && touch->phase == Touch::Phase::Began) return false;
    if (id == Input::kMouse) state.mouse = position;
    if (touch && !touch->IsOver()) {
      // Adds up, as several moves may apply in one frame.
      touch->delta += position - touch->position;
      touch->position = position;
      touch->phase = phase;
    }
    return true;
  });
}

}  // namespace

std::span<const Touch> Input::Touches() { return state.touches; }
std::optional<Vec2> Input::Mouse() { return state.mouse; }
Vec2 Input::Wheel() { return state.wheel; }
bool Input::IsDown(Key key) { return state.down[Bit(key)]; }
bool Input::IsAnyKeyDown() { return state.down.any(); }
bool Input::WentDown(Key key) { return state.down[Bit(key)] && !state.wasDown[Bit(key)]; }
bool Input::WentUp(Key key) { return !state.down[Bit(key)] && state.wasDown[Bit(key)]; }
bool Input::WasStruck(Key key) { return state.struck[Bit(key)]; }
bool Input::WasStruckWithControl(Key key) { return state.struckWithControl[Bit(key)]; }
const std::string& Input::TypedText() { return state.typed; }

float Input::HorizontalAxis() {
  return static_cast<float>((IsDown(Key::Right) || IsDown(Key::D)) - (IsDown(Key::Left) || IsDown(Key::A)));
}

void Input::FeedTouchDown(int id, Vec2 position) {
  state.queue.emplace_back([=] {
    // A second down for a live touch is dropped; one for a touch that ended this frame waits until
    // BeginFrame has erased it.
    if (const Touch* touch = FindTouch(id)) return !touch->IsOver();
    if (id == kMouse) state.mouse = position;
    state.touches.push_back({.id = id, .position = position, .start = position});
    return true;
  });
}

void Input::FeedTouchMove(int id, Vec2 position) { FeedTouchChange(id, position, Touch::Phase::Moved); }
void Input::FeedTouchUp(int id, Vec2 position) { FeedTouchChange(id, position, Touch::Phase::Ended); }

void Input::FeedMouseLeft() {
  state.queue.emplace_back([] {
    state.mouse.reset();
    return true;
  });
}

void Input::FeedWheel(Vec2 notches) {
  state.queue.emplace_back([=] {
    state.wheel += notches;
    return true;
  });
}

void Input::FeedKey(Key key, bool down, bool control) {
  if (key == Key::None) return;
  state.queue.emplace_back([=] {
    // Waits if the key already changed this frame, if a repeat would merge with an earlier strike,
    // or if text typed before this press would seem to come after it.
    if (WentDown(key) || WentUp(key) || (down && (WasStruck(key) || !state.typed.empty()))) return false;
    state.down[Bit(key)] = down;
    if (!down) return true;
    state.struck.set(Bit(key));
    if (control || IsDown(Key::Control)) state.struckWithControl.set(Bit(key));
    return true;
  });
}

void Input::FeedText(std::string text) {
  state.queue.emplace_back([text = std::move(text)] {
    // The counterpart of FeedKey's wait: strikes and text do not share a frame.
    if (state.struck.any()) return false;
    state.typed += text;
    return true;
  });
}

void Input::ReleaseAll() {
  state.queue.emplace_back([] {
    for (Touch& touch : state.touches) {
      if (!touch.IsOver()) touch.phase = Touch::Phase::Cancelled;
    }
    state.down.reset();
    return true;
  });
}

void Input::BeginFrame() {
  std::erase_if(state.touches, [](const Touch& touch) { return touch.IsOver(); });
  for (Touch& touch : state.touches) {
    touch.phase = Touch::Phase::Still;
    touch.delta = {};
  }
  state.wheel = {};
  // Must come before the queue runs, as WentDown and WentUp compare against last frame's keys.
  state.wasDown = state.down;
  state.struck.reset();
  state.struckWithControl.reset();
  state.typed.clear();
  while (!state.queue.empty() && state.queue.front()()) state.queue.pop_front();
}

void Input::Reset() { state = {}; }

}  // namespace engine
