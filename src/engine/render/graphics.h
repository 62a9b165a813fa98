#pragma once

#include <functional>

#include "engine/render/bitmap.h"
#include "engine/render/painter.h"

namespace engine {

// The running game's drawing. A frame is: cameras with a render texture, the other cameras, the overlay, present.
class Graphics {
 public:
  // The UI paints here, over the world, in screen pixels. It is called only for frames that are really drawn: each
  // one in a window, and otherwise for captures. An empty function removes it. Where `still` says that it would paint
  // just as in the last frame, and nothing else drawn changed, the frame is not drawn at all; `still` then takes what
  // the overlay found in the last frame on to this one.
  static void SetOverlay(std::function<void(Painter&)> overlay, std::function<bool()> still = {});

  // Draws the scene as it stands and returns the screen. With no display at all, it is blank.
  static Bitmap Capture();

  enum class Mode {
    OnDemand,    // only for captures: the default without a window
    Dry,         // builds each frame's batches and drops them: our own cost, with any display or none
    EveryFrame,  // the default in a window
  };
  static void SetMode(Mode mode);
  // Each frame that repaints only part of the screen is also painted whole, and an error logged where they differ.
  static void SetChecked(bool value);
  // The figures of the last frame: all none where nothing in it changed, and so it was not drawn.
  static FrameStats Stats();
};

}  // namespace engine
