#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>

#include "economy/skins/skin_table.h"

namespace wire {
struct CarObject;
}

// Which paints and wheels each car owns and wears, kept in "Customizations.dat". Cars go by in-game index, or by
// their `carName`. The tables are always there; whatever touches the player's data throws until that is loaded.
class Customization {
 public:
  // What GetInt gives for a value that is missing or no number.
  static constexpr int kNoValue = std::numeric_limits<int>::min();

  static inline bool Logging = true;
  // What the next race's car wears.
  static inline int SelectedCar = 0;
  static inline int SelectedPaint = 0;
  static inline int SelectedWheel = 0;

  static const std::vector<CarData>& Cars() { return SkinTable::Get().cars; }
  static const std::vector<WheelData>& Wheels() { return SkinTable::Get().wheels; }
  static int CarCount();

  // Creates the file when there is none, and otherwise reads it unless that is done.
  static void LoadOrCreate();
  static bool Loaded();
  static bool FileExists();
  // Cars that the file lacks get their defaults; an unreadable file is set aside.
  static void Load(std::span<const CarData> cars);
  static void CreateDefaultFile(std::span<const CarData> cars);
  static void Save();
  static void ClearData();

  // The keys are "Paint" and "Wheel" for what is worn, and CreateID of either with an index for what is owned.
  static std::string CreateID(std::string_view name, int index);
  static bool Exists(std::string_view carName);
  static std::optional<std::string> GetString(std::string_view carName, std::string_view key);
  static int GetInt(std::string_view carName, std::string_view key);
  // Setting changes memory only.
  static void SetString(std::string_view carName, std::string_view key, std::string_view value);
  static void SetInt(std::string_view carName, std::string_view key, int value);

  // Saves and other players' runs may name what is not here: such a paint or wheel is the first, such a car has none.
  static engine::Ref<engine::Sprite> GetPaint(int car, int paint);
  static engine::Ref<engine::Sprite> GetWheel(int wheel);
  static engine::Ref<engine::Sprite> GetDefaultWheel(int car);
  // -1 when the picture is no wheel.
  static int GetWheelIndex(const engine::Ref<engine::Sprite>& wheel);
  static std::vector<int> GetPaints(int car, bool special);
  static std::map<int, std::vector<int>> GetAllPaints(bool special);
  static std::vector<int> GetCars(const std::function<bool(const CarData&)>& filter);

  // Ascending, but car 0 comes last when it is not among them by itself.
  static std::vector<int> GetUnlockedCars(int startIndex);
  static std::vector<int> GetUnlockedPaints(int car);
  static std::vector<int> GetUnlockedWheels(int car);

  static std::vector<wire::CarObject> GetUnlockedCarsAPI();
  // Adds what the server knows; takes nothing away.
  static void Synchronize(const std::vector<wire::CarObject>& cars);
};
