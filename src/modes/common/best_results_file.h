#pragma once

#include "engine/core/paths.h"
#include "shell/persistence/binary_serializer.h"

// A mode's file of best results. A failure is logged, and leaves the game a record to go on with, which replaces a
// file that could not be read.
struct BestResultsFile {
  template <class Record>
  void Load(std::optional<Record>& data) const {
    try {
      if (engine::FileExists(Path())) {
        std::optional<Record> stored = BinarySerializer::Deserialize<Record>(Path());
        if (!stored) throw engine::Error("{} holds no record", name);
        data = std::move(stored);
      } else {
        data.emplace();
        Save(data);
      }
    } catch (const std::exception& error) {
      engine::Log::Error("{} can not be loaded! {}", title, error.what());
      // The reader has kept a copy of what it could not read: a new record takes the file's place.
      if (!data) {
        data.emplace();
        Save(data);
      }
    }
  }

  template <class Record>
  void Save(const std::optional<Record>& data) const {
    try {
      if (data) BinarySerializer::Serialize(*data, Path());
    } catch (const std::exception& error) {
      engine::Log::Error("{} can not be saved! {}", title, error.what());
    }
  }

  std::filesystem::path Path() const { return engine::Paths::Data() / name; }

  const char* name;
  // What the log calls it.
  const char* title;
};
