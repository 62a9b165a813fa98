/*
 * Binds the maps' sprites and names to the content field "maps", which fills what GetMap serves.
 */
#include "shell/map_list/map_list.h"

#include "engine/content/schema.h"

ENGINE_COMPONENT(MapList);

void MapList::Map::Describe(engine::Schema<Map>& schema) {
  schema.Field("sprite", &Map::sprite).Field("name", &Map::name);
}

void MapList::Describe(engine::Schema<MapList>& schema) { schema.Field("maps", &MapList::maps); }
