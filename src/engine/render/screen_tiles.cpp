#include "engine/render/screen_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15 + (hash << 6) + (hash >> 2);
  return hash;
}

template <typename T>
uint64_t MixBytes(uint64_t hash, const T& value) {
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  std::array<uint32_t, sizeof(T) / sizeof(uint32_t)> words{};
  std::memcpy(words.data(), &value, sizeof(T));
  for (const uint32_t word : words) hash = Mix(hash, word);
  return hash;
}

// All that a corner hands the card, its place, its picture's place and its colour, in one word: three products that
// do not wait on each other, where mixing its five words in a row waited on each.
uint64_t CornerPrint(const Batch::Corner& corner) {
  static_assert(sizeof corner.position == 8 && sizeof corner.uv == 8 && sizeof corner.color == 4);
  uint64_t position = 0, uv = 0;
  uint32_t color = 0;
  std::memcpy(&position, &corner.position, sizeof position);
  std::memcpy(&uv, &corner.uv, sizeof uv);
  std::memcpy(&color, corner.color.data(), sizeof color);
  return (position * 0x9E3779B97F4A7C15ULL) ^ (uv * 0xC2B2AE3D27D4EB4FULL) ^ (uint64_t{color} * 0x165667B19E3779F9ULL);
}

// A software renderer clips a draw call as a whole once any of its corners lies outside the target, and that rounds
// all its shapes a little otherwise. So the corners at the edges, to a pixel either side, count in all that the batch
// paints, and those farther out only as being there.
uint64_t Reach(const Batch& batch, Vec2 size) {
  uint64_t hash = 0;
  bool beyond = false;
  for (const Batch::Corner& corner : batch.corners) {
    const Vec2 point = corner.position;
    const float inside = std::min({point.x, size.x - point.x, point.y, size.y - point.y});
    if (inside >= 1) continue;
    if (inside < -1) {
      beyond = true;
    } else {
      hash = MixBytes(hash, point);
    }
  }
  return Mix(hash, beyond);
}

// The upright rectangle that the two triangles from `i` on make, if they do.
std::optional<Rect> UprightRectangle(const Batch& batch, size_t i) {
  if (i + 5 >= batch.indices.size()) return {};
  Rect bounds{batch.corners[batch.indices[i]].position, batch.corners[batch.indices[i]].position};
  for (size_t k = i; k < i + 6; ++k) bounds = bounds.Including(batch.corners[batch.indices[k]].position);
  // Each of the six corners sits on a corner of the bounds, and the two triangles are the halves of it.
  int corners = 0;
  for (size_t k = i; k < i + 6; ++k) {
    const Vec2 point = batch.corners[batch.indices[k]].position;
    if ((point.x != bounds.min.x && point.x != bounds.max.x) || (point.y != bounds.min.y && point.y != bounds.max.y)) {
      return {};
    }
    corners |= 1 << ((point.x == bounds.max.x ? 1 : 0) + (point.y == bounds.max.y ? 2 : 0));
  }
  const auto area = [&](size_t first) {
    const Vec2 a = batch.corners[batch.indices[first]].position;
    return std::abs(Cross(batch.corners[batch.indices[first + 1]].position - a,
                          batch.corners[batch.indices[first + 2]].position - a));
  };
  const float whole = bounds.Size().x * bounds.Size().y;
  if (corners != 0b1111 || !(whole > 0) || area(i) != whole || area(i + 3) != whole) return {};
  return bounds;
}

// How far inside its opaque parts a batch's picture may show what lies around them, in pixels: at the coarsest level
// that it is drawn from, each texel spans 2^level of the finest, and filtering takes in those within 1.5 texels.
Vec2 FilterReach(const Batch& batch) {
  if (!batch.texture) return {};
  const float texels = 1.5f * static_cast<float>(1 << batch.texture->CoarsestLevel(batch.uvPerPixel)) + 1;
  const Vec2 perPixel = batch.uvPerPixel.min * batch.texture->Texels();
  constexpr float kLeast = 1e-6f;
  return {texels / std::max(perPixel.x, kLeast), texels / std::max(perPixel.y, kLeast)};
}

float Area(const Rect& rect) { return rect.Size().x * rect.Size().y; }
uint64_t VersionOf(const Batch& batch) { return batch.texture ? batch.texture->Version() : 0; }
Rect Union(const Rect& a, const Rect& b) { return a.Including(b.min).Including(b.max); }

// Pieces must not overlap, or what lies in both would be painted twice: `piece` takes in every one that it overlaps,
// and every one that it then overlaps.
void Add(std::vector<Rect>& parts, Rect piece) {
  for (bool grew = true; grew;) {
    grew = false;
    for (auto part = parts.begin(); part != parts.end();) {
      if (!piece.Intersection(*part).IsEmpty()) {
        piece = Union(piece, *part);
        part = parts.erase(part);
        grew = true;
      } else {
        ++part;
      }
    }
  }
  parts.push_back(piece);
}

