#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/render/screen_buffers.h"
#include "engine/scene/runtime.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The window, or for Display::Offscreen a stand-in that needs no display, with a current OpenGL ES 3 context.
class Window {
 public:
  // Throws when there is no display or no such context.
  explicit Window(const RuntimeOptions& options);

  void SetIcon(Bitmap icon);
  // Hands what the player did to Input, Screen and Runtime.
  void PollEvents();
  bool IsMinimized() const;
  // Shows the frame painted, or only `parts` of it (whole pixels) where the rest is as last shown.
  void Present(std::span<const Rect> parts = {});
  // Whether what it shows may have been lost, by being covered or resized, since the last call.
  bool TakeDamage() { return std::exchange(damaged, false); }
  bool IsDamaged() const { return damaged; }
  // How many frames ago what the buffer being painted holds was shown, 0 when not known.
  int ScreenAge() const;
  // Whether Present can show parts of a frame.
  bool ShowsParts() const;

 private:
  struct Video {
    Video(Display display, int width, int height);
    Video(const Video&) = delete;
    ~Video();
  };

  void Handle(const SDL_Event& event);
  Vec2 ToPixels(int x, int y) const;
  void ReadSize();

  Video video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
  std::unique_ptr<void, void (*)(void*)> context;
  std::optional<ScreenBuffers> buffers;
  bool offscreen = false;
  bool damaged = true;
};

}  // namespace engine
