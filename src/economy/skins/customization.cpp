/*
 * Keeps string keys and values for each car name, which tell what the car wears and owns, and
 * answers queries by joining them with the skin tables. Load or CreateDefaultFile must fill `data`
 * before a car's values are read or set, since Data() throws until then. Save writes the
 * collection as a whole. Car ownership and upgrade levels lie apart in Prefs, so the exchange of
 * CarObject records with the server draws on both stores.
 */
#include "economy/skins/customization.h"

#include <set>

#include "economy/items/car.h"
#include "economy/skins/customization_collection.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "server/wire_records.h"
#include "shell/debug/cheat_controller.h"
#include "shell/persistence/binary_serializer.h"

namespace {

using engine::At;
using engine::Count;
using engine::Error;
using engine::Format;
using engine::HasIndex;
using engine::Prefs;
using wire::CarObject;

constexpr auto kPaint = "Paint";
constexpr auto kWheel = "Wheel";

// The upgrade lines that the server keeps.
struct ServerLine {
  const char* prefix;
  // A pointer to member lets one loop serve every line: with &CarObject::wheelLevel,
  // `record.*level` is the record's wheelLevel.
  int CarObject::*level;
  // Held by reference, so the cheat's value is read when it is needed and not when the table is
  // built.
  const int& debugLevel;
};
// Prefix and car index together make the Prefs key, so "Wheel3" is the wheel upgrade of car 3.
// Owning wheel 3 is "Wheel|3" in the collection, a different store.
const ServerLine kServerLines[] = {{"Engine", &CarObject::engineLevel, CheatController::EngineUpgrade},
                                   {"Wheel", &CarObject::wheelLevel, CheatController::WheelUpgrade},
                                   {"Suspension", &CarObject::suspensionLevel, CheatController::SuspensionUpgrade},
                                   {"Control", &CarObject::controlLevel, CheatController::ControlUpgrade}};

std::optional<CustomizationCollection> data;
// Set after `data` is filled and cleared along with it. LoadOrCreate uses it to avoid reading the
// file over changes in memory.
bool loaded = false;

std::filesystem::path FilePath() { return engine::Paths::Data() / "Customizations.dat"; }

template <class... Args>
void Trace(std::string_view pattern, const Args&... args) {
  if (Customization::Logging) engine::Log::Info(pattern, args...);
}

// The indices below `count` that pass `test`.
std::vector<int> IndicesWhere(int count, const std::function<bool(int)>& test) {
  std::vector<int> indices;
  for (int i = 0; i < count; ++i) {
    if (test(i)) indices.push_back(i);
  }
  return indices;
}

CustomizationCollection& Data() {
  if (!data) throw Error("the customization data is not loaded");
  return *data;
}

// The pointer leads into the vector and is good only until a car is added. It is null for an
// unknown name.
CustomizationData* FindCar(std::string_view carName) {
  auto& cars = Data().customizations;
  const auto found = std::ranges::find(cars, carName, &CustomizationData::identifier);
  return found == cars.end() ? nullptr : &*found;
}

// Keys and values are parallel lists: the key at position 2 has its value at position 2.
std::string* FindValue(CustomizationData& car, std::string_view key) {
  const auto found = std::ranges::find(car.keys, key);
  return found == car.keys.end() ? nullptr : &car.values[found - car.keys.begin()];
}

// Refuses the whole file when it breaks a rule that the lookups rest on: one entry for each car,
// one value for each key, and no key twice. Otherwise FindValue could index past the values, or a
// duplicate could hide behind the first match.
CustomizationCollection ReadCollection() {
  auto collection = BinarySerializer::Deserialize<CustomizationCollection>(FilePath());
  if (!collection) throw Error("the file holds no collection");
  // The views borrow the names inside the collection, which must stay unchanged while the set is
  // in use.
  std::set<std::string_view> names;
  for (const CustomizationData& car : collection->customizations) {
    if (!names.insert(car.identifier).second) throw Error("{} is listed twice", car.identifier);
    if (car.keys.size() != car.values.size()) throw Error("the keys and values of {} do not pair up", car.identifier);
    if (std::set(car.keys.begin(), car.keys.end()).size() != car.keys.size()) {
      throw Error("{} has a key twice", car.identifier);
    }
  }
  return std::move(*collection);
}

void SetOwned(std::string_view carName, std::string_view kind, int index) {
  Customization::SetInt(carName, Customization::CreateID(kind, index), 1);
}

std::vector<int> Owned(std::string_view carName, std::string_view kind, int count) {
  // A missing or unreadable entry reads as kNoValue, the lowest int, and so counts as not owned.
  return IndicesWhere(count,
                      [&](int i) { return Customization::GetInt(carName, Customization::CreateID(kind, i)) > 0; });
}

// True when any car was missing.
bool AddDefaults(std::span<const CarData> cars) {
  bool added = false;
  for (const CarData& car : cars) {
    // A car that is already listed keeps all its values, so the player's choices survive when the
    // tables gain new cars.
    if (Customization::Exists(car.carName)) continue;
    // The worn item is stored and also marked as owned: a default paint of 2 gives "Paint" the
    // value 2 and "Paint|2" the value 1.
    Customization::SetInt(car.carName, kPaint, car.defaultPaintID);
    SetOwned(car.carName, kPaint, car.defaultPaintID);
    Customization::SetInt(car.carName, kWheel, car.defaultWheelID);
    SetOwned(car.carName, kWheel, car.defaultWheelID);
    added = true;
  }
  return added;
}

bool IsOwned(int car) { return Prefs::GetInt(Car::OwnershipKey(car)) != 0; }

void Merge(const CarObject& record) {
  Prefs::SetInt(Car::OwnershipKey(record.car), 1);
  for (const ServerLine& line : kServerLines) {
    const std::string key = Format("{}{}", line.prefix, record.car);
    // Levels only rise. With 3 here and 5 in the record the result is 5, with 5 here and 3 in the
    // record it stays 5.
    if (Prefs::GetInt(key) < record.*line.level) Prefs::SetInt(key, record.*line.level);
  }
  for (const int paint : record.paints) SetOwned(At(Customization::Cars(), record.car).carName, kPaint, paint);
  for (const int wheel : record.wheels) SetOwned(At(Customization::Cars(), record.car).carName, kWheel, wheel);
}

}  // namespace

