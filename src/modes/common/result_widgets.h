#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class CarPicture;
class MapList;
class Player;

// A race time, or "DNF".
std::string FormatResultTime(bool finished, float seconds);

// Shows, whenever it is enabled, the map and track of the current race.
class MapCard : public engine::Component {
 public:
  static void Describe(engine::Schema<MapCard>& schema);

 private:
  void OnEnable() override;

  engine::Ref<MapList> mapList;
  engine::Ref<engine::Image> mapPreview;
  engine::Ref<engine::Text> mapNameText;
  // Hidden in the flag race, which has no sections.
  engine::Ref<engine::Object> trackGO;
  engine::Ref<engine::Text> trackNameText;
};

// One line of a table of places.
class StandingsRow : public engine::Component {
 public:
  struct Entry {
    const Player* racer;
    bool finished;
    // Shown as 0 without a finish.
    int points = 0;
  };

  static void Describe(engine::Schema<StandingsRow>& schema);
  // Best first. Rows without an entry are hidden.
  static void Fill(const std::vector<engine::Ref<StandingsRow>>& rows, const std::vector<Entry>& entries);

 private:
  void Show(int place, const Entry& entry);

  engine::Ref<engine::Text> placeText, timeText, pointsText;
  engine::Ref<CarPicture> car;
  engine::Ref<engine::Object> highlight, trophy;
  engine::Color normalTextColor, playerTextColor;
  // Of a player who did not finish, when it differs.
  std::optional<engine::Color> failedTextColor;
};

// Says on a result's banners how the race went.
class Headline : public engine::Component {
 public:
  static void Describe(engine::Schema<Headline>& schema);

  // `place` counts from 1.
  void Show(int place, bool finished);

 private:
  // Each has an image, and a text below it.
  std::vector<engine::Ref<engine::Object>> banners;
  // Both by place. The last text serves all lower places too; each prize shows for its place alone.
  std::vector<std::string> texts;
  std::vector<engine::Ref<engine::Object>> prizes;
  std::string failedText;
  engine::Ref<engine::Sprite> failedSprite;
};
