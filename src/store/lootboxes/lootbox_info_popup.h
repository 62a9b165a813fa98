#pragma once

#include "engine/scene/component.h"
#include "store/inapp_item.h"

namespace engine {
class Image;
class Sprite;
class Template;
class Text;
}  // namespace engine

class ITradeable;
class Lootbox;

// One thing that a box may hold.
class LootboxInfoPoster : public engine::Component {
 public:
  static void Describe(engine::Schema<LootboxInfoPoster>& schema);

  void Initialize(engine::Ref<engine::Sprite> picture, int amount = 0);
  void Initialize(const ITradeable& item, int amount = 0);

 private:
  engine::Ref<engine::Image> itemImage;
  engine::Ref<engine::Text> itemText;
};

// Lists what a box may hold: a line of candidates for each thing that it grants.
class LootboxInfoPopup : public engine::Component {
 public:
  static void Describe(engine::Schema<LootboxInfoPopup>& schema);

  void Open(const Lootbox& lootbox);

 private:
  using Go = engine::Ref<engine::Object>;

  void OnDisable() override;
  void AddCells(const Go& line, ItemAmount candidate);
  LootboxInfoPoster& AddCell(const Go& line);
  void PlaceFor(std::string_view boxName);

  // Each under a parent of its own, which is switched off when the line is not needed.
  std::vector<Go> lines;
  engine::Ref<engine::Template> cellTemplate;
  engine::Ref<engine::Image> lootboxImage;
  Go verticalLine;
  float lineHeight3 = 0, lineHeight4 = 0, lineHeight5 = 0;
  Go lootBox_panel, lootBox_Sprite;

  std::vector<Go> posters;
};