// Joins two pieces at a time until few are left: of the few pairs whose union wastes the least, the one whose union,
// with every piece that it then takes in, wastes the least. Judged by the two alone, pieces on either side of a panel
// could be joined across it, and take in all around it.
void Join(std::vector<Rect>& parts) {
  constexpr size_t kPairsWeighed = 6;
  struct Pair {
    float waste;
    size_t a, b;
  };
  std::vector<Pair> pairs;
  std::vector<char> taken;
  while (parts.size() > ScreenTiles::kMostParts) {
    pairs.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        pairs.push_back({Area(Union(parts[i], parts[j])) - Area(parts[i]) - Area(parts[j]), i, j});
      }
    }
    const size_t weighed = std::min(kPairsWeighed, pairs.size());
    std::ranges::partial_sort(pairs, pairs.begin() + static_cast<ptrdiff_t>(weighed), {}, &Pair::waste);
    Pair best{std::numeric_limits<float>::max(), 0, 1};
    for (const auto& [ignored, a, b] : std::span(pairs).first(weighed)) {
      Rect joined = Union(parts[a], parts[b]);
      float within = Area(parts[a]) + Area(parts[b]);
      taken.assign(parts.size(), 0);
      taken[a] = taken[b] = 1;
      for (bool grew = true; grew;) {
        grew = false;
        for (size_t k = 0; k < parts.size(); ++k) {
          if (taken[k] || joined.Intersection(parts[k]).IsEmpty()) continue;
          joined = Union(joined, parts[k]);
          within += Area(parts[k]);
          taken[k] = 1;
          grew = true;
        }
      }
      if (Area(joined) - within < best.waste) best = {Area(joined) - within, a, b};
    }
    const Rect joined = Union(parts[best.a], parts[best.b]);
    parts.erase(parts.begin() + static_cast<ptrdiff_t>(best.b));
    parts.erase(parts.begin() + static_cast<ptrdiff_t>(best.a));
    Add(parts, joined);
  }
}

}  // namespace

ScreenTiles::Change ScreenTiles::Update(Vec2 newSize, Color clear, std::span<const Batch> batches, int age, size_t kept,
                                        int64_t frame, std::span<const uint8_t> changed) {
  const int newColumns = (RoundToInt(newSize.x) + kSide - 1) / kSide;
  const int newRows = (RoundToInt(newSize.y) + kSide - 1) / kSide;
  if (newSize != size) Forget();
  columns = newColumns;
  rows = newRows;
  size = newSize;

  const size_t snapped = snapshot.batches.size();
  bool resumes =
      snapshot.frame + 1 == frame && snapped > 0 && snapped <= kept && snapshot.size == size && snapshot.clear == clear;
  for (size_t i = 0; resumes && i < snapped; ++i) resumes = snapshot.versions[i] == VersionOf(batches[i]);
  if (resumes) {
    current.squares = snapshot.squares;
    current.batches = snapshot.batches;
  } else {
    current.squares.assign(static_cast<size_t>(columns) * rows, MixBytes(0, clear));
    current.batches.clear();
    snapshot.batches.clear();
  }
  snapshot.frame = frame;
  snapshot.size = size;
  snapshot.clear = clear;
  // What the batches of the last frame painted holds for this one.
  if (rememberedFrame + 1 != frame || rememberedSize != size) changed = {};
  Fingerprint(batches, resumes ? snapped : 0, kept, changed);
  rememberedFrame = frame;
  rememberedSize = size;
  if (checked && (resumes || !changed.empty())) {
    const Frame resumed = current;
    current.squares.assign(static_cast<size_t>(columns) * rows, MixBytes(0, clear));
    current.batches.clear();
    Fingerprint(batches, 0, 0, std::nullopt);
    const auto alike = [](const Painted& a, const Painted& b) { return a.print == b.print && a.bounds == b.bounds; };
    if (resumed.squares != current.squares || !std::ranges::equal(resumed.batches, current.batches, alike)) {
      Log::Error("the squares fingerprinted on from the last frame's differ from those fingerprinted afresh");
    }
  }

  Change change;
  static const std::vector<uint64_t> kNone;
  const bool known = age >= 1 && age <= static_cast<int>(shown.size());
  change.whole = Differences(shown.empty() ? kNone : shown.front().squares, current.squares);
  change.sinceShown = age == 1 ? change.whole : Differences(known ? shown[age - 1].squares : kNone, current.squares);
  held.clear();
  if (known) held = shown[age - 1].batches;
  latest = current.batches;
  // A frame that changes nothing is not shown, and so takes no turn among the buffers.
  if (!change.whole.empty()) {
    if (shown.size() == kOldestShown) shown.pop_back();
    shown.insert(shown.begin(), std::move(current));
  }
  return change;
}

