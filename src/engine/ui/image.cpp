/*
 * Turns a picture, its fit and its fill amount into painter calls. Paint chooses sprite and
 * colour, then calls PaintShape for the shadow, the four outline copies and the face, from back to
 * front. PaintShape picks the way to draw. Parts are fractions of a rectangle, with (0, 0) at its
 * bottom left, and PartOf turns them into units.
 */
#include "engine/ui/image.h"

#include "engine/content/schema.h"
#include "engine/render/painter.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};

Rect PartOf(const Rect& rect, const Rect& part) {
  return {rect.min + rect.Size() * part.min, rect.min + rect.Size() * part.max};
}

Rect Centred(Vec2 centre, Vec2 size) { return {centre - size / 2, centre + size / 2}; }

void PaintTiles(Painter& painter, const Sprite& sprite, const Affine& transform, const Rect& rect, Vec2 tile,
                Color color) {
  // The count keeps its fraction, and the last column and row are cut to it: 250 units of 100-unit
  // tiles make 2.5, so the third column shows the left half of the picture, 50 units wide.
  const Vec2 count{rect.Size().x / tile.x, rect.Size().y / tile.y};
  for (int row = 0; row < CeilToInt(count.y); ++row) {
    for (int column = 0; column < CeilToInt(count.x); ++column) {
      const Vec2 cell{static_cast<float>(column), static_cast<float>(row)};
      const Rect part = kWhole.Intersection({{}, count - cell});
      const Vec2 corner = rect.min + cell * tile;
      painter.PicturePart(sprite, part, transform, {corner, corner + part.max * tile}, color);
    }
  }
}

// An eighth of a turn at a time, each a triangle from the centre to one edge.
void PaintSector(Painter& painter, const Sprite& sprite, const Affine& transform, const Rect& rect, float amount,
                 Color color) {
  // Pushes the ray out to the border of the unit square: 0 eighths gives (0.5, 1), the top middle,
  // and 1 gives (1, 1), the corner. Each eighth thus stays on one straight edge, which a triangle
  // can follow.
  const auto onEdge = [](float eighths) {
    const Vec2 ray = Vec2{0, 1}.Rotated(-45 * eighths);
    return kWhole.Center() + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y)));
  };
  // An amount of 0.3 is 2.4 eighths: two full triangles and one that stops at 2.4.
  for (float from = 0; from < amount * 8; ++from) {
    const Vec2 triangle[] = {kWhole.Center(), onEdge(std::min(from + 1, amount * 8)), onEdge(from)};
    painter.PicturePolygon(sprite, triangle, transform, rect, color);
  }
}

// A picture that is clear between spokes from its centre, each half of its turn's share wide and the first from its
// right edge clockwise, like the rays behind a prize, is painted as the spokes alone: blending what is clear costs a
// software renderer as much as the rest. Each spoke is a convex piece from the centre that reaches a little past it,
// for the pixels that filtering spreads.
void PaintSpokes(Painter& painter, const Sprite& sprite, const Affine& transform, const Rect& rect, int spokes,
                 Color color) {
  // Beyond this the picture is clear, and this far a coarser level of it spreads a spoke's edge.
  constexpr float kFaded = 0.496f;
  constexpr float kSpread = 8.0f / 1024;
  const float turn = 360.0f / static_cast<float>(spokes);
  const float gap = turn / 2;
  float reach = kFaded + kSpread;
  float aside = 0;
  // The straight outer end must stay kFaded + kSpread from the centre at its middle, so its
  // corners lie further out. The angle that widens a side by kSpread depends on that reach, and
  // the reach on the angle, hence two rounds.
  for (int i = 0; i < 2; ++i) {
    aside = std::asin(kSpread / reach) / Radians(1);
    reach = (kFaded + kSpread) / std::cos(Radians(turn / 4 + aside));
  }
  const Vec2 centre = kWhole.Center();
  const auto at = [&](float radius, float degrees) { return centre + Vec2{radius, 0}.Rotated(degrees); };
  // At this distance the middle of a gap is kSpread from the spokes on both sides. Neighbours
  // share that corner, so the widened pieces meet without overlapping: with 12 spokes, both the
  // first and the second have it at -22.5 degrees.
  const float valley = kSpread / std::sin(Radians(gap / 2));
  for (int spoke = 0; spoke < spokes; ++spoke) {
    const float from = -turn * static_cast<float>(spoke);
    const float to = from - turn / 2;
    const Vec2 piece[] = {centre, at(valley, from + gap / 2), at(reach, from + aside), at(reach, to - aside),
                          at(valley, to - gap / 2)};
    painter.PicturePolygon(sprite, piece, transform, rect, color);
  }
}

}  // namespace

ENGINE_COMPONENT(Image);
ENGINE_COMPONENT(RawImage);

void Image::Describe(Schema<Image>& schema) {
  schema.Optional("sprite", &Image::sprite)
      .Inherit<Graphic>()
      .Optional("greyedSprite", &Image::greyedSprite)
      .Optional("fit", &Image::fit)
      .Optional("fill", &Image::fill)
      .Optional("amount", &Image::SetFillAmount)
      .Optional("pixelScale", &Image::pixelScale)
      .Optional("keepMargins", &Image::keepMargins)
      .Optional("additive", &Image::additive)
      .Optional("spokes", &Image::spokes)
      .Optional("blocks", &Image::blocks);
}

