// Any text as the reply of the mediation server, read as the ad manager reads it, with the orders of the ad networks
// that it logs and follows. Refusing is fine; crashing is not, and what is accepted must read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/ad_records.h"
#include "engine/core/text.h"
#include "fuzz/quiet.h"
#include "fuzz/read_back.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SilenceLog();
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto reply = fuzz::ReadBack<Brenwick::AdManagement::Common::MediationData>(body)) {
    engine::Join(reply->interstitial, ", ");
    engine::Join(reply->rewarded, ", ");
  }
  return 0;
}