SAVE_FILE(CustomizationCollection);

int Customization::CarCount() { return Count(Cars()); }

void Customization::LoadOrCreate() {
  // A missing file is created anew with the defaults, even when data was loaded before.
  if (!FileExists()) {
    CreateDefaultFile(Cars());
  } else if (!loaded) {
    Load(Cars());
  }
}

bool Customization::Loaded() { return loaded; }
bool Customization::FileExists() { return engine::FileExists(FilePath()); }

void Customization::Load(std::span<const CarData> cars) {
  Trace("Loading customization data ({0})", FilePath().string());
  // An empty collection comes first, because AddDefaults needs one. It also remains in place when
  // reading throws, and every car then gets its defaults.
  data.emplace();
  if (FileExists()) {
    Trace("Save file exists");
    try {
      data = ReadCollection();
    } catch (const Error& error) {
      engine::Log::Error("Cannot read {}: {}", FilePath().string(), error.what());
      // The unreadable file is moved out of the way before the defaults are saved to the same
      // path.
      engine::SetAside(FilePath());
    }
  } else {
    Trace("Save file does not exist");
  }
  // A full disk must not keep the garage from opening.
  if (AddDefaults(cars)) engine::Guarded(Save);
  loaded = true;
}

void Customization::CreateDefaultFile(std::span<const CarData> cars) {
  data.emplace();
  AddDefaults(cars);
  engine::Guarded(Save);
  loaded = true;
}

void Customization::Save() {
  Trace("Saving customization data ({0})", FilePath().string());
  BinarySerializer::Serialize(Data(), FilePath());
}

void Customization::ClearData() {
  data.reset();
  loaded = false;
}

std::string Customization::CreateID(std::string_view name, int index) { return Format("{0}|{1}", name, index); }

bool Customization::Exists(std::string_view carName) { return FindCar(carName) != nullptr; }

std::optional<std::string> Customization::GetString(std::string_view carName, std::string_view key) {
  CustomizationData* car = FindCar(carName);
  if (!car) {
    Trace("The name: {0} does not exist in the data", carName);
    return std::nullopt;
  }
  Trace("The name: {0} exists in the data", carName);
  const std::string* value = FindValue(*car, key);
  if (!value) {
    Trace("The key: {0} does not exist in the dictionary", key);
    return std::nullopt;
  }
  Trace("The key: {0} exists in the dictionary with value {1}", key, *value);
  return *value;
}

int Customization::GetInt(std::string_view carName, std::string_view key) {
  const std::string text = GetString(carName, key).value_or("");
  std::string_view digits = engine::Trim(text);
  // A leading plus is taken off, so "+5" reads as 5. "+-5" keeps its plus, since it would
  // otherwise turn into the valid number -5.
  if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
  const std::optional<int> number = engine::ParseInt(digits);
  Trace(number ? "The value: {0} was successfully converted to an integer"
               : "The value: {0} can not be converted to an integer",
        text);
  return number.value_or(kNoValue);
}

