/*
 * Keeps the list of enabled drawables, each remembering its own place so that it leaves without a
 * search, and tests whether bounds reach the target.
 */
#include "engine/render/drawable.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

std::vector<Drawable*> listed;

}  // namespace

void Drawable::Describe(Schema<Drawable>& schema) {
  schema.Optional("order", &Drawable::order).Optional("color", &Drawable::color);
}

std::span<Drawable* const> Drawable::Enabled() { return listed; }

void Drawable::OnEnable() {
  if (slot >= 0) return;
  slot = Count(listed);
  listed.push_back(this);
}

void Drawable::Unlist() {
  if (slot < 0) return;
  // The last entry fills the gap, so the list does not stay in the order of enabling.
  listed[slot] = listed.back();
  listed[slot]->slot = slot;
  listed.pop_back();
  slot = -1;
}

Affine Drawable::ToPixels(const View& view) const { return view.toPixels * Owner().WorldTransform(); }

bool Drawable::Shows(const View& view, const Rect& bounds) const {
  const Affine transform = ToPixels(view);
  const Vec2 across = transform.xAxis * (bounds.Size().x / 2);
  const Vec2 up = transform.yAxis * (bounds.Size().y / 2);
  // Half the size of the upright box around the turned bounds: growing the target by it lets the
  // centre alone decide.
  const Vec2 reach{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)};
  return Rect{{}, view.size}.Grown(reach).Contains(transform.Point(bounds.Center()));
}

}  // namespace engine
