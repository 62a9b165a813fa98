#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/screen_tiles.h"

namespace engine {

struct Batch;
class Device;
class RenderTexture;
class Sprite;
class Texture;

// Alpha and Additive share draw calls. Opaque ignores what is behind, and is the cheapest to fill.
enum class Blend { Opaque, Alpha, Additive };

struct Vertex {
  Vec2 position;
  Vec2 uv;  // (0, 0) is the texture's bottom left
  Color color;

  bool operator==(const Vertex&) const = default;
};

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  float fill = 0;            // pixels painted, in screens
  double buildSeconds = 0;   // our own time: culling, sorting, batching
  double driverSeconds = 0;  // handing the batches over
  float repainted = 0;       // the share of the screen painted again
};

// Collects a frame's triangles into few draw calls. Every `transform` maps to the target's pixels: y up, origin at the
// bottom left. Later shapes cover earlier ones, and shapes outside the clip cost next to nothing.
class Painter {
 public:
  // Smaller opaque shapes stay blended: the draw call would cost more than the fill saves.
  static constexpr float kLeastUnblendedPixels = 256 * 256;

  Painter();
  ~Painter();

  // Size of the target in pixels.
  Vec2 Size() const { return size; }

  // `rect` in one colour.
  void Fill(const Affine& transform, const Rect& rect, Color color);
  // The whole picture stretched over `rect`.
  void Picture(const Sprite& sprite, const Affine& transform, const Rect& rect, Color color = {},
               Blend blend = Blend::Alpha);
  // The piece `part` (0 to 1, y up) of the picture over `rect`. It may pass 0..1 where the picture repeats.
  void PicturePart(const Sprite& sprite, const Rect& part, const Affine& transform, const Rect& rect, Color color = {},
                   Blend blend = Blend::Alpha);
  // Nine-slice: the margins measure `marginScale` units per authored pixel, less where `rect` is too small for them.
  // With `keepMargins` they never shrink: a `rect` too small for them grows to hold them, and a narrow middle is not
  // squeezed.
  void Sliced(const Sprite& sprite, const Affine& transform, const Rect& rect, Color color = {}, float marginScale = 1,
              bool keepMargins = false);
  // The convex polygon `outline` (0 to 1, y up) cut from the picture as stretched over `rect`: for radial fills.
  void PicturePolygon(const Sprite& sprite, std::span<const Vec2> outline, const Affine& transform, const Rect& rect,
                      Color color = {});

