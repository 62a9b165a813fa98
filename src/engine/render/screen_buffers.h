#pragma once

#include <span>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

// What the window system tells of the buffer that a frame paints into, and whether it can show part of one: looked up
// at run time through GLX or EGL, whichever holds the current context, since none of it is sure to be there.
class ScreenBuffers {
 public:
  ScreenBuffers();
  ScreenBuffers(const ScreenBuffers&) = delete;
  ScreenBuffers& operator=(const ScreenBuffers&) = delete;
  ~ScreenBuffers();

  // How many frames ago what the buffer holds was shown, 0 when not known.
  int Age() const;
  bool ShowsParts() const { return copyParts != nullptr; }
  // Copies `parts` of the buffer to the window and leaves the buffer as it is; false when it cannot.
  bool ShowParts(std::span<const Rect> parts);
  // `parts`, with those that lie close together shown as one, the pair that wastes least first.
  static std::vector<Rect> Gathered(std::span<const Rect> parts);
  // After a whole buffer was shown by a swap.
  void Swapped() { intact = false; }

 private:
  void FindGlx();
  void FindEgl();
  template <typename Function>
  bool Find(Function*& function, const char* name) const;

  void* library = nullptr;
  bool egl = false;
  bool intact = false;  // nothing but our own painting touched the buffer since the last frame was shown
  bool preserved = false;
  void* (*currentDisplay)() = nullptr;
  unsigned long (*currentDrawable)() = nullptr;
  void* (*currentSurface)(int) = nullptr;
  void (*queryDrawable)(void*, unsigned long, int, unsigned*) = nullptr;
  unsigned (*querySurface)(void*, void*, int, int*) = nullptr;
  void (*copyParts)(void*, unsigned long, int, int, int, int) = nullptr;
  bool tellsAge = false;
};

}  // namespace engine
