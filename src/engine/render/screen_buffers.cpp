#include "engine/render/screen_buffers.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDraw = 0x3059;
constexpr int kEglSwapBehavior = 0x3093;
constexpr int kEglBufferPreserved = 0x3094;
constexpr int kEglBufferAge = 0x313D;

float Area(const Rect& rect) { return rect.Size().x * rect.Size().y; }
Rect Union(const Rect& a, const Rect& b) { return a.Including(b.min).Including(b.max); }

// Each part shown is a round trip to the window system, which waits for it: two parts are shown as one wherever what
// that copies besides is less than this many pixels, which the window system copies in less time than a trip takes.
constexpr float kPixelsPerTrip = 65536;

bool Lists(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  const std::vector<std::string> names = Split(extensions, ' ');
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

std::vector<Rect> ScreenBuffers::Gathered(std::span<const Rect> parts) {
  std::vector<Rect> gathered(parts.begin(), parts.end());
  while (gathered.size() > 1) {
    float least = kPixelsPerTrip;
    std::pair<size_t, size_t> pair{0, 0};
    for (size_t i = 0; i < gathered.size(); ++i) {
      for (size_t j = i + 1; j < gathered.size(); ++j) {
        const float waste = Area(Union(gathered[i], gathered[j])) - Area(gathered[i]) - Area(gathered[j]);
        if (waste < least) {
          least = waste;
          pair = {i, j};
        }
      }
    }
    if (pair.second == 0) break;
    gathered[pair.first] = Union(gathered[pair.first], gathered[pair.second]);
    gathered.erase(gathered.begin() + static_cast<ptrdiff_t>(pair.second));
  }
  return gathered;
}

ScreenBuffers::ScreenBuffers() {
  FindGlx();
  if (!currentDrawable) FindEgl();
}

ScreenBuffers::~ScreenBuffers() {
  if (library) SDL_UnloadObject(library);
}

template <typename Function>
bool ScreenBuffers::Find(Function*& function, const char* name) const {
  function = reinterpret_cast<Function*>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

// A buffer shown by copying parts of it out, as GLX can, stays as it was painted.
void ScreenBuffers::FindGlx() {
  library = SDL_LoadObject("libGLX.so.0");
  void* (*currentContext)() = nullptr;
  int (*queryContext)(void*, void*, int, int*) = nullptr;
  const char* (*extensions)(void*, int) = nullptr;
  int screen = 0;
  if (!library || !Find(currentDisplay, "glXGetCurrentDisplay") || !Find(currentContext, "glXGetCurrentContext") ||
      !Find(queryContext, "glXQueryContext") || !Find(extensions, "glXQueryExtensionsString") ||
      !Find(currentDrawable, "glXGetCurrentDrawable") || !currentContext() ||
      queryContext(currentDisplay(), currentContext(), kGlxScreen, &screen) != 0) {
    currentDrawable = nullptr;
    return;
  }
  const char* names = extensions(currentDisplay(), screen);
  tellsAge = Lists(names, "GLX_EXT_buffer_age") && Find(queryDrawable, "glXQueryDrawable");
  // Extensions' functions come only through the loader.
  void* (*address)(const unsigned char*) = nullptr;
  if (Lists(names, "GLX_MESA_copy_sub_buffer") && Find(address, "glXGetProcAddressARB")) {
    copyParts =
        reinterpret_cast<decltype(copyParts)>(address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
  }
}

// EGL can be asked to keep what a swap leaves in the buffer.
void ScreenBuffers::FindEgl() {
  if (library) SDL_UnloadObject(library);
  library = SDL_LoadObject("libEGL.so.1");
  const char* (*extensions)(void*, int) = nullptr;
  unsigned (*setAttribute)(void*, void*, int, int) = nullptr;
  if (!library || !Find(currentDisplay, "eglGetCurrentDisplay") || !Find(currentSurface, "eglGetCurrentSurface") ||
      !Find(extensions, "eglQueryString") || !Find(querySurface, "eglQuerySurface") ||
      !Find(setAttribute, "eglSurfaceAttrib") || !currentDisplay()) {
    querySurface = nullptr;
    return;
  }
  egl = true;
  tellsAge = Lists(extensions(currentDisplay(), kEglExtensions), "EGL_EXT_buffer_age");
  int behaviour = 0;
  preserved = !tellsAge &&
              setAttribute(currentDisplay(), currentSurface(kEglDraw), kEglSwapBehavior, kEglBufferPreserved) &&
              querySurface(currentDisplay(), currentSurface(kEglDraw), kEglSwapBehavior, &behaviour) &&
              behaviour == kEglBufferPreserved;
}

int ScreenBuffers::Age() const {
  if (intact || preserved) return 1;
  if (!tellsAge) return 0;
  if (egl) {
    int age = 0;
    return querySurface(currentDisplay(), currentSurface(kEglDraw), kEglBufferAge, &age) ? age : 0;
  }
  unsigned age = 0;
  queryDrawable(currentDisplay(), currentDrawable(), kGlxBackBufferAge, &age);
  return static_cast<int>(age);
}

bool ScreenBuffers::ShowParts(std::span<const Rect> parts) {
  if (!copyParts) return false;
  void* const display = currentDisplay();
  const unsigned long drawable = currentDrawable();
  // Counted from the bottom left, like the painter's pixels. The buffer holds the whole frame, so that what a part
  // copies besides is as shown already.
  for (const Rect& part : Gathered(parts)) {
    copyParts(display, drawable, RoundToInt(part.min.x), RoundToInt(part.min.y), RoundToInt(part.Size().x),
              RoundToInt(part.Size().y));
  }
  intact = true;
  return true;
}

}  // namespace engine
