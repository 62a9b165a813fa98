#include "server/wire_records.h"

#include "engine/storage/crypto.h"
#include "engine/storage/json.h"

namespace wire {

std::string UserObject::Data::ToString() const { return engine::ToJson(*this); }
std::string UserObject::ToString() const { return engine::ToJson(*this); }

bool RuntimeObject::IsBeatenBy(bool otherFinished, float otherRuntime) const {
  if (finished != otherFinished) return otherFinished;
  return finished ? otherRuntime < runtime : otherRuntime > runtime;
}

std::string ChampionshipObject::Data::Bytes() const { return engine::FromBase64(data); }
void ChampionshipObject::Data::SetBytes(std::string_view bytes) { data = engine::ToBase64(bytes); }
std::string ChampionshipObject::Data::ToString() const { return engine::ToJson(*this); }
std::string ChampionshipObject::ToString() const { return engine::ToJson(*this); }

}  // namespace wire
