#pragma once

#include "engine/ui/widget.h"

// Widgets that draw nothing and act on their whole branch.
namespace engine {

class Group : public Widget {
 public:
  static void Describe(Schema<Group>& schema);

  float Alpha() const { return tint.a; }
  void SetAlpha(float alpha) { Change(tint.a, Clamp01(alpha)); }
  // Multiplies every colour; leaves the alpha alone.
  void SetTint(Color color) { Change(tint, color.WithAlpha(tint.a)); }
  // Off, the branch's controls still stop pointers but do not answer.
  void SetInteractable(bool value) { Change(interactable, value); }
  // Off, pointers pass through the branch.
  void SetBlocks(bool value) { Change(blocks, value); }

  void Adjust(Appearance& appearance) const override;

 private:
  Color tint;
  bool interactable = true;
  bool blocks = true;
};

// Confines drawing and pointers to the object's upright rectangle.
class Mask : public Widget {
 public:
  void Adjust(Appearance& appearance) const override {
    appearance.clip = appearance.clip.Intersection(Owner().WorldRect());
  }
};

}  // namespace engine
