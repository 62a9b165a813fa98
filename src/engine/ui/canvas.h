#pragma once

#include "engine/ui/widget.h"

namespace engine {

// The top of a tree of widgets. It covers the screen, scaled so that the reference resolution just fits: a wide
// screen has more width, a narrow one more height. Inside another canvas it only gives its branch a sorting order.
class Canvas : public Widget {
 public:
  static constexpr Vec2 kReference{1920, 1080};

  static void Describe(Schema<Canvas>& schema);

  // Back to front; of equal orders, the one enabled later is in front.
  static std::vector<Canvas*> Running();
  // Screen pixels per unit of a canvas with the usual reference.
  static float UsualScale();

  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }
  Vec2 ReferenceResolution() const { return reference; }
  void SetReferenceResolution(Vec2 resolution);
  // Lets the reference's width alone decide the scale.
  void SetFitsWidth(bool value);
  // Screen pixels per unit.
  float ScaleFactor() const { return Owner().WorldScale().x; }

  bool Settle() override;

 private:
  void OnPrepare() override { Settle(); }
  void OnEnable() override;
  void OnDisable() override;

  int sortingOrder = 0;
  Vec2 reference = kReference;
  bool fitsWidth = false;
  Vec2 fittedScreen;
};

}  // namespace engine
