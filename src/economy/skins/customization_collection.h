/*
 * Holds the car customizations stored in "Customizations.dat": the collection lists one entry per
 * car, and Fields gives each member the name it is stored under, which makes those names part of
 * the save format.
 */
#pragma once

#include "engine/storage/record.h"

// One car's entries; values[i] belongs to keys[i].
struct CustomizationData {
  static constexpr auto kStoredName = "CustomizationData";
  engine::FieldList Fields() { return {{"identifier", identifier}, {"keys", keys}, {"values", values}}; }

  std::string identifier;
  std::vector<std::string> keys;
  std::vector<std::string> values;
};

// The record of "Customizations.dat".
struct CustomizationCollection {
  static constexpr auto kStoredName = "CustomizationCollection";
  engine::FieldList Fields() { return {{"customizations", customizations}}; }

  std::vector<CustomizationData> customizations;
};
