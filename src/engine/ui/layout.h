#pragma once

#include "engine/ui/alignment.h"
#include "engine/ui/widget.h"

namespace engine {

class Node;

// Places the object's active children, again whenever they or their sizes change.
class Layout : public Widget {
 public:
  // The axes along which the object takes the size of its content.
  enum class Fit { None, Width, Height, Both };

  static void Describe(Schema<Layout>& schema);

  // Lays out this branch now, instead of before the frame is drawn.
  void Rebuild();

  void Adjust(Appearance& appearance) const override { appearance.hasCells = true; }
  bool Settle() override;

 protected:
  struct Cell {
    Object* object;
    float grow;
  };

  virtual void Arrange(std::span<const Cell> cells) = 0;
  // The object's rectangle less the padding.
  Rect Room() const;
  // Fits or squeezes the object to content of this size, and returns where that content goes.
  Rect MakeRoom(Vec2 content);
  // The local position that puts the bottom left of `object` at `corner`.
  static Vec2 PositionFor(const Object& object, Vec2 corner) { return corner + object.Size() * object.Pivot(); }

  Vec2 spacing;
  Alignment align = Alignment::Center;

 private:
  struct Seen {
    Ref<Object> object;
    Vec2 sizeDelta;
  };

  void OnEnable() override { SettleEveryFrame(true); }
  void OnDisable() override { SettleEveryFrame(false); }

  // One number, [x, y] or [left, top, right, bottom].
  void SetPadding(const Node& sides);
  bool IsAsLastSeen() const;

  Vec2 paddingLow;
  Vec2 paddingHigh;
  Fit fit = Fit::None;
  bool squeeze = false;
  std::optional<Rect> seenRect;
  std::vector<Seen> seenChildren;
};

// Children in a line. One whose anchors stretch across the line keeps that placement.
class LineLayout : public Layout {
 public:
  static void Describe(Schema<LineLayout>& schema);

 protected:
  using Axis = float Vec2::*;

  LineLayout(Axis along, Axis across) : along(along), across(across) {}

 private:
  void Arrange(std::span<const Cell> cells) override;
  void Resize(std::span<const Cell> cells) const;
  bool Spans(const Object& child) const { return child.Anchors().Size().*across != 0; }

  Axis along;
  Axis across;
  bool stretch = false;  // children take the line's thickness
  bool expand = false;   // children share the line's length equally
};

class Row : public LineLayout {
 public:
  Row() : LineLayout(&Vec2::x, &Vec2::y) {}
};

class Column : public LineLayout {
 public:
  Column() : LineLayout(&Vec2::y, &Vec2::x) {}
};

// Equal cells, filled from the top left in rows.
class Grid : public Layout {
 public:
  static void Describe(Schema<Grid>& schema);

 private:
  void Arrange(std::span<const Cell> cells) override;

  std::optional<Vec2> cellSize;  // the first child's without one
  int columns = 0;               // 0: as many as fit
};

// How the parent's layout treats this object.
class LayoutItem : public Component {
 public:
  static void Describe(Schema<LayoutItem>& schema);

 private:
  friend class Layout;

  float grow = 0;  // its share of the length that a line has left
  bool ignore = false;
};

}  // namespace engine