void ScreenTiles::Fingerprint(std::span<const Batch> batches, size_t first, size_t kept,
                              std::optional<std::span<const uint8_t>> changed) {
  std::vector<uint64_t>& squares = current.squares;
  if (changed) remembered.resize(std::max(remembered.size(), batches.size()));
  for (size_t index = first; index <= batches.size(); ++index) {
    // What the batches kept from the last frame paint is kept for the next, where they are kept again.
    if (index == kept && kept > 0 && index != snapshot.batches.size()) {
      snapshot.squares = squares;
      snapshot.batches = current.batches;
      snapshot.versions.clear();
      for (const Batch& batch : batches.first(kept)) snapshot.versions.push_back(VersionOf(batch));
    }
    if (index == batches.size()) break;
    const Batch& batch = batches[index];
    // The level of a page that a batch reads depends on all its shapes, so each of them counts in every square.
    uint64_t state = Mix(Mix(reinterpret_cast<uintptr_t>(batch.texture), batch.texture ? batch.texture->Version() : 0),
                         batch.blended);
    // Scales count only by the levels that they have the page drawn from, so that a shape growing or shrinking
    // within them changes only the squares that it paints.
    const Texture::Binding binding = batch.texture ? batch.texture->BindingFor(batch.uvPerPixel) : Texture::Binding{};
    state = Mix(Mix(Mix(MixBytes(state, batch.clip), binding.level), binding.mixed), Reach(batch, size));
    Remembered& entry = changed ? remembered[index] : fresh;
    const bool same = changed && index < changed->size() && !(*changed)[index] && entry.state == state;
    if (!same) Look(batch, state, entry);
    current.batches.push_back(entry.painted);
    for (const Reached& reached : entry.squares) {
      uint64_t& square = squares[reached.square];
      square = reached.covers ? reached.print : Mix(square, reached.print);
    }
  }
  if (changed) remembered.resize(batches.size());
}

void ScreenTiles::Look(const Batch& batch, uint64_t state, Remembered& into) {
  const Rect screen{{}, size};
  const Rect clip = batch.clip.Intersection(screen);
  into.state = state;
  into.painted = {state, batch.footprint.front()};
  for (const Rect& piece : batch.footprint) into.painted.bounds = Union(into.painted.bounds, piece);
  into.painted.bounds = into.painted.bounds.Grown({1, 1}).Intersection(clip);
  into.squares.clear();
  slots.resize(static_cast<size_t>(columns) * rows, -1);
  const auto reach = [&](size_t square) -> Reached& {
    int32_t& slot = slots[square];
    if (slot < 0) {
      slot = static_cast<int32_t>(into.squares.size());
      into.squares.push_back({.square = static_cast<uint32_t>(square)});
    }
    return into.squares[static_cast<size_t>(slot)];
  };
  for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
    const Batch::Corner& a = batch.corners[batch.indices[i]];
    const Batch::Corner& b = batch.corners[batch.indices[i + 1]];
    const Batch::Corner& c = batch.corners[batch.indices[i + 2]];
    // A pixel is painted when its centre is inside, so one more on each side holds them all.
    const Rect bounds =
        Rect{a.position, a.position}.Including(b.position).Including(c.position).Grown({1, 1}).Intersection(clip);
    if (!(bounds.min.x < bounds.max.x && bounds.min.y < bounds.max.y)) continue;
    // A software renderer pairs a draw call's triangles from the first on, and paints two that make an upright
    // rectangle a little otherwise than the same two apart: so each counts with its place among the pairs.
    const uint64_t shape = Mix(Mix(Mix(Mix(state, CornerPrint(a)), CornerPrint(b)), CornerPrint(c)), i / 3 % 2);
    into.painted.print = Mix(into.painted.print, shape);
    // An opaque rectangle hides all that was painted before it in the squares that it covers whole, counted from the
    // top left; the last ones may be cut by the screen's edge.
    const std::optional<Rect> cover = batch.blended ? std::nullopt : UprightRectangle(batch, i);
    if (cover) {
      const Rect rect = cover->Intersection(clip);
      for (int row = 0; row < rows; ++row) {
        const float top = size.y - static_cast<float>(row * kSide);
        if (rect.min.y > std::max(0.0f, top - kSide) || rect.max.y < top) continue;
        for (int column = 0; column < columns; ++column) {
          const float left = static_cast<float>(column * kSide);
          if (rect.min.x > left || rect.max.x < std::min(size.x, left + kSide)) continue;
          Reached& reached = reach(static_cast<size_t>(row) * columns + column);
          reached.covers = true;
          reached.print = Mix(kCovered, shape);
        }
      }
    }
    const int left = static_cast<int>(bounds.min.x) / kSide;
    const int right = std::min(columns - 1, static_cast<int>(bounds.max.x) / kSide);
    const int top = Band(bounds.max.y);
    const int bottom = Band(bounds.min.y);
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        Reached& reached = reach(static_cast<size_t>(row) * columns + column);
        reached.print = Mix(reached.print, shape);
      }
    }
  }
  for (const Reached& reached : into.squares) slots[reached.square] = -1;
}

