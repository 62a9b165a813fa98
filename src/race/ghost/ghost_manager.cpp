/*
 * Keeps recorded runs as files in the data folder and builds ghost cars from them. Load and Decode
 * both end in an optional record, and Create takes that as it comes, so a run that could not be
 * read passes through as an empty reference. The two forms of a run differ in file name, and the
 * name alone decides how the bytes are read back.
 */
#include "race/ghost/ghost_manager.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/paths.h"
#include "engine/storage/files.h"
#include "race/ghost/ghost.h"
#include "server/wire_records.h"

using engine::Log;

ENGINE_COMPONENT(GhostManager);

namespace {

// The id "Temp" gives "Temp.bz2" when compressed and "Temp" when plain.
std::filesystem::path FileOf(const std::string& id, bool compressed) {
  return engine::Paths::Data() / (compressed ? id + ".bz2" : id);
}

}  // namespace

void GhostManager::Describe(engine::Schema<GhostManager>& schema) { schema.Field("ghosts", &GhostManager::ghosts); }

void GhostManager::Require() {
  if (!Instance) throw engine::Error("GhostManager is null.");
}

void GhostManager::OnCreate() {
  // A later copy removes itself and leaves Instance with the first.
  if (Instance) return Owner().Destroy();
  Instance = this;
  Owner().KeepAcrossScenes();
}

std::optional<std::string> GhostManager::Save(const std::string& id, const GhostData& record, bool compress) const {
  std::optional<std::string> stored;
  engine::Guarded([&] {
    std::string bytes = compress ? record.ToWrapped() : record.ToPlain();
    engine::WriteFile(FileOf(id, compress), bytes);
    Log::Info("{0} stored: {1}", id, FileOf(id, compress).string());
    // Set last, so a throw while packing or writing leaves the result empty.
    stored = std::move(bytes);
  });
  return stored;
}

std::optional<GhostData> GhostManager::Load(const std::string& id) const {
  // The compressed file wins if both exist. If neither does, the plain path is tried and ends in
  // the "not found" message.
  const bool compressed = RecordExists(id);
  const std::filesystem::path file = FileOf(id, compressed);
  try {
    const std::string bytes = engine::ReadFile(file);
    return compressed ? FromBinary(bytes) : GhostData::FromPlain(bytes);
  } catch (const engine::FileNotFound&) {
    Log::Info("{0} file not found", file.string());
  } catch (const engine::Error& error) {
    Log::Error(error.what());
  }
  return std::nullopt;
}

std::optional<GhostData> GhostManager::Decode(const wire::ChampionshipObject& run) const {
  std::optional<GhostData> record;
  // A run without data gives none with no attempt to unpack it.
  if (!run.data.data.empty()) engine::Guarded([&] { record = FromBinary(run.data.Bytes()); });
  return record;
}

bool GhostManager::RecordExists(const std::string& id) const { return engine::FileExists(FileOf(id, true)); }

void GhostManager::Delete(const std::string& id) const {
  // Both forms must go, or Load would fall back to a plain file left behind.
  for (const bool compressed : {false, true}) engine::RemoveFile(FileOf(id, compressed));
}

engine::Ref<Ghost> GhostManager::Create(std::optional<GhostData> record, bool startReplay) const {
  // The version must match exactly, as a newer record carries nothing but its version.
  if (!record || record->version != GhostData::currentGlobalVersion) return {};
  if (!engine::HasIndex(ghosts, record->car)) {
    Log::Error("Car index out of range: {}", record->car);
    return {};
  }
  const auto copy = ghosts[record->car]->Instantiate();
  copy->SetName(copy->Name() + " (Ghost)");
  const auto ghost = copy->Get<Ghost>();
  if (!ghost) {
    Log::Error("Ghost component does not exist on object: {}", copy->Name());
  } else if (startReplay) {
    ghost->StartReplay(std::move(*record));
  } else {
    ghost->LoadReplay(std::move(*record));
  }
  return ghost;
}
