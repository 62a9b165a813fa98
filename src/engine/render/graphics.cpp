#include "engine/render/graphics.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/font.h"
#include "engine/render/glyph_page.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// While more than the budget is loaded, pages that go undrawn for a sweep are freed.
constexpr int kFramesPerSweep = 90;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class RenderSystem : public System {
 public:
  RenderSystem() {
    Sprite::OfferAll(Paths::Baked());
    Font::OfferAll(glyphs);
    if (display != Display::Window) return;
    window.emplace(Runtime::Options());
    if (const Ref<Sprite> icon = Assets::Find<Sprite>(Runtime::Options().icon)) window->SetIcon(icon->ToBitmap());
    mode = Graphics::Mode::EveryFrame;
  }
  ~RenderSystem() override { Texture::UnloadAll(); }

  Bitmap Capture() {
    Bitmap bitmap(RoundToInt(Screen::Width()), RoundToInt(Screen::Height()));
    if (display == Display::None) return bitmap;
    RenderTexture screen(bitmap.Width(), bitmap.Height());
    // The screen no longer holds what was drawn last.
    shown.screen = false;
    DrawFrame(&screen, false, false);
    for (int y = 0; y < bitmap.Height(); ++y) {
      glReadPixels(0, bitmap.Height() - 1 - y, bitmap.Width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Row(y));
      for (int x = 0; x < bitmap.Width(); ++x) bitmap.Row(y)[x * 4 + 3] = 255;
    }
    return bitmap;
  }

  void SetOverlay(std::function<void(Painter&)> paint, std::function<bool()> still) {
    overlay = std::move(paint);
    overlayStill = std::move(still);
    shown.screen = false;
  }
  Graphics::Mode mode = Graphics::Mode::OnDemand;
  FrameStats stats;

  void SetChecked(bool value) { painter.SetChecked(checked = value); }

 private:
  void PollInput() override {
    if (display == Display::Window) window->PollEvents();
  }

  void Draw() override {
    if (mode == Graphics::Mode::OnDemand || (window && window->IsMinimized())) return;
    const bool still = IsStill();
    const uint64_t marks = Object::MarksRaised();
    // A frame in which nothing changed is neither painted, batched nor fingerprinted. Checked, it is drawn, and must
    // have asked the painter for what the last one asked.
    if (still && !checked) {
      stats = {};
      return;
    }
    shown = {};
    DrawOnScreen();
    if (still && !painter.AskedAsBefore()) {
      Log::Error("a frame taken for unchanged, and so not drawn, asked for other shapes than the frame before it");
    }
    if (!painter.IsDry()) {
      shown = {.screen = true,
               .marks = marks,
               .version = Texture::LatestVersion(),
               .size = Screen::Size(),
               .worldBlank = Drawable::NoneDraws(),
               .cameras = Cameras()};
    }
  }

  std::function<void(Painter&)> overlay;
  std::function<bool()> overlayStill;
  // What the screen showed after the last frame drawn on it, if the last frame drawn was.
  struct Shown {
    bool screen = false;
    uint64_t marks = 0;
    uint64_t version = 0;
    Vec2 size;
    bool worldBlank = false;  // the cameras painted only their backgrounds
    std::vector<std::tuple<const Camera*, const RenderTexture*, Color>> cameras;
  };
  Shown shown;

  static std::vector<std::tuple<const Camera*, const RenderTexture*, Color>> Cameras() {
    std::vector<std::tuple<const Camera*, const RenderTexture*, Color>> cameras;
    for (const Camera* camera : Camera::InDrawingOrder())
      cameras.emplace_back(camera, camera->Target().get(), camera->Background());
    return cameras;
  }

  // Whether this frame would paint just what the last one did: no mark raised since, no picture made or changed,
  // nothing to draw in the world, the same cameras and screen, and the overlay still.
  bool IsStill() {
    return shown.screen && mode == Graphics::Mode::EveryFrame && window && !window->IsDamaged() &&
           Object::MarksRaised() == shown.marks && Texture::LatestVersion() == shown.version &&
           Screen::Size() == shown.size && shown.worldBlank && Drawable::NoneDraws() && Cameras() == shown.cameras &&
           overlayStill && overlayStill();
  }

  void DrawOnScreen() {
    // A window keeps showing a frame that would be drawn the same again.
    const bool mayKeep = window && !window->TakeDamage();
    // A check takes turns with a screen whose buffer's age is unknown, so that the frame kept apart is checked too.
    constexpr int kFramesPerTurn = 50;
    const bool ageUnknown = checked && Time::Frame() / kFramesPerTurn % 2 == 1;
    const bool drawn = DrawFrame(nullptr, mode == Graphics::Mode::Dry || display == Display::None, mayKeep,
                                 window && !ageUnknown ? window->ScreenAge() : 0, window && window->ShowsParts());
    if (painter.IsDry() || !drawn) return;
    const Clock::time_point start = Clock::now();
    display == Display::Window ? window->Present(painter.ShownParts()) : glFinish();
    stats.driverSeconds += SecondsSince(start);
    if (std::exchange(sweepAfterFrame, false) ||
        (Time::Frame() % kFramesPerSweep == 0 && Texture::LoadedBytes() > Texture::Budget())) {
      Texture::UnloadIdle();
    }
    GiveBackFreed();
  }

  // The old scene's pages stay until the new scene's first frame is drawn, in case it draws them too.
  void SceneUnloaded() override {
    shown.screen = false;
    painter.Forget();
    Texture::UnloadIdle();
    sweepAfterFrame = true;
  }

  // Once both programs are linked the driver's shader compiler is no longer needed, and its tables are large.
  void ReleaseCompiler(bool dry) {
    if (!dry && !std::exchange(compilerReleased, true)) glReleaseShaderCompiler();
  }

  // A page loaded or freed leaves large holes in the heap, which the allocator would keep.
  void GiveBackFreed() {
    const int64_t loaded = Texture::LoadedBytes();
    if (std::exchange(loadedBefore, loaded) != loaded) malloc_trim(0);
  }

  // A null `screen` is the real one. Returns whether the frame was drawn.
  bool DrawFrame(RenderTexture* screen, bool dry, bool mayKeep, int screenAge = 0, bool showsParts = false) {
    if (!dry && !window) window.emplace(Runtime::Options());
    // A dry frame takes room for glyphs and leaves it empty.
    if (painter.IsDry() != dry) glyphs->Clear();
    glyphs->SetDry(dry);
    painter.SetDry(dry);

    const Clock::time_point start = Clock::now();
    bool onScreen = false;
    for (const Camera* camera : Camera::InDrawingOrder()) {
      if (camera->Target()) {
        painter.Begin(camera->Target().get(), camera->TargetSize(), camera->Background());
      } else if (!std::exchange(onScreen, true)) {
        painter.Begin(screen, Screen::Size(), camera->Background());
      }
      camera->Draw(painter);
    }
    if (!onScreen) painter.Begin(screen, Screen::Size(), Color{0, 0, 0});
    if (overlay) Guarded([&] { overlay(painter); });
    const bool drawn = painter.Finish(mayKeep, screenAge, showsParts);
    ReleaseCompiler(dry);
    stats = painter.TakeStats(Screen::Size());
    stats.buildSeconds = SecondsSince(start) - stats.driverSeconds;
    return drawn;
  }

  const Display display = Runtime::Options().display;
  bool checked = false;
  bool sweepAfterFrame = false;
  bool compilerReleased = false;
  int64_t loadedBefore = 0;
  std::optional<Window> window;  // offscreen, it opens when first drawn to
  std::shared_ptr<GlyphPage> glyphs = std::make_shared<GlyphPage>();
  Painter painter;
};

ENGINE_SYSTEM(RenderSystem, Render);

}  // namespace

void Graphics::SetOverlay(std::function<void(Painter&)> overlay, std::function<bool()> still) {
  Runtime::Get<RenderSystem>().SetOverlay(std::move(overlay), std::move(still));
}

Bitmap Graphics::Capture() { return Runtime::Get<RenderSystem>().Capture(); }
void Graphics::SetMode(Mode mode) { Runtime::Get<RenderSystem>().mode = mode; }
void Graphics::SetChecked(bool value) { Runtime::Get<RenderSystem>().SetChecked(value); }
FrameStats Graphics::Stats() { return Runtime::Get<RenderSystem>().stats; }

}  // namespace engine