void ScreenTiles::Forget() {
  shown.clear();
  held.clear();
}

std::vector<Rect> ScreenTiles::Held(std::span<const Batch> batches, size_t from) const {
  std::vector<Rect> kept;
  if (held.size() != batches.size() || latest.size() != batches.size()) return kept;
  const Rect screen{{}, size};
  const auto keep = [&](size_t i, Rect rect) {
    // Only pixels whose centres lie inside are painted.
    rect = rect.Intersection(batches[i].clip).Intersection(screen);
    rect = {{std::ceil(rect.min.x), std::ceil(rect.min.y)}, {std::floor(rect.max.x), std::floor(rect.max.y)}};
    if (!(rect.Size().x > 0 && rect.Size().y > 0)) return;
    const auto over = [&](const Rect& bounds) {
      return bounds.min.x < rect.max.x && bounds.max.x > rect.min.x && bounds.min.y < rect.max.y &&
             bounds.max.y > rect.min.y;
    };
    for (size_t j = i + 1; j < batches.size(); ++j) {
      if (latest[j].print != held[j].print && (over(latest[j].bounds) || over(held[j].bounds))) return;
    }
    kept.push_back(rect);
  };
  for (size_t i = from; i < batches.size(); ++i) {
    const Batch& batch = batches[i];
    if (latest[i].print != held[i].print) continue;
    if (!batch.blended) {
      for (size_t k = 0; k + 5 < batch.indices.size(); k += 3) {
        if (const std::optional<Rect> rect = UprightRectangle(batch, k)) keep(i, *rect);
      }
    }
    if (batch.hiding.empty()) continue;
    // Filtering reaches in from the edges of what is opaque.
    const Vec2 reach = FilterReach(batch);
    for (const Rect& hiding : batch.hiding) keep(i, hiding.Grown(-reach));
  }
  std::ranges::sort(kept, std::greater{}, Area);
  return kept;
}

std::vector<Rect> ScreenTiles::Joined(std::vector<Rect> parts, std::span<const Rect> more) {
  for (const Rect& piece : more) Add(parts, piece);
  return parts;
}

// Rows of squares are counted from the top, where a software renderer starts its own squares on a screen.
int ScreenTiles::Band(float y) const {
  const int pixel = std::clamp(static_cast<int>(y), 0, RoundToInt(size.y) - 1);
  return std::min(rows - 1, (RoundToInt(size.y) - 1 - pixel) / kSide);
}

std::vector<Rect> ScreenTiles::Differences(const std::vector<uint64_t>& before,
                                           const std::vector<uint64_t>& now) const {
  const Rect screen{{}, size};
  std::vector<Rect> parts;
  const bool all = before.size() != now.size();
  const auto differs = [&](int column, int row) {
    const size_t tile = static_cast<size_t>(row) * columns + column;
    return all || before[tile] != now[tile];
  };
  // Runs of changed squares in a row, each joined to the run of the same span in the row above.
  std::vector<size_t> open;
  for (int row = 0; row < rows; ++row) {
    std::vector<size_t> stillOpen;
    for (int column = 0; column < columns;) {
      if (!differs(column, row)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < columns && differs(column, row)) ++column;
      const Rect run = Rect{{static_cast<float>(start * kSide), size.y - static_cast<float>((row + 1) * kSide)},
                            {static_cast<float>(column * kSide), size.y - static_cast<float>(row * kSide)}}
                           .Intersection(screen);
      const auto below = std::ranges::find_if(
          open, [&](size_t index) { return parts[index].min.x == run.min.x && parts[index].max.x == run.max.x; });
      if (below != open.end()) {
        parts[*below].min.y = run.min.y;
        stillOpen.push_back(*below);
      } else {
        stillOpen.push_back(parts.size());
        parts.push_back(run);
      }
    }
    open = std::move(stillOpen);
  }
  // Many scattered pieces are not worth sorting out.
  constexpr size_t kMostJoined = 40;
  if (parts.size() > kMostJoined) {
    Rect bounds = parts[0];
    for (const Rect& part : parts) bounds = Union(bounds, part);
    parts.assign(1, bounds);
  }
  Join(parts);
  return parts;
}

}  // namespace engine
