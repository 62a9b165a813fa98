#include "engine/render/window.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <string>

#include "engine/core/error.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded: once it is gone, the leak checker takes what its globals held for leaks.
extern "C" int dlclose(void*) noexcept { return 0; }
#endif

namespace engine {
namespace {

// A software renderer fills the screen on a thread for each core, and each thread costs more processor time in all
// than it spares, most of all where little of the screen changes, as in the menus: so it gets as many as a race needs
// on the largest screen that the game may fill, a thread for each 600,000 pixels, but at least two and at most four.
constexpr int kLeastRendererThreads = 2;
constexpr int kMostRendererThreads = 4;
constexpr int64_t kPixelsPerRendererThread = 600'000;

// The largest of the window as asked for and of every display, where it may be moved and made full screen.
int64_t LargestScreen(int width, int height) {
  int64_t largest = static_cast<int64_t>(width) * height;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0) largest = std::max(largest, int64_t{mode.w} * mode.h);
  }
  return largest;
}

// By place on the keyboard, so that the letters work in every layout.
Key KeyAt(SDL_Scancode place) {
  static constexpr std::pair<SDL_Scancode, Key> kKeys[] = {{SDL_SCANCODE_ESCAPE, Key::Escape},
                                                           {SDL_SCANCODE_AC_BACK, Key::Escape},
                                                           {SDL_SCANCODE_RETURN, Key::Enter},
                                                           {SDL_SCANCODE_KP_ENTER, Key::Enter},
                                                           {SDL_SCANCODE_SPACE, Key::Space},
                                                           {SDL_SCANCODE_TAB, Key::Tab},
                                                           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
                                                           {SDL_SCANCODE_DELETE, Key::Delete},
                                                           {SDL_SCANCODE_HOME, Key::Home},
                                                           {SDL_SCANCODE_END, Key::End},
                                                           {SDL_SCANCODE_LEFT, Key::Left},
                                                           {SDL_SCANCODE_RIGHT, Key::Right},
                                                           {SDL_SCANCODE_UP, Key::Up},
                                                           {SDL_SCANCODE_DOWN, Key::Down},
                                                           {SDL_SCANCODE_LCTRL, Key::Control},
                                                           {SDL_SCANCODE_RCTRL, Key::Control},
                                                           {SDL_SCANCODE_A, Key::A},
                                                           {SDL_SCANCODE_D, Key::D},
                                                           {SDL_SCANCODE_S, Key::S},
                                                           {SDL_SCANCODE_W, Key::W}};
  for (const auto& [code, key] : kKeys) {
    if (code == place) return key;
  }
  return Key::None;
}

void FeedFinger(const SDL_TouchFingerEvent& finger) {
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const int id = Input::kMouse + 1 + static_cast<int>(finger.fingerId & 0xFFFFFF);
  const Vec2 position = Vec2{finger.x, 1 - finger.y} * Screen::Size();
  if (finger.type == SDL_FINGERDOWN) Input::FeedTouchDown(id, position);
  if (finger.type == SDL_FINGERMOTION) Input::FeedTouchMove(id, position);
  if (finger.type == SDL_FINGERUP) Input::FeedTouchUp(id, position);
}

}  // namespace

Window::Video::Video(Display display, int width, int height) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  const auto isSet = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
  };
  // Its fast path for simple squares rounds otherwise than the rest, and is taken or not by what else a square holds:
  // a frame painted in parts would then differ by a shade here and there from the same frame painted whole.
  if (!isSet("LP_PERF")) SDL_setenv("LP_PERF", "no_rast_linear", 0);
  if (display == Display::Offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER")) {
    throw Error("there is no display to open a window on");
  } else {
    // Left to itself SDL would fall back on a driver that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, isSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw Error("cannot open the display: {}", SDL_GetError());
#ifdef __GLIBC__
  // The graphics driver takes memory for each draw call and gives it back after: left to itself, the allocator would
  // hand it back to the system each time and have every page of it cleared again for the next, which cost a race an
  // eighth of its processor time, and more a menu painted in parts. So some of what is freed is kept for the next
  // time, and only large blocks are given back at once.
  constexpr int kKeptFree = 16 << 20;
  constexpr int kLeastGivenBack = 4 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptFree);
  mallopt(M_MMAP_THRESHOLD, kLeastGivenBack);
#endif
  // The renderer starts with the first window, after this. The user's own choice stands.
  if (!isSet("LP_NUM_THREADS")) {
    const auto wanted =
        static_cast<int>((LargestScreen(width, height) + kPixelsPerRendererThread - 1) / kPixelsPerRendererThread);
    const int threads = std::min(Clamp(wanted, kLeastRendererThreads, kMostRendererThreads), SDL_GetCPUCount());
    SDL_setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
  }
}

Window::Video::~Video() { SDL_Quit(); }

Window::Window(const RuntimeOptions& options)
    : video(options.display, options.width, options.height),
      window(nullptr, SDL_DestroyWindow),
      context(nullptr, SDL_GL_DeleteContext) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags));
  if (window) context.reset(SDL_GL_CreateContext(window.get()));
  if (!context) throw Error("cannot start OpenGL ES 3: {}", SDL_GetError());
  offscreen = options.display == Display::Offscreen;
  if (options.display != Display::Window) return;
  buffers.emplace();
  SDL_SetWindowMinimumSize(window.get(), 320, 180);
  // A late frame tears, where the driver allows it, instead of waiting for a whole refresh.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  SDL_StartTextInput();
  ReadSize();
}

void Window::SetIcon(Bitmap icon) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Row(0), icon.Width(), icon.Height(), 32,
                                                            icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window.get(), surface);
  SDL_FreeSurface(surface);
}

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  ReadSize();
}

bool Window::IsMinimized() const { return SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED; }

void Window::Present(std::span<const Rect> parts) {
  if (parts.empty() || !buffers || !buffers->ShowParts(parts)) {
    SDL_GL_SwapWindow(window.get());
    if (buffers) buffers->Swapped();
  }
}

// The stand-in with no display has one buffer, which nothing else paints.
int Window::ScreenAge() const { return offscreen ? 1 : buffers ? buffers->Age() : 0; }

bool Window::ShowsParts() const { return buffers && buffers->ShowsParts(); }

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Runtime::Quit();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::SetFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::SetFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) Input::FeedMouseLeft();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        damaged = true;
      }
      return;
    case SDL_MOUSEMOTION:
      return Input::FeedTouchMove(Input::kMouse, ToPixels(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return (event.button.state == SDL_PRESSED ? Input::FeedTouchDown : Input::FeedTouchUp)(
          Input::kMouse, ToPixels(event.button.x, event.button.y));
    case SDL_MOUSEWHEEL:
      return Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return FeedFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // What is pasted arrives as if it were typed.
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_V &&
          (event.key.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted) Input::FeedText(pasted.get());
      }
      return Input::FeedKey(KeyAt(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                            (event.key.keysym.mod & KMOD_CTRL) != 0);
    case SDL_TEXTINPUT:
      return Input::FeedText(event.text.text);
    default:
      return;  // the rest of SDL's events mean nothing to the game
  }
}

// On a dense display the window's points are larger than pixels.
Vec2 Window::ToPixels(int x, int y) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window.get(), &width, &height);
  return Vec2{(x + 0.5f) / width, 1 - (y + 0.5f) / height} * Screen::Size();
}

void Window::ReadSize() {
  int width = 1;
  int height = 1;
  SDL_GL_GetDrawableSize(window.get(), &width, &height);
  Screen::SetSize({static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace engine
