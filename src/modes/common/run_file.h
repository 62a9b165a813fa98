#pragma once

#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "shell/persistence/binary_serializer.h"

// A run that lives in its file only while it goes on, so that a closed app resumes it: written while there is one,
// removed when it ends. A file that cannot be read, or holds a run that cannot go on, is logged and deleted.
struct RunFile {
  template <class Record>
  void Save(const std::optional<Record>& data) const {
    try {
      if (data) {
        BinarySerializer::Serialize(*data, Path());
      } else {
        engine::RemoveFile(Path());
      }
    } catch (const std::exception& error) {
      engine::Log::Error("{} can not be saved! {}", title, error.what());
    }
  }

  // `fault` says why a run that was read cannot go on, or nothing.
  template <class Record, class Fault>
  void Load(std::optional<Record>& data, Fault fault) const {
    if (!Exists()) return;
    try {
      std::optional<Record> stored = BinarySerializer::Deserialize<Record>(Path());
      if (!stored) throw engine::Error("{} holds no run", name);
      if (const std::optional<std::string> why = fault(*stored))
        throw engine::Error("{} cannot be run: {}", name, *why);
      data = std::move(stored);
    } catch (const std::exception& error) {
      engine::Log::Error("{} can not be loaded! {}", title, error.what());
      data.reset();
      Save(data);
    }
  }

  std::filesystem::path Path() const { return engine::Paths::Data() / name; }
  bool Exists() const { return engine::FileExists(Path()); }

  const char* name;
  // What the log calls it.
  const char* title;
};
