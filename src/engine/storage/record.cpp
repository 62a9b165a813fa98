#include "engine/storage/record.h"

#include <cstring>

namespace engine {

int32_t Slot::Int32() const {
  int32_t value;
  std::memcpy(&value, address, sizeof value);
  return value;
}

void Slot::SetInt32(int32_t value) const { std::memcpy(address, &value, sizeof value); }

}  // namespace engine
