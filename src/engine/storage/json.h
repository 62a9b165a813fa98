#pragma once

#include <string>
#include <string_view>

#include "engine/storage/record.h"

namespace engine {

std::string WriteJson(Slot value);
void ReadJson(std::string_view text, Slot value);

// Fields in their listed order, with no blanks. None and numbers that are not finite are written as null.
template <class T>
std::string ToJson(const T& value) {
  return WriteJson(SlotOf(value));
}

// Unknown members are ignored; a missing or null one keeps its default. Throws Error for anything else that is amiss.
template <class T>
T FromJson(std::string_view text) {
  T value = T();
  ReadJson(text, SlotOf(value));
  return value;
}

}  // namespace engine
