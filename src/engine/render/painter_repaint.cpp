#include <chrono>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/painter.h"
#include "engine/render/painter_shapes.h"
#include "engine/render/render_texture.h"

// The painter's repaint: which of a frame's batches are painted again, where, and over what that the card kept.
namespace engine {
namespace {

using namespace painting;

// Beyond this share of the screen changing below a popup or below what moves, what lies there is not worth keeping.
constexpr float kMostBelowChanged = 0.3f;

// What of `parts` lies outside `hole`, as up to four pieces of each that it cuts.
std::vector<Rect> Without(const std::vector<Rect>& parts, const Rect& hole) {
  std::vector<Rect> rest;
  for (const Rect& part : parts) {
    const Rect inside = part.Intersection(hole);
    if (!(Area(inside) > 0)) {
      rest.push_back(part);
      continue;
    }
    for (const Rect& piece : {Rect{part.min, {part.max.x, inside.min.y}}, Rect{{part.min.x, inside.max.y}, part.max},
                              Rect{{part.min.x, inside.min.y}, {inside.min.x, inside.max.y}},
                              Rect{{inside.max.x, inside.min.y}, {part.max.x, inside.max.y}}}) {
      if (Area(piece) > 0) rest.push_back(piece);
    }
  }
  return rest;
}

// Cuts out of `parts` where the screen already holds what they would paint, unless `mustPaint` lies there, where that
// spares more painting than the draw calls of the pieces that it leaves cost.
std::vector<Rect> WithoutHeld(std::vector<Rect> parts, std::span<const Rect> held, std::span<const Rect> mustPaint) {
  // Each piece costs draw calls: a hole is cut out only where it spares this many pixels, and into no more pieces.
  constexpr float kLeastSpared = 8192;
  constexpr size_t kMostPieces = 12;
  for (const Rect& hole : held) {
    if (std::ranges::any_of(mustPaint, [&](const Rect& rect) { return Cover(rect, hole); })) continue;
    float spared = 0;
    for (const Rect& part : parts) spared += Area(part.Intersection(hole));
    if (spared < kLeastSpared) continue;
    std::vector<Rect> pieces = Without(parts, hole);
    if (pieces.size() <= kMostPieces) parts = std::move(pieces);
  }
  return parts;
}

uint64_t Combine(uint64_t hash, uint64_t part) {
  return hash ^ (part + 0x9E3779B97F4A7C15 + (hash << 6) + (hash >> 2));
}

uint64_t CombineBytes(uint64_t hash, const void* first, size_t length) {
  return Combine(hash, std::hash<std::string_view>{}({static_cast<const char*>(first), length}));
}

// Everything that the card would be given for one batch, with what its picture holds.
uint64_t Print(const Batch& batch) {
  uint64_t hash = Combine(std::hash<const void*>{}(batch.texture), batch.texture ? batch.texture->Version() : 0);
  hash = Combine(hash, batch.blended);
  hash = CombineBytes(hash, &batch.clip, sizeof batch.clip);
  hash = CombineBytes(hash, &batch.uvPerPixel, sizeof batch.uvPerPixel);
  hash = CombineBytes(hash, batch.corners.data(), std::span(batch.corners).size_bytes());
  return CombineBytes(hash, batch.indices.data(), std::span(batch.indices).size_bytes());
}

}  // namespace

// Everything that the card would be given for one pass, with what the pictures hold.
uint64_t Painter::Fingerprint(const Pass& pass) const {
  uint64_t hash = CombineBytes(0, &pass.size, sizeof pass.size);
  const Color clear = pass.clear.value_or(Color{-1, -1, -1, -1});
  hash = CombineBytes(hash, &clear, sizeof clear);
  for (size_t i = pass.first; i < pass.end; ++i) hash = Combine(hash, Print(batches[i]));
  return hash;
}

bool Painter::DrawPasses(bool mayKeep, int screenAge, bool showsParts) {
  shownParts.clear();
  const auto start = std::chrono::steady_clock::now();
  // A dry frame paints nothing that could be kept.
  mayKeep = mayKeep && !dry;
  const auto screen = std::ranges::find(passes, nullptr, &Pass::target);
  // After a run of frames that change most of the screen, like a race, its squares are fingerprinted only now and
  // then, two frames in a row, since that costs time too.
  constexpr int kRestingTurn = 8;
  const bool looks = wholeRun < kWholeBeforeResting || wholeRun % kRestingTurn >= kRestingTurn - 2;
  const bool inParts = mayKeep && std::ranges::count(passes, nullptr, &Pass::target) == 1 && screen->clear;
  if (inParts && !looks) ++wholeRun;
  if (!inParts || !looks) {
    tiles.Forget();
    keptWhole = false;
  }
  // A target that would be painted just as it was keeps what it holds; one that changes changes what shows it.
  for (Pass& pass : passes) {
    if (!pass.target) continue;
    const uint64_t fingerprint = Fingerprint(pass);
    const auto last = drawnInto.find(pass.target);
    pass.unchanged = mayKeep && last != drawnInto.end() && last->second.version == pass.target->Version() &&
                     last->second.fingerprint == fingerprint;
    if (!pass.unchanged) pass.target->Changed();
    drawnInto[pass.target] = {0, fingerprint};
  }
  bool screenChanged = false;
  if (!dry && !device) device = std::make_unique<Device>();
  for (const Pass& pass : passes) {
    const std::span<const Batch> passBatches(batches.data() + pass.first, pass.end - pass.first);
    if (pass.target) {
      if (dry) {
        drawnInto.erase(pass.target);
        continue;
      }
      if (!pass.unchanged) device->Draw(pass.target, pass.size, pass.clear, passBatches);
      drawnInto[pass.target].version = pass.target->Version();
    } else if (inParts && looks) {
      PrepareTextures(passBatches);
      const size_t from = std::min(pass.first, touched.size());
      const auto changed = std::span(touched).subspan(from, std::min(touched.size() - from, passBatches.size()));
      ScreenTiles::Change change =
          tiles.Update(pass.size, *pass.clear, passBatches, screenAge, pass.kept, frames, changed);
      screenChanged = !change.whole.empty();
      if (!screenChanged) wholeRun = 0;
      if (screenChanged) DrawScreen(pass, passBatches, std::move(change), screenAge, showsParts);
    } else {
      screenChanged = true;
      stats.repainted = 1;
      if (!dry) DrawWhole(pass, passBatches, mayKeep);
    }
  }
  // Targets that went away are forgotten now and then.
  constexpr size_t kMostTargetsRemembered = 64;
  if (drawnInto.size() > kMostTargetsRemembered) drawnInto.clear();
  stats.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  passes.clear();
  batchCount = passStart = highest = 0;
  return screenChanged;
}

// A screen whose buffer still holds a frame shown before is painted only where it differs from that one, and one
// that can show parts of a frame shows only those. Otherwise, where little changed, the changed parts are painted
// into the frame kept on the card, which is then copied to the screen; where much changed, the whole frame is painted
// straight onto the screen, as it always was.
void Painter::DrawScreen(const Pass& pass, std::span<const Batch> passBatches, ScreenTiles::Change change,
                         int screenAge, bool showsParts) {
  // Beyond this, the draw calls of many parts cost more than the fill they spare.
  constexpr float kMostPainted = 0.6f;
  // The copy costs about as much as painting half a screen.
  constexpr float kMostCopied = 0.5f;
  // Over the copy of what lies below a popup, a part costs no more than the same part of a whole frame.
  constexpr float kMostOverUnderlay = 0.9f;
  const float screen = pass.size.x * pass.size.y;
  const auto area = [&](const std::vector<Rect>& parts) {
    float sum = 0;
    for (const Rect& part : parts) sum += part.Size().x * part.Size().y / screen;
    return sum;
  };
  const bool kept = std::exchange(keptWhole, false);
  // What was copied from the frame kept apart may be rounded otherwise than what is painted on the screen.
  if (kept) change.sinceShown.assign(1, Rect{{}, pass.size});
  const bool overUnderlay = screenAge > 0 && area(change.sinceShown) < kMostOverUnderlay;
  // A screen that changes most of itself, like one opened over another, has had no clock tick yet.
  if (overUnderlay) {
    NoteStill(passBatches, pass.kept);
  } else {
    stillWait = kFirstStillWait;
  }
  if (overUnderlay && DrawOverUnderlay(pass, passBatches, change)) {
    wholeRun = 0;
    if (showsParts) shownParts = std::move(change.whole);
    return;
  }
  if ((screenAge > 0 && area(change.sinceShown) < kMostPainted) ||
      (screenAge == 0 && showsParts && area(change.whole) < kMostPainted)) {
    const std::vector<Rect> parts = screenAge > 0 ? WithoutHeld(change.sinceShown, tiles.Held(passBatches, 0), {})
                                                  : std::vector{Rect{{}, pass.size}};
    device->Draw(nullptr, pass.size, pass.clear, passBatches, parts);
    stats.repainted = area(parts);
    if (showsParts) shownParts = std::move(change.whole);
    wholeRun = 0;
    if (checked) Check(true, pass, passBatches, parts.size());
  } else if (screenAge == 0 && area(change.whole) < kMostCopied) {
    if (!kept) change.whole.assign(1, Rect{{}, pass.size});
    device->DrawKept(pass.size, pass.clear, passBatches, change.whole);
    keptWhole = true;
    wholeRun = 0;
    stats.repainted = area(change.whole);
    if (checked) Check(false, pass, passBatches, change.whole.size());
  } else {
    DrawWhole(pass, passBatches, true);
    // Shown by a copy, not a swap, the buffer still holds this frame, so that the next one may be painted in parts
    // again: after a swap, what it holds is not known, and a screen that changes more than a part at a time would be
    // painted whole from then on. A run of frames that change all of the screen, like a race, is swapped as it always
    // was, until one changes less, like the result that follows it.
    const bool all = area(change.whole) >= kMostOverUnderlay;
    if (showsParts && (wholeRun < kWholeBeforeResting || !all)) shownParts.assign(1, Rect{{}, pass.size});
    wholeRun = all ? wholeRun + 1 : 0;
    stats.repainted = 1;
  }
}

// A page loaded again with finer levels for one batch changes what others show, so all are loaded before any of them
// is painted in parts.
void Painter::PrepareTextures(std::span<const Batch> passBatches) {
  for (const Batch& batch : passBatches) {
    if (batch.texture && !batch.indices.empty()) batch.texture->Prepare(batch.uvPerPixel);
  }
}

// Counts the frames in a row whose first batches, as many as last time, stood still. Each time that what was kept of
// them changes, they must stand still twice as long before they are kept again, so that a clock that ticks among them
// does not have the whole screen painted every few seconds, until most of the screen changes.
void Painter::NoteStill(std::span<const Batch> passBatches, size_t kept) {
  constexpr int kLongestWait = 1200;
  std::vector<uint64_t> prints = Prints(passBatches, kept);
  const auto [alike, unused] = std::ranges::mismatch(prints, batchPrints);
  const auto standing = static_cast<size_t>(alike - prints.begin());
  stillFrames = standing == still ? stillFrames + 1 : 0;
  if (standing != still && std::exchange(keptStill, false)) stillWait = std::min(2 * stillWait, kLongestWait);
  still = standing;
  batchPrints = std::move(prints);
}

std::vector<uint64_t> Painter::Prints(std::span<const Batch> passBatches, size_t kept) {
  const bool last = std::exchange(printedFrame, frames) + 1 == frames;
  std::vector<uint64_t> prints;
  prints.reserve(passBatches.size());
  std::vector<uint64_t> versions;
  versions.reserve(passBatches.size());
  for (size_t i = 0; i < passBatches.size(); ++i) {
    const Batch& batch = passBatches[i];
    versions.push_back(batch.texture ? batch.texture->Version() : 0);
    const bool same = last && i < kept && i < batchPrints.size() && printedVersions[i] == versions.back();
    prints.push_back(same ? batchPrints[i] : Print(batch));
  }
  printedVersions = std::move(versions);
  return prints;
}

// A popup dims the screen below it with one shape over the whole of it. What lies below changes little while the
// popup's rays and sparkles change most of the screen, so it is kept on the card, painted again only where it changed,
// and copied under the popup: that costs a tenth of a screen of fill where the menu below costs several. Where
// `stillToo`, what has stood still for a while below what moves, like the room behind the rays that turn behind a car,
// is kept the same way. Returns how many batches lie below, or 0 where they are not worth keeping.
size_t Painter::Below(const Pass& pass, std::span<const Batch> passBatches, bool stillToo) {
  // Painting what stands still costs this many screens of fill before its copy pays, where only parts are painted.
  constexpr float kLeastStill = 1;
  // Painting what is below costs this many screens of fill before its copy pays.
  constexpr float kLeastBelow = 1.5f;
  const Rect screen{{}, pass.size};
  const auto dimming = std::ranges::find_if(passBatches.rbegin(), passBatches.rend(),
                                            [&](const Batch& batch) { return Dims(batch, screen); });
  const size_t split = passBatches.rend() - dimming;
  float below = 0;
  for (size_t i = 0; i < split; ++i) below += passBatches[i].pixels;
  if (split > 0 && pass.clear && below >= kLeastBelow * Area(screen)) return split;
  if (stillToo && pass.clear && stillFrames >= stillWait && still > 0 && still < passBatches.size()) {
    below = 0;
    for (size_t i = 0; i < still; ++i) below += passBatches[i].pixels;
    if (below >= kLeastStill * Area(screen)) return still;
  }
  underlay.Forget();
  if (device) device->ReleaseUnderlay();
  return 0;
}

// Paints only where the frame changed, over the copy of what lies below a popup, if that still holds. Where a little
// of what lies below changed, like a coin that turns in the race behind a result, it is painted again there first,
// and kept.
bool Painter::DrawOverUnderlay(const Pass& pass, std::span<const Batch> passBatches,
                               const ScreenTiles::Change& change) {
  const size_t split = Below(pass, passBatches, true);
  if (split == 0) return false;
  const std::vector<Rect> changedBelow =
      underlay.Update(pass.size, *pass.clear, passBatches.first(split), 1, std::min(split, pass.kept), frames).whole;
  // What stands still below what moves is kept from a frame painted whole, once.
  if (!changedBelow.empty() && split == still) {
    const Rect whole{{}, pass.size};
    device->DrawOverUnderlay(pass.size, *pass.clear, passBatches, split, std::span(&whole, 1));
    keptStill = true;
    stats.repainted = 1;
    if (checked) Check(true, pass, passBatches, 1);
    return true;
  }
  float changed = 0;
  for (const Rect& part : changedBelow) changed += Area(part) / Area({{}, pass.size});
  if (changed > kMostBelowChanged) {
    // It moves; the next frame painted whole keeps it again.
    underlay.Forget();
    return false;
  }
  const std::vector<Rect> parts =
      WithoutHeld(ScreenTiles::Joined(change.sinceShown, changedBelow), tiles.Held(passBatches, split), changedBelow);
  device->DrawOverUnderlay(pass.size, *pass.clear, passBatches, split, changedBelow, parts);
  float painted = 0;
  for (const Rect& part : parts) painted += Area(part) / Area({{}, pass.size});
  stats.repainted = painted;
  if (checked) Check(true, pass, passBatches, parts.size());
  return true;
}

void Painter::DrawWhole(const Pass& pass, std::span<const Batch> passBatches, bool mayKeep) {
  // A screen that may not keep what is painted, like one just resized, may not hold all of it yet either: the
  // window's buffer can take the new size only once this frame is shown. So nothing is kept of this frame.
  if (!mayKeep) {
    underlay.Forget();
    device->ReleaseUnderlay();
  }
  const size_t split = mayKeep ? Below(pass, passBatches, false) : 0;
  if (split == 0) return device->Draw(nullptr, pass.size, pass.clear, passBatches);
  PrepareTextures(passBatches);
  const ScreenTiles::Change change =
      underlay.Update(pass.size, *pass.clear, passBatches.first(split), 1, std::min(split, pass.kept), frames);
  float changed = 0;
  for (const Rect& part : change.whole) changed += Area(part) / (pass.size.x * pass.size.y);
  if (changed > kMostBelowChanged && changed < 1) {
    // It moves: painted straight on the screen, and kept again once it stands still.
    underlay.Forget();
    return device->Draw(nullptr, pass.size, pass.clear, passBatches);
  }
  device->DrawOverUnderlay(pass.size, *pass.clear, passBatches, split, change.whole);
  if (checked) Check(true, pass, passBatches, change.whole.size());
}

void Painter::Check(bool screen, const Pass& pass, std::span<const Batch> passBatches, size_t parts) {
  if (const std::optional<Vec2> pixel = device->Compare(screen, pass.size, pass.clear, passBatches)) {
    Log::Error("the {} painted in {} parts differs from the whole frame at pixel {}, {} (from the bottom left)",
               screen ? "screen" : "frame kept apart", parts, pixel->x, pixel->y);
  }
}

void Painter::Forget() {
  tiles.Forget();
  underlay.Forget();
  batchPrints.clear();
  printedVersions.clear();
  stillFrames = 0;
  stillWait = kFirstStillWait;
  keptStill = false;
  keptWhole = false;
  wholeRun = 0;
  drawnInto.clear();
  if (device) device->ReleaseKept();
}

}  // namespace engine
