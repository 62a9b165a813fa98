#pragma once

#include "engine/core/paths.h"
#include "shell/persistence/binary_serializer.h"

// A mode's file of best results. A failure is logged, and leaves the game a record to go on with.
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
      if (!data) data.emplace();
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