void Image::OnLoaded() {
  // Tiles are sized by it, and PaintTiles divides by that size.
  if (pixelScale <= 0) throw Error("pixelScale must be above 0");
  // With neither a size nor stretched anchors, the object would have no extent to paint in.
  if (Owner().SizeDelta() == Vec2{} && Owner().Anchors().Size() == Vec2{}) UseNativeSize();
}

void Image::UseNativeSize() {
  if (sprite) Owner().SetSize(sprite->Size());
}

// An amount of 0.25 leaves 0 to 0.25 for Right and 0.75 to 1 for Left. Radial counts as whole
// here, since PaintSector applies the amount.
Rect Image::FilledPart() const {
  switch (fill) {
    case Fill::Right:
      return {{0, 0}, {amount, 1}};
    case Fill::Left:
      return {{1 - amount, 0}, {1, 1}};
    case Fill::Up:
      return {{0, 0}, {1, amount}};
    case Fill::Down:
      return {{0, 1 - amount}, {1, 1}};
    default:
      return kWhole;
  }
}

void Image::Paint(Painter& painter, const Appearance& appearance) const {
  const bool swapped = appearance.greyed && greyedSprite;
  const Sprite* picture = (swapped ? greyedSprite : sprite).OrNull();
  // A greyed sprite takes the place of the grey tone, so only the tint is applied to it.
  const Color face = swapped ? GetColor() * appearance.tint : FaceColor(appearance);
  // Under fades the shadow and outline with the face, so none of them would show.
  if (face.a <= 0) return;

  const Affine transform = Placement(appearance);
  const auto paintCopy = [&](Vec2 offset, Color color) {
    // The offset is in the object's own units, so it turns and scales with the object.
    PaintShape(painter, picture, transform * Affine{.origin = offset}, Under(face, color));
  };
  if (Shadow() != Vec2{}) paintCopy(Shadow(), ShadowColor());
  if (Outline() > 0) {
    for (const Vec2 corner : {Vec2{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) paintCopy(corner * Outline(), OutlineColor());
  }
  PaintShape(painter, picture, transform, face);
}

void Image::PaintShape(Painter& painter, const Sprite* picture, const Affine& transform, Color color) const {
  Rect rect = Owner().LocalRect();
  Rect part = FilledPart();
  if (rect.IsEmpty() || part.IsEmpty()) return;
  if (!picture) return painter.Fill(transform, PartOf(rect, part), color);

  const Vec2 native = picture->Size();
  const Vec2 stretch{rect.Size().x / native.x, rect.Size().y / native.y};
  if (fit == Fit::Tile) return PaintTiles(painter, *picture, transform, PartOf(rect, part), native * pixelScale, color);
  if (fit == Fit::Stretch && picture->IsSliced() && fill != Fill::Radial) {
    const bool sidesOnly = picture->Slice().top == 0 && picture->Slice().bottom == 0;
    return painter.Sliced(*picture, transform, PartOf(rect, part), color, sidesOnly ? stretch.y : pixelScale,
                          keepMargins);
  }
  // A 200x100 picture in a 300x300 rectangle could stretch by 1.5 and 3; the smaller factor gives
  // 300x150.
  if (fit == Fit::Contain) rect = Centred(rect.Center(), native * std::min(stretch.x, stretch.y));
  if (fill == Fill::Radial) return PaintSector(painter, *picture, transform, rect, amount, color);
  // Drawn small, a coarse level of the picture spreads its spokes too far.
  constexpr float kLeastSpokedPixels = 256 * 256;
  // The cross product is the transform's area scale: a 400x400 rectangle at scale 0.5 covers 40000
  // pixels, fewer than 65536, and is painted whole. PaintSpokes takes neither a part nor a blend,
  // hence the other conditions.
  if (spokes > 0 && fit == Fit::Stretch && part == kWhole && !additive &&
      std::abs(Cross(transform.xAxis, transform.yAxis)) * rect.Size().x * rect.Size().y >= kLeastSpokedPixels) {
    return PaintSpokes(painter, *picture, transform, rect, spokes, color);
  }

  // For the same 200x100 picture, Cover gives (1.5, 3) / 3 = (0.5, 1): the middle half of its
  // width is shown.
  const Rect shown = fit == Fit::Cover ? Centred(kWhole.Center(), stretch / std::max(stretch.x, stretch.y)) : kWhole;
  // The same part is cut from picture and rectangle, so a fill uncovers the picture instead of
  // squeezing it.
  painter.PicturePart(*picture, PartOf(shown, part), transform, PartOf(rect, part), color,
                      additive ? Blend::Additive : Blend::Alpha);
}

void RawImage::Describe(Schema<RawImage>& schema) {
  schema.Optional("sprite", &RawImage::sprite)
      .Optional("color", &RawImage::SetColor)
      .Optional("window", &RawImage::window);
}

void RawImage::Paint(Painter& painter, const Appearance& appearance) const {
  // A texture wins over a sprite; with neither, nothing is drawn.
  if (texture) {
    painter.Quad(texture.get(), window, Placement(appearance), Owner().LocalRect(), FaceColor(appearance));
  } else if (sprite) {
    painter.PicturePart(*sprite, window, Placement(appearance), Owner().LocalRect(), FaceColor(appearance));
  }
}

}  // namespace engine
