#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/storage/record.h"
#include "modes/career/career.h"

class LevelChangeData;
namespace engine {
class ScrollView;
class Text;
}  // namespace engine

// The career map, with the progress of every level in "Career.dat": stars, the best series and what unlocks what.
class CareerScreen : public engine::Component {
 public:
  static constexpr int itemCount = 96;
  // The worst mean place that earns a star.
  static constexpr int maxWinPlace = 2;
  static constexpr int maxStarCount = itemCount * 3;

  // A level's progress. Only levels whose series was driven to its end (or that an update reset) have one.
  struct CareerLevel {
    static constexpr auto kStoredName = "CareerScreen+CareerLevel";
    engine::FieldList Fields() {
      return {{"careerIndex", careerIndex},
              {"stars", stars},
              {"finished", finished},
              {"time", time},
              {"car", car},
              {"paint", paint},
              {"wheel", wheel},
              {"forceFinished", forceFinished}};
    }

    CareerLevel() = default;
    // A first series: a star for a mean place of 1 or 2, whether or not every race was finished.
    CareerLevel(int careerIndex, bool finished, int finishPlace, float time, int car, int paint, int wheel);
    CareerLevel(int careerIndex, bool finished, float time, int car, int paint, int wheel);

    // A later series. True when it added a star or a better time.
    bool OnLevelFinished(bool finished, int finishPlace, float time, int car, int paint, int wheel);
    // What an update that changed the level leaves: passed, with no stars and no best series.
    void SetToForceFinished();

    int careerIndex = -1;
    // -1 after a force finish.
    int stars = -1;
    bool finished = false;
    float time = -1;
    int car = -1;
    int paint = -1;
    int wheel = -1;
    bool forceFinished = false;
  };

  // The whole of "Career.dat".
  struct CareerData {
    static constexpr auto kStoredName = "CareerScreen+CareerData";
    engine::FieldList Fields() { return {{"levels", levels}}; }

    std::vector<CareerLevel> levels;
  };

  struct Unlock {
    bool unlocked = false;
    // The level's own record.
    const CareerLevel* level = nullptr;
  };

  static inline engine::Ref<CareerScreen> Instance;
  // None until first used.
  static inline std::optional<CareerData> Data;

  static void Describe(engine::Schema<CareerScreen>& schema);

  // A file that cannot be read keeps what is held, or else leaves a new record, which replaces the file when saved.
  static void Load();
  // Nothing while no record is held.
  static void Save();
  static const CareerLevel* GetLevel(int careerIndex);
  // Level 0, a force-finished level, and one whose previous level has a star or was force-finished.
  static Unlock IsLevelUnlocked(int careerIndex);
  // Books a series driven to its end: the rounded mean place, whether every race was finished, and the total time.
  static void OnLevelFinished(int careerIndex, bool finished, int finishPlace, float time, int car, int paint,
                              int wheel);
  // What StarsOf gives for a level with no record.
  static constexpr int noRecord = -2;
  static int StarsOf(int careerIndex);
  // Takes a level back to the stars that it held before a series was booked (`noRecord`: no record), in memory, so
  // that booking that series again leaves what booking it once did.
  static void RestoreStars(int careerIndex, int stars);
  static void ApplyChanges(const LevelChangeData& changes);
  // For the rivals: "easy" or "normal" before the first star, then "hard" and "insane".
  static std::string GetDifficulty(int careerIndex);
  static int TotalStarCount();

  // The map's vertical position, 1 at the top.
  static float ScrollPosition();
  static void SetScrollPosition(float position);

  void OnScrollPositionChange(engine::Vec2 position);
  void SelectLevel(int careerIndex, const std::vector<Career::Race>& races, bool isUnlocked);
  const engine::Ref<engine::Object>& ScrollContent() const { return scrollContent; }

 private:
  void OnEnable() override;
  void RefreshIcons();

  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<engine::Object> lockedMessageObject;
  engine::Ref<engine::Text> lockedMessageText;
  engine::Ref<engine::Object> scrollContent;
};
