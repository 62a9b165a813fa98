#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

// The maps' pictures and names, for the result screens.
class MapList : public engine::Component {
 public:
  struct Map {
    static void Describe(engine::Schema<Map>& schema);

    engine::Ref<engine::Sprite> sprite;
    std::string name;
  };

  static void Describe(engine::Schema<MapList>& schema);

  // Throws for an index that no map has.
  const Map& GetMap(int index) const { return engine::At(maps, index); }

 private:
  std::vector<Map> maps;
};
