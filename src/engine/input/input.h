#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/maths.h"

namespace engine {

// Escape is the back key.
enum class Key {
  None,
  Escape,
  Enter,
  Space,
  Tab,
  Backspace,
  Delete,
  Home,
  End,
  Left,
  Right,
  Up,
  Down,
  Control,
  A,
  D,
  S,
  W
};

// A finger, or the mouse while its button is down. Positions are screen pixels.
struct Touch {
  enum class Phase { Began, Moved, Still, Ended, Cancelled };

  int id = 0;
  Phase phase = Phase::Began;
  Vec2 position;
  Vec2 delta;
  Vec2 start;

  bool IsOver() const { return phase == Phase::Ended || phase == Phase::Cancelled; }
};

// This frame's input.
class Input {
 public:
  static constexpr int kMouse = 0;

  // Oldest first. A touch is listed for the last time in the frame in which it ends.
  static std::span<const Touch> Touches();
  // Where the mouse is, pressed or not; none while it is outside the window.
  static std::optional<Vec2> Mouse();
  // In notches; y is positive away from the player.
  static Vec2 Wheel();
  static bool IsDown(Key key);
  static bool IsAnyKeyDown();
  static bool WentDown(Key key);
  static bool WentUp(Key key);
  // Went down, or repeated while held.
  static bool WasStruck(Key key);
  // Struck while Control was held, as a shortcut.
  static bool WasStruckWithControl(Key key);
  static const std::string& TypedText();
  // -1 for Left or A, 1 for Right or D.
  static float HorizontalAxis();

  // The window and scripts feed these. They take effect in order from the next BeginFrame on, spread over frames
  // where one would hide another, so that even the shortest tap is seen.
  static void FeedTouchDown(int id, Vec2 position);
  static void FeedTouchMove(int id, Vec2 position);
  static void FeedTouchUp(int id, Vec2 position);
  static void FeedMouseLeft();
  static void FeedWheel(Vec2 notches);
  // `control` tells that Control was held when it went down, which its own event may already have lifted.
  static void FeedKey(Key key, bool down, bool control = false);
  static void FeedText(std::string text);
  // Cancels every touch and lifts every key.
  static void ReleaseAll();

  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
