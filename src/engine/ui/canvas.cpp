/*
 * Keeps a list of the enabled canvases and fits an outermost canvas to the screen. A canvas
 * remembers the screen size it last handled, so Settle does its work only when that size differs;
 * the setters clear the memory to force a new fit.
 */
#include "engine/ui/canvas.h"

#include "engine/content/schema.h"
#include "engine/input/screen.h"

namespace engine {
namespace {

std::vector<Canvas*> enabledCanvases;

float ScaleToFit(Vec2 reference) { return std::min(Screen::Width() / reference.x, Screen::Height() / reference.y); }

}  // namespace

ENGINE_COMPONENT(Canvas);

void Canvas::Describe(Schema<Canvas>& schema) {
  schema.Optional("order", &Canvas::sortingOrder)
      .Optional("reference", &Canvas::reference)
      .Optional("fitsWidth", &Canvas::fitsWidth);
}

std::vector<Canvas*> Canvas::Running() {
  std::vector<Canvas*> sorted = enabledCanvases;
  // Sorts a copy, so that the shared list stays in enabling order, which settles ties here.
  std::ranges::stable_sort(sorted, {}, &Canvas::sortingOrder);
  return sorted;
}

float Canvas::UsualScale() { return ScaleToFit(kReference); }

void Canvas::SetReferenceResolution(Vec2 resolution) {
  reference = resolution;
  fittedScreen = {};
  Settle();
}

void Canvas::SetFitsWidth(bool value) {
  fitsWidth = value;
  SetReferenceResolution(reference);
}

bool Canvas::Settle() {
  if (std::exchange(fittedScreen, Screen::Size()) == Screen::Size()) return false;
  Object& object = Owner();
  if (object.Parent() && object.Parent()->GetInParents<Canvas>()) return false;
  // On a 2560x1080 screen the usual reference gives min(1.33, 1) = 1, so the canvas becomes
  // 2560x1080 units.
  const float scale = fitsWidth ? Screen::Width() / reference.x : ScaleToFit(reference);
  object.SetScale(scale);
  object.SetSize(Screen::Size() / scale);
  object.SetPosition(Screen::Size() * object.Pivot());
  return true;
}

void Canvas::OnEnable() {
  enabledCanvases.push_back(this);
  SettleEveryFrame(true);
}

void Canvas::OnDisable() {
  std::erase(enabledCanvases, this);
  SettleEveryFrame(false);
}

}  // namespace engine
