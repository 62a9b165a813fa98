/*
 * Arranges child objects in lines or grids and can fit the parent to them. Settle compares the
 * children and the rectangle with what it last saw; on a difference it gathers the cells and calls
 * the subclass's Arrange. Arrange measures the content, has MakeRoom resize the parent and return
 * the content's area, and places the children there. The y axis points up, so rows of a grid and
 * items of a column count down from the top.
 */
#include "engine/ui/layout.h"

#include "engine/content/schema.h"

namespace engine {
namespace {

bool TakesPart(const Object& child) { return child.IsActive() && !child.IsDoomed(); }

float Gaps(int count) { return static_cast<float>(std::max(count - 1, 0)); }

}  // namespace

ENGINE_COMPONENT(Row);
ENGINE_COMPONENT(Column);
ENGINE_COMPONENT(Grid);
ENGINE_COMPONENT(LayoutItem);

void Layout::Describe(Schema<Layout>& schema) {
  schema.Optional("spacing", &Layout::spacing)
      .Optional("padding", &Layout::SetPadding)
      .Optional("align", &Layout::align)
      .Optional("fit", &Layout::fit)
      .Optional("squeeze", &Layout::squeeze);
}

void Layout::SetPadding(const Node& sides) {
  if (sides.IsText() || sides.Items().size() == 2) {
    paddingLow = paddingHigh = sides.As<Vec2>();
    return;
  }
  // The sides [10, 20, 30, 40] become low (10, 40) and high (30, 20), matching a rectangle's min
  // and max.
  const auto [left, top, right, bottom] = sides.As<std::array<float, 4>>();
  paddingLow = {left, bottom};
  paddingHigh = {right, top};
}

void Layout::Rebuild() {
  // An empty seenRect never equals a rectangle, so Settle arranges even when no child has changed.
  seenRect.reset();
  Settle();
  SettleTree(Owner());
}

bool Layout::IsAsLastSeen() const {
  auto seen = seenChildren.begin();
  for (const auto& child : Owner().AllChildren()) {
    if (!TakesPart(*child)) continue;
    // Order counts too: two children that swap places differ from the noted sequence.
    if (seen == seenChildren.end() || seen->object != child.get() || seen->sizeDelta != child->SizeDelta())
      return false;
    ++seen;
  }
  return seen == seenChildren.end() && seenRect == Owner().LocalRect();
}

bool Layout::Settle() {
  if (IsAsLastSeen()) return false;
  // Noted beforehand, so that whatever arranging resizes brings another round.
  seenRect = Owner().LocalRect();
  seenChildren.clear();
  std::vector<Cell> cells;
  for (const auto& child : Owner().AllChildren()) {
    if (!TakesPart(*child)) continue;
    seenChildren.push_back({child.get(), child->SizeDelta()});
    const Ref<LayoutItem> item = child->Get<LayoutItem>();
    // An ignored child gets no cell, but it was noted above, so a change in its size still causes
    // a new round.
    if (!item || !item->ignore) cells.push_back({child.get(), item ? item->grow : 0});
  }
  Arrange(cells);
  return true;
}

Rect Layout::Room() const {
  const Rect rect = Owner().LocalRect();
  return {rect.min + paddingLow, rect.max - paddingHigh};
}

Rect Layout::MakeRoom(Vec2 content) {
  const Vec2 wanted = content + paddingLow + paddingHigh;
  // The part of the size that comes from stretched anchors. If they give 300 and 250 is wanted,
  // the delta becomes -50.
  const Vec2 span = Owner().Size() - Owner().SizeDelta();
  Vec2 delta = Owner().SizeDelta();
  if (fit == Fit::Width || fit == Fit::Both) delta.x = wanted.x - (Owner().Anchors().Size().x == 0 ? 0 : span.x);
  if (fit == Fit::Height || fit == Fit::Both) delta.y = wanted.y - (Owner().Anchors().Size().y == 0 ? 0 : span.y);
  Owner().SetSizeDelta(delta);
  // Content that wants 400 in a width of 300 scales the object to 0.75. Clamp01 keeps it from
  // being enlarged.
  if (squeeze) Owner().SetScale(wanted.x > 0 ? Clamp01(Owner().Size().x / wanted.x) : 1);

  // Room is read only now, after the size delta has changed it.
  const Vec2 corner = Room().min + (Room().Size() - content) * Fractions(align);
  return {corner, corner + content};
}

void LineLayout::Describe(Schema<LineLayout>& schema) {
  schema.Inherit<Layout>().Optional("stretch", &LineLayout::stretch).Optional("expand", &LineLayout::expand);
}

void LineLayout::Resize(std::span<const Cell> cells) const {
  const auto share = [&](const Cell& cell) { return cell.grow > 0 || !expand ? cell.grow : 1; };
  // With a room of 500, spacing 10, one fixed child of 100 and two that grow by 1 and 3, 500 - 20
  // - 100 = 380 is left, shared as 95 and 285.
  float left = Room().Size().*along - spacing.*along * Gaps(Count(cells));
  float shares = 0;
  for (const Cell& cell : cells) {
    shares += share(cell);
    if (share(cell) <= 0) left -= cell.object->Size().*along;
  }
  for (const Cell& cell : cells) {
    Vec2 delta = cell.object->SizeDelta();
    // This cell's own share is above 0, so the sum cannot be 0. When the fixed children overfill
    // the line, growing ones get no length.
    if (share(cell) > 0) delta.*along = std::max(left, 0.0f) * share(cell) / shares;
    if (stretch && !Spans(*cell.object)) delta.*across = Room().Size().*across;
    cell.object->SetSizeDelta(delta);
  }
}

void LineLayout::Arrange(std::span<const Cell> cells) {
  // Has to come first, since the content is measured from the sizes it sets.
  Resize(cells);
  Vec2 content;
  content.*along = spacing.*along * Gaps(Count(cells));
  for (const Cell& cell : cells) {
    content.*along += cell.object->Size().*along;
    // A child that spans the line takes its thickness from the parent, so it must not help decide
    // it.
    if (!Spans(*cell.object)) content.*across = std::max(content.*across, cell.object->Size().*across);
  }

  const Rect area = MakeRoom(content);
  float used = 0;
  for (const Cell& cell : cells) {
    Object& child = *cell.object;
    const Vec2 size = child.Size();
    Vec2 corner = area.min + (content - size) * Fractions(align);
    // A column with its top at 300, spacing 10 and children 50 and 80 high puts their bottoms at
    // 250 and 300 - 60 - 80 = 160.
    corner.*along = along == &Vec2::x ? area.min.x + used : area.max.y - used - size.y;
    Vec2 position = PositionFor(child, corner);
    if (Spans(child)) position.*across = child.LocalPosition().*across;
    child.SetLocalPosition(position);
    used += size.*along + spacing.*along;
  }
}

void Grid::Describe(Schema<Grid>& schema) {
  schema.Optional("columns", &Grid::columns).Optional("cell", &Grid::cellSize).Inherit<Layout>();
}

void Grid::Arrange(std::span<const Cell> cells) {
  if (cells.empty()) {
    // Even without children, a fitted object has to shrink to its padding.
    MakeRoom({});
    return;
  }
  const Vec2 size = cellSize.value_or(cells.front().object->Size());
  const Vec2 pitch = size + spacing;
  // The last column needs no spacing after it, so one is added to the width: 320 units with cells
  // of 100 and spacing 10 give 330 / 110 = 3. The small addition keeps a rounding error from
  // losing a column.
  const int wanted = columns > 0 ? columns : FloorToInt((Room().Size().x + spacing.x) / pitch.x + 0.001f);
  const int across = Clamp(wanted, 1, Count(cells));
  const auto steps = [&](int x, int y) { return pitch * Vec2{static_cast<float>(x), static_cast<float>(y)}; };

  // The row count is rounded up: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows. The spacing after
  // the last column and row is taken off.
  const Rect area = MakeRoom(steps(across, (Count(cells) + across - 1) / across) - spacing);
  for (int i = 0; i < Count(cells); ++i) {
    Object& child = *cells[i].object;
    if (cellSize) child.SetSize(size);
    const Vec2 corner = Vec2{area.min.x, area.max.y - size.y} + steps(i % across, -(i / across));
    child.SetLocalPosition(PositionFor(child, corner));
  }
}

// Only lines use grow; a grid's Arrange does not read it, while ignore works for both through
// Settle.
void LayoutItem::Describe(Schema<LayoutItem>& schema) {
  schema.Optional("grow", &LayoutItem::grow).Optional("ignore", &LayoutItem::ignore);
}

}  // namespace engine
