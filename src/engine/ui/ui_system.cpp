/*
 * Ties the interface to the engine's frame: widgets settle before input is read and again at
 * layout, and an overlay paints them.
 */
#include "engine/render/graphics.h"
#include "engine/scene/system.h"
#include "engine/ui/pointers.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

class UiSystem : public System {
 public:
  UiSystem() {
    // A capture may come between frames, after something changed.
    Graphics::SetOverlay(
        [](Painter& painter) {
          Widget::SettleAll();
          Ui::Paint(painter);
        },
        [] { return Ui::IsStill(); });
  }
  ~UiSystem() override { Graphics::SetOverlay({}); }

  void HandleInput() override {
    Widget::SettleIfAnyNew();
    pointers.Update();
    // A press can enable new widgets, which would otherwise keep unsettled sizes until Layout.
    Widget::SettleIfAnyNew();
  }
  void Layout() override { Widget::SettleAll(); }

 private:
  Pointers pointers;
};

ENGINE_SYSTEM(UiSystem, Ui);

}  // namespace
}  // namespace engine