  // A quad with its corners cut off at 45 degrees, each leg in shares of its sides: bottom left, bottom right, top
  // right, top left. Blending costs a software renderer as much where a picture is clear as where it is not.
  void CutQuad(Texture* texture, const Rect& uv, const Affine& transform, const Rect& rect, Color color,
               const std::array<Vec2, 4>& legs);
  // A null texture is plain white.
  void Quad(Texture* texture, const Rect& uv, const Affine& transform, const Rect& rect, Color color = {},
            Blend blend = Blend::Alpha);
  // Three indices a triangle; the vertices' colours are multiplied by `color`.
  void Triangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                 const Affine& transform, Color color = {}, Blend blend = Blend::Alpha);

  // A frame's shapes as they were asked for, to be painted again just so: the interface hands on what stands still
  // in it from the last frame's tape, and neither lays it out nor paints it afresh.
  struct Shape {
    enum class Kind : uint8_t { Quad, CutQuad, Triangles };
    Kind kind = Kind::Quad;
    Blend blend = Blend::Alpha;
    Texture* texture = nullptr;
    Rect uv;
    Affine transform;
    Rect rect;
    Color color;
    std::array<Vec2, 4> legs{};
    // Ranges of the tape's lists: what it hid, and the triangles of a mesh.
    uint32_t hidden = 0, hiddenEnd = 0, vertices = 0, verticesEnd = 0, indices = 0, indicesEnd = 0;
  };
  struct Tape {
    std::vector<Shape> shapes;
    std::vector<Rect> hidden;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear();
    // Keeps only the first `count` shapes, with what they hid and their triangles.
    void Truncate(size_t count);
    // Whether the two shapes were asked for alike.
    bool Same(size_t shape, const Tape& other, size_t otherShape) const;
    // Whether the shape is `other`, with what it hid and its triangles, asked for alike.
    bool Holds(size_t shape, const Shape& other, std::span<const Rect> otherHidden, std::span<const Vertex> vertices,
               std::span<const int> indices) const;
    // Writes those shapes of `other` at the end, with what they hid and their triangles.
    void Append(const Tape& other, size_t first, size_t end);
  };
  // Every shape from now on is also written on `tape`, until this is called again with none.
  void Record(Tape* tape);
  // Paints those shapes of `tape` again, as they were asked for, and writes them on the tape being recorded. Where they
  // are the shapes that the last frame's tape held at the same place on the screen, and all asked before them was asked
  // alike, they are not batched again: the batches are kept as the last frame left them after those shapes. A shape
  // that fails is logged and left out, and the rest are painted. Where `written`, the tape being recorded holds them
  // already, where it is being written: they are not written again.
  void Replay(const Tape& tape, size_t first, size_t end, bool written = false);

  // Until the matching PopClip, paints only inside `pixels` and the clips pushed before.
  void PushClip(const Rect& pixels);
  void PopClip();
  const Rect& Clip() const { return clips.back(); }

  // Starts painting into `target`, or the screen for null, cleared to `background` if there is one. What was painted
  // into the earlier targets waits for the end of the frame.
  void Begin(RenderTexture* target, Vec2 pixels, std::optional<Color> background);
  // Hands what was painted to the graphics card, now.
  void Flush();
  // Ends the frame. Unless `mayKeep` is false, the screen keeps what the last frame painted where this one would paint
  // the same again; returns whether anything on it changed. `screenAge` is how many frames ago what the screen's
  // buffer holds was shown, or 0 when that is not known: unless the screen `showsParts`, the last frame is then kept
  // apart, and copied.
  bool Finish(bool mayKeep, int screenAge = 0, bool showsParts = false);
  // Where the frame finished differs from the one shown before it: none when it differs everywhere.
  std::span<const Rect> ShownParts() const { return shownParts; }
  // The next frame paints the whole screen, and what was kept of it is freed.
  void Forget();
  // Each frame painted in part is also painted whole, apart, and an error is logged where the two differ.
  // So are the batches kept from the last frame with those built afresh, and the squares fingerprinted on from the
  // last frame's with those fingerprinted afresh.
  void SetChecked(bool value) {
    checked = value;
    tiles.SetChecked(value);
    underlay.SetChecked(value);
  }
  bool IsChecked() const { return checked; }
  // A dry painter builds its batches and drops them, and so needs no graphics card.
  void SetDry(bool value) { dry = value; }
  bool IsDry() const { return dry; }
  // Whether the last frame asked of the screen just what the frame before it asked, shape for shape.
  bool AskedAsBefore() const { return askedAsBefore; }
  // The figures since the last call.
  FrameStats TakeStats(Vec2 screen);

 private:
  // What the frame paints into one target.
  struct Pass {
    RenderTexture* target = nullptr;
    Vec2 size;
    std::optional<Color> clear;
    size_t first = 0;
    size_t end = 0;
    bool unchanged = false;  // a target that holds this already
    size_t kept = 0;         // its first batches that are the last frame's, unchanged
  };
  // What a shape asked for from outside did to the screen's batches: a frame that asks what the last one asked, shape
  // for shape, up to some shape, takes the batches as the last one left them after it, and builds only from there.
  struct Step {
    static constexpr uint32_t kNone = UINT32_MAX;
    Rect clip;                // the clip that it was asked in
    Rect shown;               // what it painted of itself inside it, by its bounds, where it joined or began a batch
    uint32_t batchCount = 0;  // before it
    uint32_t batch = kNone;   // the batch that it joined or began
    bool began = false;
    uint32_t corners = 0, indices = 0, hiding = 0, footprints = 0;  // that batch's, before it
    int32_t grown = -1;  // the piece of its footprint that it grew, with what that was
    Rect grownFrom;
    float pixels = 0;
    Rect uvPerPixel;
    // What it added to it, pixels and texels a pixel, the least and the most: unknown for a mesh of no picture or of
    // no triangle shown.
    float own = std::numeric_limits<float>::quiet_NaN();
    Rect scale;
  };
  // What was last painted into a target.
  struct Drawn {
    uint64_t version = 0;
    uint64_t fingerprint = 0;
  };

  // A shape asked for from outside, with what it hides: written on the tape being recorded, and a step of the screen's.
  // True where it leaves the batches as the last frame's same shape left them, and so is not batched again.
  bool Write(const Shape& shape, std::span<const Vertex> vertices = {}, std::span<const int> indices = {});
  Batch& BatchFor(Texture* texture, bool blended, const Rect& bounds);
  // Whether a shape asked otherwise than the last frame's in its place was written over the last frame's in its batch,
  // which leaves the batches after it as they were.
  bool Patched(const Shape& shape, const Shape& was, std::span<const Vertex> vertices, std::span<const int> indices);
  // A shape added so many pixels, at so many texels a pixel, to the batch that its step went to.
  void Added(float pixels, const Rect& scale);
  // A shape of the screen's changes `batch`, or those from `batch` on.
  void Touch(size_t batch);
  void TouchFrom(size_t batch);
  // A shape is asked for from outside, not as part of another.
  void Asked();
  // The frame asks otherwise than the last from here on: the batches are taken back to where they stood after the
  // shapes asked alike.
  void Part();
  // Returns how many of the screen pass's first batches are the last frame's, unchanged.
  size_t EndSteps();
  // Paints what the screen's pass asked for again with a painter of its own, and logs an error where its batches
  // differ from those kept.
  void CheckKept(const Pass& pass) const;
  // The shape about to be added to `batch` hides what lies below it in `hidden`.
  void Hide(Batch& batch);
  void EndPass();
  uint64_t Fingerprint(const Pass& pass) const;
  // Every batch's print, taking those of the first `kept` from the last frame where their pictures hold the same.
  std::vector<uint64_t> Prints(std::span<const Batch> batches, size_t kept);
  // Returns whether the screen changed.
  bool DrawPasses(bool mayKeep, int screenAge, bool showsParts);
  void DrawScreen(const Pass& pass, std::span<const Batch> batches, ScreenTiles::Change change, int screenAge,
                  bool showsParts);
  void Check(bool screen, const Pass& pass, std::span<const Batch> batches, size_t parts);
  // Paints the whole screen, over a copy of what lies below a dimming where that is kept and `mayKeep`.
  void DrawWhole(const Pass& pass, std::span<const Batch> batches, bool mayKeep);
  size_t Below(const Pass& pass, std::span<const Batch> batches, bool stillToo);
  void NoteStill(std::span<const Batch> batches, size_t kept);
  bool DrawOverUnderlay(const Pass& pass, std::span<const Batch> batches, const ScreenTiles::Change& change);
  static void PrepareTextures(std::span<const Batch> batches);

  std::unique_ptr<Device> device;
  std::vector<Batch> batches;  // the frame's, kept between frames for their memory
  // The steps that joined or began each batch of the screen's, in order.
  std::vector<std::vector<uint32_t>> members;
  size_t batchCount = 0;
  size_t passStart = 0;  // the current target's first batch
  std::vector<Pass> passes;
  ScreenTiles tiles;
  ScreenTiles underlay;    // what lies below a popup's dimming or below what moves, kept on the card
  bool keptWhole = false;  // the card keeps the last frame whole
  int wholeRun = 0;        // frames in a row painted whole since most of the screen changed
  // After so many of them, most of the screen is likely to go on changing.
  static constexpr int kWholeBeforeResting = 8;
  std::vector<uint64_t> batchPrints;      // the last frame's screen batches, each fingerprinted
  std::vector<uint64_t> printedVersions;  // with their pictures' versions
  int64_t printedFrame = -2;
  size_t still = 0;     // how many of them from the first stood still
  int stillFrames = 0;  // for so many frames in a row
  // What stood still this many frames is likely to stay so.
  static constexpr int kFirstStillWait = 30;
  int stillWait = kFirstStillWait;
  bool keptStill = false;  // what lies below is what stood still
  std::unordered_map<const Texture*, Drawn> drawnInto;
  bool checked = false;
  std::vector<Rect> shownParts;
  bool flushedEarly = false;
  std::vector<Rect> clips;
  std::vector<Vec2> points;
  std::vector<Rect> hidden;  // where the next shape is opaque, in pixels
  Tape* recording = nullptr;
  bool onTape = false;  // what is painted now is on the tape being recorded already
  // The steps of the screen's pass: while `same`, those of the last frame, this one having asked alike up to `stepAt`.
  std::vector<Step> steps;
  std::vector<uint32_t> firstJoined;  // for Part: each batch's first step taken back
  // For Patched: a batch's footprint as a shape found it, then as the shapes left it then and now, and what each later
  // shape that joined the batch finds there now.
  std::array<std::vector<Rect>, 3> footprints;
  struct Rejoined {
    uint32_t step = 0, footprints = 0;
    int32_t grown = -1;
    Rect grownFrom;
    float pixels = 0;
    Rect uvPerPixel;
  };
  std::vector<Rejoined> rejoined;
  std::vector<uint32_t> later;
  std::vector<Batch::Corner> putCorners;  // what the shape written over puts in its batch
  std::vector<uint32_t> putIndices;
  bool logging = false;
  bool same = false;
  size_t stepAt = 0;
  size_t lowestTouched = 0;  // the first batch that a step of this frame changed
  // Each of the screen's batches that this frame changed, or may have: the others are as the last frame left them.
  std::vector<uint8_t> touched;
  size_t highest = 0;  // batches written in this frame before the screen's pass
  int64_t frames = 0;  // finished
  // What the steps kept were taken from.
  struct KeptPass {
    int64_t frame = -2;
    size_t first = 0, end = 0;
    Vec2 size;
    std::optional<Color> clear;
    bool dropped = false;        // a step dropped batches, and cannot be taken back
    const Tape* tape = nullptr;  // and the tape recorded during it from this step on
    size_t tapeAt = 0;
  } keptPass;
  bool dropped = false;
  bool askedAsBefore = false;
  bool patched = false;  // a shape of this frame's was written over the last frame's
  const Tape* tapeRecorded = nullptr;
  size_t tapeAt = SIZE_MAX;
  // What the screen's pass asked for, while checked.
  Tape asked;
  std::vector<Rect> askedClips;
  int nesting = 0;  // shapes painted as part of another
  RenderTexture* target = nullptr;
  Vec2 size;
  std::optional<Color> pendingClear;
  bool dry = false;
  FrameStats stats;
  double paintedPixels = 0;
};

}  // namespace engine
