#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/storage/record.h"

class TimeSprintLevelDescriptor;
namespace engine {
class ScrollView;
class Text;
}  // namespace engine

// Page 3 of the pager: the 24 sprints. Its static side keeps each sprint's best stars and time in "TimeSprint.dat",
// and sets a sprint's difficulty by the car and the stars already won.
class TimeSprintScreen : public engine::Component {
 public:
  static constexpr int itemCount = 24;
  static constexpr int version = 1;

  struct TimeSprintLevel {
    static constexpr auto kStoredName = "TimeSprintScreen+TimeSprintLevel";
    engine::FieldList Fields() {
      return {{"gameIndex", gameIndex}, {"stars", stars}, {"finished", finished}, {"time", time}, {"car", car},
              {"paint", paint},         {"wheel", wheel}};
    }

    int gameIndex = -1;
    int stars = -1;
    bool finished = false;
    float time = -1;
    int car = -1;
    int paint = -1;
    int wheel = -1;
  };

  // The record of "TimeSprint.dat".
  struct TimeSprintData {
    static constexpr auto kStoredName = "TimeSprintScreen+TimeSprintData";
    engine::FieldList Fields() { return {{"version", version}, {"levels", levels}}; }

    int version = TimeSprintScreen::version;
    // In the order of their first finish.
    std::vector<TimeSprintLevel> levels;
  };

  static inline engine::Ref<TimeSprintScreen> Instance;
  // Defined below the class: an optional of a nested record cannot be made before the class is complete.
  static std::optional<TimeSprintData> Data;
  static inline engine::Ref<TimeSprintLevelDescriptor> SelectedLevelData;
  // Vertical, 1 at the top.
  static inline float ScrollPosition = 1;

  static void Describe(engine::Schema<TimeSprintScreen>& schema);

  static void Load();
  static void Save();
  static void CreateNewData();
  static TimeSprintLevel* GetLevel(int gameIndex);
  static void OnLevelFinished(int gameIndex, bool finished, int finishPlace, float time, int car, int paint, int wheel);
  // For a finishing position against the three targets, from 1.
  static int StarsForPlace(int finishPlace) { return finishPlace < 4 ? 4 - finishPlace : 0; }
  static std::string GetDifficulty(int gameIndex);
  static std::string GetCurrentDifficulty();
  static std::string GetGameName(int gameIndex, int version) {
    return engine::Format("TimeSprint-{0}-{1}", gameIndex, version);
  }
  static std::string GetGameName(const TimeSprintLevelDescriptor& descriptor);
  static std::string GetGameName(const TimeSprintLevel& entry, int version) {
    return GetGameName(entry.gameIndex, version);
  }
  static std::string GetCurrentGameName();

  void SelectLevel(const engine::Ref<TimeSprintLevelDescriptor>& descriptor, bool isUnlocked);
  void OnScrollPositionChange(engine::Vec2 position) { ScrollPosition = position.y; }

 private:
  void OnEnable() override;

  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<engine::Object> lockedMessageObject;
  engine::Ref<engine::Text> lockedMessageText;
};

inline std::optional<TimeSprintScreen::TimeSprintData> TimeSprintScreen::Data;
