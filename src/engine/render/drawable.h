#pragma once

#include <algorithm>
#include <span>

#include "engine/core/color.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;

// Something that cameras draw while it is enabled: low orders first, then far before near, then older before newer.
class Drawable : public Component {
 public:
  static void Describe(Schema<Drawable>& schema);
  ~Drawable() override { Unlist(); }

  // Whether every one enabled draws nothing, as it stands: cameras then paint only their backgrounds.
  static bool NoneDraws() {
    return std::ranges::all_of(Enabled(), [](const Drawable* drawable) { return drawable->DrawsNothing(); });
  }

  int Order() const { return order; }
  void SetOrder(int value) { order = value; }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Unlist(); }

  // From its own units to the target's pixels.
  Affine ToPixels(const View& view) const;
  // Whether anything of `bounds`, in its own units, is on the target.
  bool Shows(const View& view, const Rect& bounds) const;

  int order = 0;
  Color color;

 private:
  friend class Camera;

  static std::span<Drawable* const> Enabled();

  virtual bool IsInView(const View&) const { return true; }
  // Sure to draw nothing as it stands, whatever the view.
  virtual bool DrawsNothing() const { return false; }
  // Called from front to back before any drawing, to learn what is hidden and to add what this one hides.
  virtual void Cover(const View&, Skyline&) {}
  // Called after `Cover` and before anything is drawn: plain colour that what is farther never paints over, so that
  // every drawable's share of it goes into one batch.
  virtual void DrawFirst(Painter&, const View&) {}
  virtual void Draw(Painter& painter, const View& view) = 0;

  void Unlist();

  int slot = -1;
  uint64_t age = ++lastAge;
  static inline uint64_t lastAge = 0;
};

}  // namespace engine
