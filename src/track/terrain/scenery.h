#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Terrain;

// Scatters a world's pictures along the ground, behind the cars and the same way every time.
class Scenery : public engine::Component {
 public:
  static void Describe(engine::Schema<Scenery>& schema);

 private:
  void OnCreate() override;

  bool IsFree(float from, float to) const;

  engine::Ref<Terrain> terrain;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  // The least and the most of each.
  engine::Vec2 spacing;
  engine::Vec2 scale{1, 1};
  int order = 0;
  // Nothing is put near what stands in these, so that a driver can make it out.
  std::vector<engine::Ref<engine::Object>> avoid;
};
