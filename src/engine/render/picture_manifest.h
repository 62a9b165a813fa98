#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/maths.h"

// What the baker writes and the game reads: a manifest with a line per picture, and the pages that it names.
namespace engine {

struct Margins {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const Margins&) const = default;
};

struct Span {
  float from = 0;
  float to = 0;

  bool IsEmpty() const { return from >= to; }
};

// An upright strip of a picture, in heights from 0 to 1: opaque below `solidTop`, empty outside `bottom`..`top` and in
// its `gaps`, lowest first, and all of one opaque colour, `plain`, below `plainTop`.
struct PictureColumn {
  float bottom = 0;
  float solidTop = 0;
  float top = 1;
  float plainTop = 0;
  Color plain{0, 0, 0, 0};
  std::array<Span, 2> gaps{};
};

struct BakedPicture {
  std::string path;
  std::string page;
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  Margins slice;
  float pixelsPerUnit = 100;
  bool repeatX = false;
  bool repeatY = false;
  bool opaque = false;
  Rect kept{{0, 0}, {1, 1}};           // what trimming left of the picture
  Rect uv{{0, 0}, {1, 1}};             // where that lies on the page
  std::vector<PictureColumn> columns;  // only for pictures that repeat sideways
  // A nine-slice picture whose middle is all one opaque colour has it here, to be painted as plain colour, which
  // costs a software renderer a tenth of a picture. Otherwise its alpha is 0.
  Color centre{0, 0, 0, 0};
  // Where a picture that is not all opaque is, well inside its edges, in shares of it, y up: that part may be painted
  // unblended. Empty for none.
  Rect solid{{0, 0}, {0, 0}};
  // How much of each corner of what trimming left is empty, cut at 45 degrees: bottom left, bottom right, top right,
  // top left, each as the cut's length along x in shares of the picture's width.
  std::array<float, 4> corners{};
  // A large empty part, well inside the picture's edges, in shares of it, y up: it need not be painted. Empty for none.
  Rect hole{{0, 0}, {0, 0}};
  // A picture that repeats both ways may be mostly one opaque colour, `plain`: then it is that colour outside its
  // `details`, in shares of it, and as far around them as filtering reaches. Otherwise the colour's alpha is 0.
  Color plain{0, 0, 0, 0};
  std::vector<Rect> details;
  // A few large parts where every pixel is opaque, in shares of it, y up: what they cover does not show.
  std::vector<Rect> opaqueParts;
};

// A page file is this, then one zstd frame with each level's premultiplied RGBA rows, bottom first.
struct PageHeader {
  int32_t width = 0;
  int32_t height = 0;
  int32_t levels = 0;
};

constexpr const char* kPictureFolder = "pictures";
constexpr const char* kPictureManifest = "manifest.txt";

namespace detail {

template <class Picture, class Visit>
void VisitNumbers(Picture& p, Visit visit) {
  visit(p.size.x, p.size.y, p.pivot.x, p.pivot.y, p.slice.left, p.slice.top, p.slice.right, p.slice.bottom,
        p.pixelsPerUnit, p.repeatX, p.repeatY, p.opaque, p.kept.min.x, p.kept.min.y, p.kept.max.x, p.kept.max.y,
        p.uv.min.x, p.uv.min.y, p.uv.max.x, p.uv.max.y, p.centre.r, p.centre.g, p.centre.b, p.centre.a, p.solid.min.x,
        p.solid.min.y, p.solid.max.x, p.solid.max.y, p.corners[0], p.corners[1], p.corners[2], p.corners[3],
        p.hole.min.x, p.hole.min.y, p.hole.max.x, p.hole.max.y, p.plain.r, p.plain.g, p.plain.b, p.plain.a);
}

}  // namespace detail

inline std::ostream& operator<<(std::ostream& out, const BakedPicture& picture) {
  out.precision(8);
  out << picture.path << '\t' << picture.page;
  detail::VisitNumbers(picture, [&](auto... numbers) { ((out << ' ' << numbers), ...); });
  out << ' ' << picture.columns.size();
  for (const auto& column : picture.columns) {
    out << ' ' << column.bottom << ' ' << column.solidTop << ' ' << column.top << ' ' << column.plainTop << ' '
        << column.plain.r << ' ' << column.plain.g << ' ' << column.plain.b;
    for (const Span& gap : column.gaps) out << ' ' << gap.from << ' ' << gap.to;
  }
  for (const std::vector<Rect>* rects : {&picture.details, &picture.opaqueParts}) {
    out << ' ' << rects->size();
    for (const Rect& rect : *rects) {
      out << ' ' << rect.min.x << ' ' << rect.min.y << ' ' << rect.max.x << ' ' << rect.max.y;
    }
  }
  return out << '\n';
}

inline std::istream& operator>>(std::istream& in, BakedPicture& picture) {
  std::getline(in >> std::ws, picture.path, '\t') >> picture.page;
  detail::VisitNumbers(picture, [&](auto&... numbers) { (in >> ... >> numbers); });
  uint16_t count = 0;
  in >> count;
  picture.columns.resize(count);
  for (auto& column : picture.columns) {
    in >> column.bottom >> column.solidTop >> column.top >> column.plainTop >> column.plain.r >> column.plain.g >>
        column.plain.b;
    for (Span& gap : column.gaps) in >> gap.from >> gap.to;
    column.plain.a = column.plainTop > 0 ? 1 : 0;
  }
  for (std::vector<Rect>* rects : {&picture.details, &picture.opaqueParts}) {
    in >> count;
    rects->resize(count);
    for (Rect& rect : *rects) in >> rect.min.x >> rect.min.y >> rect.max.x >> rect.max.y;
  }
  return in;
}

}  // namespace engine
