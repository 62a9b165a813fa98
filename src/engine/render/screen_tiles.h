#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/batch.h"

namespace engine {

// What a frame paints on the screen, fingerprinted square by square, to find where it differs from the frame before.
class ScreenTiles {
 public:
  static constexpr int kSide = 32;
  // More pieces than this cost more in draw calls than they spare in fill.
  static constexpr size_t kMostParts = 6;

  // How a frame differs from the last one measured, each as a few rectangles apart from each other that hold every
  // square that differs: the whole screen after Forget or a change of size.
  struct Change {
    std::vector<Rect> whole;
    // Where it differs from the frame shown that many frames ago, which a screen whose buffers take turns still holds.
    std::vector<Rect> sinceShown;
  };

  static constexpr int kOldestShown = 4;

  // Fingerprints what `batches` paint over `clear`, for a screen that holds the frame shown `age` frames ago. The first
  // `kept` batches are those of the painter's last frame, unchanged, and so is each later one not marked `changed`;
  // `frame` counts the painter's frames.
  Change Update(Vec2 size, Color clear, std::span<const Batch> batches, int age, size_t kept = 0, int64_t frame = -2,
                std::span<const uint8_t> changed = {});
  // Each Update also fingerprints all afresh, and logs an error where that differs from what it kept.
  void SetChecked(bool value) { checked = value; }
  // The next frame differs everywhere.
  void Forget();
  // Where the screen, holding the frame that the last Update was given the age of, already holds what `batches` paint
  // there, though what they paint around it changed: what an opaque shape of one of them from `from` on hides, where
  // it and all painted over it are the same as in that frame. In whole pixels, the largest first.
  std::vector<Rect> Held(std::span<const Batch> batches, size_t from) const;
  // Rectangles apart from each other that hold all of both.
  static std::vector<Rect> Joined(std::vector<Rect> parts, std::span<const Rect> more);

 private:
  int Band(float y) const;
  static constexpr uint64_t kCovered = 0xC0FE4ED;
  std::vector<Rect> Differences(const std::vector<uint64_t>& before, const std::vector<uint64_t>& now) const;

  int columns = 0;
  int rows = 0;
  Vec2 size;
  // Each batch of a frame, fingerprinted whole, and the bounds of what it may paint.
  struct Painted {
    uint64_t print = 0;
    Rect bounds;
  };
  struct Frame {
    std::vector<uint64_t> squares;
    std::vector<Painted> batches;
  };
  std::vector<Frame> shown;  // the last frames that changed the screen, the latest first
  Frame current;
  std::vector<Painted> latest;  // the batches of the last frame given
  std::vector<Painted> held;    // and of the frame that the screen holds, if that is known
  // The squares as the first batches of the last frame left them, for a frame whose first batches are the same: what
  // stands still below what moves is fingerprinted once.
  struct Snapshot {
    int64_t frame = -2;
    Vec2 size;
    Color clear;
    std::vector<uint64_t> squares;
    std::vector<Painted> batches;
    std::vector<uint64_t> versions;  // of their pictures
  };
  Snapshot snapshot;
  // What each batch of the last frame painted into each square that it reaches, so that a batch left as it was is
  // not looked at again: the squares are the batches' prints, each batch's own, mixed in turn.
  struct Reached {
    uint32_t square = 0;
    bool covers = false;  // it hides all painted there before it
    uint64_t print = 0;
  };
  struct Remembered {
    uint64_t state = 0;
    Painted painted;
    std::vector<Reached> squares;
  };
  std::vector<Remembered> remembered;
  int64_t rememberedFrame = -2;
  Vec2 rememberedSize;
  Remembered fresh;            // a batch fingerprinted afresh, to check the rest
  std::vector<int32_t> slots;  // each square's place among those that the batch being fingerprinted reaches
  bool checked = false;
  // Fingerprints `batches` from `first` on into `current`, with a snapshot once the first `kept` of them are in. Where
  // `changed` is given, it takes what a batch that is not painted as remembered.
  void Fingerprint(std::span<const Batch> batches, size_t first, size_t kept,
                   std::optional<std::span<const uint8_t>> changed);
  // Fingerprints a batch afresh into `into`, square by square.
  void Look(const Batch& batch, uint64_t state, Remembered& into);
};

}  // namespace engine
