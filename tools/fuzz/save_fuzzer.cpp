// Any bytes as a save file of each kind: a reader may refuse them, but never crash, and what it accepts must be
// written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/json.h"
#include "engine/storage/nrbf.h"
#include "fuzz/quiet.h"
#include "fuzz/save_records.h"

namespace {

template <engine::Record T>
void ReadAs(std::string_view bytes) {
  std::optional<T> record;
  try {
    record = engine::nrbf::Read<T>(bytes);
  } catch (const engine::Error&) {
    return;
  }
  if (!record) return;
  const std::string json = engine::ToJson(*record);
  const std::string again = engine::nrbf::Write(engine::SlotOf(*record), "Fuzz");
  if (engine::ToJson(engine::nrbf::Read<T>(again)) != json) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::ForEachSaveRecord([bytes]<class T>() { ReadAs<T>(bytes); });
  return 0;
}
