/*
 * Declares the dispatcher and what it must remember from one frame to the next.
 */
#pragma once

#include <map>

#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace engine {

// Hands each frame's fingers, mouse and keys to the controls.
class Pointers {
 public:
  void Update();

 private:
  struct Finger {
    // What the touch began on; controls above it are offered the drag, wherever the finger is by
    // then.
    Ref<Object> hit;
    Ref<Control> pressed;
    Ref<Control> dragged;
    // Never cleared while the finger stays down.
    bool strayed = false;
  };

  void Begin(const Touch& touch);
  void Follow(Finger& finger, const Touch& touch);
  void End(Finger& finger, const Touch& touch);
  void UpdateMouse();
  void ReleaseKeys();
  void PressKeys();

  std::map<int, Finger> fingers;
  std::map<Key, Ref<Button>> heldKeys;
  Ref<Control> hovered;
  std::optional<Vec2> seenMouse;
};

}  // namespace engine
