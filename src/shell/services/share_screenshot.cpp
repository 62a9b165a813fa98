/*
 * Saves the screen as a PNG, reads it back a second later, saves its centred square and, after
 * another second, runs the callback. The isProcessing flag turns away a second share meanwhile, so
 * each exit of the routine clears it. A failed step is logged and ends the routine without the
 * callback.
 */
#include "shell/services/share_screenshot.h"

#include "engine/content/schema.h"
#include "engine/core/paths.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"

ENGINE_COMPONENT(ShareScreenshot);

void ShareScreenshot::Describe(engine::Schema<ShareScreenshot>&) {}

void ShareScreenshot::Share(const std::string& /*message*/, wenz_event callback) {
  if (isProcessing) return;
  StartRoutine(ShareRoutine(std::move(callback)));
}

engine::Routine ShareScreenshot::ShareRoutine(wenz_event callback) {
  isProcessing = true;
  co_await engine::EndOfFrame();
  const std::filesystem::path whole = engine::Paths::Data() / screenshotName;
  try {
    engine::Graphics::Capture().SavePng(whole);
  } catch (const std::exception& error) {
    engine::Log::Error("The screen cannot be captured: {}", error.what());
    isProcessing = false;
    co_return;
  }
  co_await engine::Seconds(1);

  try {
    const engine::Bitmap capture = engine::Bitmap::LoadPng(whole);
    // A window higher than wide gives its middle too.
    const int side = std::min(capture.Width(), capture.Height());
    // A capture of 1920 by 1080 gives a side of 1080, cut from x 420 and y 0.
    capture.Crop((capture.Width() - side) / 2, (capture.Height() - side) / 2, side, side)
        .SavePng(engine::Paths::Data() / squareName);
  } catch (const std::exception& error) {
    engine::Log::Error("The screenshot cannot be read: {}", error.what());
    isProcessing = false;
    co_return;
  }
  co_await engine::Seconds(1);
  // Cleared before the callback, so that the callback may start another share.
  isProcessing = false;
  if (callback) callback();
}
