// Any text as the body of each reply of the game server, read as the game reads it: into the reply's record, then
// the recordings, times and difficulty that it carries. Refusing is fine; crashing is not, and what is accepted must
// read back unchanged from its own JSON.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/storage/crypto.h"
#include "engine/storage/json.h"
#include "fuzz/quiet.h"
#include "race/ghost/ghost_data.h"
#include "server/difficulty_data.h"
#include "server/wire_records.h"

namespace {

template <class T>
std::optional<T> ReadAs(std::string_view body) {
  try {
    T reply = engine::FromJson<T>(body);
    const std::string json = engine::ToJson(reply);
    if (engine::ToJson(engine::FromJson<T>(json)) != json) std::abort();
    return reply;
  } catch (const engine::Error&) {
    return std::nullopt;
  }
}

void ReadRun(const wire::ChampionshipObject& run) {
  try {
    GhostData::FromWrapped(run.data.Bytes());
  } catch (const engine::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  ReadAs<wire::LoginResponse>(body);
  ReadAs<wire::IdResponse>(body);
  ReadAs<wire::ErrorResponse>(body);
  ReadAs<wire::GetTimeTrialResponse>(body);
  ReadAs<wire::GetLevelRanksResponse>(body);
  ReadAs<DifficultyData>(body);
  if (const auto time = ReadAs<wire::GetServerTimeResponse>(body)) engine::Date::Parse(time->time);
  if (const auto run = ReadAs<wire::ChampionshipObject>(body)) ReadRun(*run);
  if (const auto opponents = ReadAs<wire::GetOpponentsResponse>(body); opponents && opponents->opponents) {
    for (const wire::ChampionshipObject& run : *opponents->opponents) ReadRun(run);
  }
  return 0;
}
