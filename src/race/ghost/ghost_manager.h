#pragma once

#include "engine/scene/component.h"
#include "race/ghost/ghost_data.h"

class Ghost;
namespace engine {
class Template;
}
namespace wire {
struct ChampionshipObject;
}

// Lives as long as the app: stores recorded runs by id and makes ghost cars of them. A failure is logged and gives
// none.
class GhostManager : public engine::Component {
 public:
  static inline engine::Ref<GhostManager> Instance;

  static void Describe(engine::Schema<GhostManager>& schema);
  // Throws when there is no instance.
  static void Require();

  // Both give the bytes of the file.
  std::optional<std::string> Save(const std::string& id, const GhostData& record, bool compress) const;
  std::optional<std::string> ToBinary(const GhostData& record, bool compress) const {
    return Save("Temp", record, compress);
  }
  std::optional<GhostData> Load(const std::string& id) const;
  std::optional<GhostData> FromBinary(std::string_view bytes) const { return GhostData::FromWrapped(bytes); }
  // The recording inside a run from the server, whatever that holds.
  std::optional<GhostData> Decode(const wire::ChampionshipObject& run) const;
  // Looks for the compressed file only.
  bool RecordExists(const std::string& id) const;
  void Delete(const std::string& id) const;

  // Without `startReplay` the ghost waits at its start.
  engine::Ref<Ghost> CreateGhost(const wire::ChampionshipObject& run, bool startReplay) const {
    return Create(Decode(run), startReplay);
  }
  engine::Ref<Ghost> CreateGhost(const std::string& id, bool startReplay) const {
    return Create(Load(id), startReplay);
  }

 private:
  void OnCreate() override;

  engine::Ref<Ghost> Create(std::optional<GhostData> record, bool startReplay) const;

  // By car number.
  std::vector<engine::Ref<engine::Template>> ghosts;
};
