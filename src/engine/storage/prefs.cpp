#include "engine/storage/prefs.h"

#include <map>
#include <optional>
#include <variant>

#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct StoredPrefs {
  FieldList Fields() { return {{"ints", ints}, {"floats", floats}, {"texts", texts}}; }

  // Apart from empty, so that a file without any of them can be told from a new player's.
  std::optional<std::map<std::string, int>> ints;
  std::optional<std::map<std::string, float>> floats;
  std::optional<std::map<std::string, std::string>> texts;
};

std::map<std::string, Value, std::less<>> values;
std::filesystem::path storeFile;
bool changed = false;

template <class T>
const T* Find(std::string_view key) {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Set(std::string_view key, Value value) {
  const auto found = values.find(key);
  if (found == values.end())
    values.emplace(key, std::move(value));
  else if (found->second != value)
    found->second = std::move(value);
  else
    return;
  changed = true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::optional<Date> Prefs::GetDate(std::string_view key, Date::Kind kind) {
  const std::optional<int64_t> ticks = ParseInt64(GetString(key));
  return ticks ? std::optional(Date(*ticks, kind)) : std::nullopt;
}

void Prefs::SetDate(std::string_view key, Date date) { SetString(key, std::to_string(date.Ticks())); }

bool Prefs::Has(std::string_view key) { return values.contains(key); }

void Prefs::Delete(std::string_view key) { changed |= values.erase(std::string(key)) > 0; }

void Prefs::DeleteAll() {
  values.clear();
  changed = true;
}

void Prefs::Load(const std::filesystem::path& file) {
  storeFile = file;
  values.clear();
  changed = false;
  if (!FileExists(file)) return;
  try {
    const auto stored = FromJson<StoredPrefs>(ReadFile(file));
    // Any other object would read as empty, and the next save would write over what it holds.
    if (!stored.ints && !stored.floats && !stored.texts) throw Error("{} is not the preferences' shape", file.string());
    if (stored.ints) values.insert(stored.ints->begin(), stored.ints->end());
    if (stored.floats) values.insert(stored.floats->begin(), stored.floats->end());
    if (stored.texts) values.insert(stored.texts->begin(), stored.texts->end());
  } catch (const Error& error) {
    Log::Error("The preferences cannot be read and are set aside: {}", error.what());
    SetAside(file);
    changed = true;
  }
}

void Prefs::Save() {
  if (!changed || storeFile.empty()) return;
  StoredPrefs stored;
  stored.ints.emplace();
  stored.floats.emplace();
  stored.texts.emplace();
  for (const auto& [key, value] : values) {
    if (const auto* integer = std::get_if<int>(&value)) (*stored.ints)[key] = *integer;
    if (const auto* number = std::get_if<float>(&value)) (*stored.floats)[key] = *number;
    if (const auto* text = std::get_if<std::string>(&value)) (*stored.texts)[key] = *text;
  }
  Guarded([&] {
    WriteFile(storeFile, ToJson(stored));
    changed = false;
  });
}

}  // namespace engine