void Customization::SetString(std::string_view carName, std::string_view key, std::string_view value) {
  CustomizationData* car = FindCar(carName);
  if (car) {
    Trace("The name: {0} exists in the data", carName);
  } else {
    Trace("The name: {0} did not exist in the data, adding it now", carName);
    // Adding may move the cars in memory, so the pointer is taken from the new element.
    car = &Data().customizations.emplace_back(CustomizationData{std::string(carName)});
  }
  if (std::string* stored = FindValue(*car, key)) {
    Trace("The key: {0} exists in the dictionary", key);
    *stored = value;
  } else {
    Trace("The key: {0} did not exist in the dictionary, adding it now", key);
    // Key and value are added together, which keeps the two lists equally long.
    car->keys.emplace_back(key);
    car->values.emplace_back(value);
  }
}

void Customization::SetInt(std::string_view carName, std::string_view key, int value) {
  SetString(carName, key, std::to_string(value));
}

engine::Ref<engine::Sprite> Customization::GetPaint(int car, int paint) {
  if (!HasIndex(Cars(), car)) return nullptr;
  const auto& bodies = Cars()[car].bodies;
  // An unknown paint falls back to the first body, so the car must have at least one.
  return At(bodies, HasIndex(bodies, paint) ? paint : 0).paint;
}

engine::Ref<engine::Sprite> Customization::GetWheel(int wheel) {
  return At(Wheels(), HasIndex(Wheels(), wheel) ? wheel : 0).wheel;
}

engine::Ref<engine::Sprite> Customization::GetDefaultWheel(int car) {
  return GetWheel(HasIndex(Cars(), car) ? Cars()[car].defaultWheelID : 0);
}

int Customization::GetWheelIndex(const engine::Ref<engine::Sprite>& wheel) {
  // When several wheels share a picture, the lowest index is given.
  const auto found = std::ranges::find(Wheels(), wheel, &WheelData::wheel);
  return found == Wheels().end() ? -1 : static_cast<int>(found - Wheels().begin());
}

std::vector<int> Customization::GetPaints(int car, bool special) {
  const auto& bodies = At(Cars(), car).bodies;
  return IndicesWhere(Count(bodies), [&](int paint) { return bodies[paint].isSpecial == special; });
}

std::map<int, std::vector<int>> Customization::GetAllPaints(bool special) {
  std::map<int, std::vector<int>> paints;
  for (int car = 0; car < CarCount(); ++car) paints[car] = GetPaints(car, special);
  return paints;
}

std::vector<int> Customization::GetCars(const std::function<bool(const CarData&)>& filter) {
  return IndicesWhere(CarCount(), [&](int car) { return filter(Cars()[car]); });
}

std::vector<int> Customization::GetUnlockedCars(int startIndex) {
  std::vector<int> cars = IndicesWhere(CarCount(), [&](int car) { return car >= startIndex && IsOwned(car); });
  // The list is ascending, so looking at its front is enough to find car 0. With cars 0, 2 and 5
  // owned, a start of 0 gives 0, 2, 5 and a start of 2 gives 2, 5, 0. With none owned the list is
  // just 0.
  if (cars.empty() || cars.front() != 0) cars.push_back(0);
  return cars;
}

std::vector<int> Customization::GetUnlockedPaints(int car) {
  const CarData& row = At(Cars(), car);
  return Owned(row.carName, kPaint, Count(row.bodies));
}

std::vector<int> Customization::GetUnlockedWheels(int car) {
  return Owned(At(Cars(), car).carName, kWheel, Count(Wheels()));
}

std::vector<CarObject> Customization::GetUnlockedCarsAPI() {
  std::vector<CarObject> records;
  for (const int car : IndicesWhere(CarCount(), IsOwned)) {
    CarObject& record = records.emplace_back();
    record.car = car;
    for (const ServerLine& line : kServerLines) {
      // The cheat's level is only the default, used when no level is stored for the car.
      record.*line.level = Prefs::GetInt(Format("{}{}", line.prefix, car), line.debugLevel);
    }
    record.paints = GetUnlockedPaints(car);
    record.wheels = GetUnlockedWheels(car);
  }
  return records;
}

void Customization::Synchronize(const std::vector<CarObject>& cars) {
  if (cars.empty()) return;
  for (const CarObject& record : cars) {
    // Each record has its own try, so one that fails is logged and the ones after it are still
    // merged.
    try {
      Merge(record);
    } catch (const Error& error) {
      engine::Log::Error("Error when trying to synchronize car data: {}", error.what());
    }
  }
  Prefs::Save();
}
