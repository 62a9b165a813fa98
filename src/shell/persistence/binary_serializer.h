#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/files.h"
#include "engine/storage/nrbf.h"

// Every save file is one record (engine/storage/record.h), written and read whole as MS-NRBF.
class BinarySerializer {
 public:
  // Replaces the file in one step; a failure throws and leaves the old one.
  template <engine::Record T>
  static void Serialize(const T& record, const std::filesystem::path& path) {
    Write(engine::SlotOf(record), path);
  }
  template <engine::Record T>
  static void Serialize(const T& record, const std::filesystem::path& folder, std::string_view fileName) {
    Serialize(record, folder / fileName);
  }

  // Empty when the stored root is none. Throws engine::FileNotFound, engine::DamagedStream or
  // engine::nrbf::InvalidCast, having first kept a copy of a file that it could not read.
  template <engine::Record T>
  static std::optional<T> Deserialize(const std::filesystem::path& path) {
    std::optional<T> record;
    Read(path, engine::SlotOf(record));
    return record;
  }
  template <engine::Record T>
  static std::optional<T> Deserialize(const std::filesystem::path& folder, std::string_view fileName) {
    return Deserialize<T>(folder / fileName);
  }

  // Reads a file of any type named by SAVE_FILE, and gives it as JSON. With `copy` it is also written there.
  static std::string Inspect(const std::filesystem::path& path, const std::filesystem::path& copy = {});
  // The stored names of those types.
  static std::vector<std::string> KnownRecords();

  template <engine::Record T>
  static bool Register() {
    return Register(T::kStoredName, [](const Visitor& visit) { visit(engine::SlotOf(std::optional<T>())); });
  }

 private:
  using Visitor = std::function<void(engine::Slot root)>;
  using RootMaker = void (*)(const Visitor&);

  static void Write(engine::Slot record, const std::filesystem::path& path);
  static void Read(const std::filesystem::path& path, engine::Slot root);
  static bool Register(std::string_view storedName, RootMaker maker);
  static std::map<std::string_view, RootMaker>& Roots();
};

// Once in the .cpp of each record that is the root of a file, for `gravelo-dev save`.
#define SAVE_FILE(Type) SAVE_FILE_AT(Type, __LINE__)
#define SAVE_FILE_AT(Type, line) SAVE_FILE_NAMED(Type, line)
#define SAVE_FILE_NAMED(Type, line) \
  [[maybe_unused]] static const bool kSaveFile##line = BinarySerializer::Register<Type>()
