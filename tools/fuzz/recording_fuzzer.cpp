// Any bytes as a recording, wrapped (as files and the server hold them) and plain: whatever is read must be
// written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/quiet.h"
#include "race/ghost/ghost_data.h"

namespace {

void ExpectStable(const GhostData& record) {
  const std::string plain = record.ToPlain();
  if (GhostData::FromPlain(plain).ToPlain() != plain) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<GhostData> wrapped = GhostData::FromWrapped(bytes)) ExpectStable(*wrapped);
  ExpectStable(GhostData::FromPlain(bytes));
  return 0;
}
