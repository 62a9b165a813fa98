#pragma once

#include <map>

#include "engine/render/drawable.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a mesh that code builds, with a repeating picture or in plain colours. Only the stretches in view cost time,
// and whatever is wholly opaque is drawn unblended.
class MeshRenderer : public Drawable {
 public:
  static void Describe(Schema<MeshRenderer>& schema);

  void SetMesh(const Mesh& mesh);
  const Ref<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(Ref<Sprite> value);
  // A promise that all below `line`, which runs left to right, is painted over: backdrops are then not drawn there.
  void SetHidesBelow(std::vector<Vec2> line) { hidesBelow = std::move(line); }

 private:
  struct Chunk {
    Mesh mesh;
    Rect bounds;
    bool opaque = true;
    std::vector<Rect> triangles;  // the bounds of each
    // Where the picture is plain, what of each repeat of it goes over the plain colour; worked out when first needed.
    std::map<std::pair<int, int>, Mesh> details;
  };

  bool IsInView(const View& view) const override { return !chunks.empty() && Shows(view, bounds); }
  void Cover(const View& view, Skyline& skyline) override;
  void Draw(Painter& painter, const View& view) override;
  // The details of the picture's repeat at `repeat` that lie on `chunk`, cut to its shape.
  Mesh Details(const Chunk& chunk, Vec2 repeat) const;

  Ref<Sprite> sprite;
  std::vector<Chunk> chunks;
  // Where the whole mesh takes its picture from, when that is one map for all of it.
  std::optional<Affine> toUv;
  // What is painted in plain colour this frame.
  std::vector<Chunk*> plainChunks;
  Mesh shownDetails;
  Rect bounds;
  std::vector<Vec2> hidesBelow;
};

}  // namespace engine
