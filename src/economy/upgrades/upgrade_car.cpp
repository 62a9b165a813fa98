#include "economy/upgrades/upgrade_car.h"

#include "engine/core/error.h"
#include "engine/storage/prefs.h"

namespace {

std::string LevelKey(UpgradeIdentifier line, int car) {
  constexpr const char* kPrefixes[] = {"Engine", "Suspension", "Control", "Turbo", "Gastank"};
  const int row = static_cast<int>(line) - static_cast<int>(UpgradeIdentifier::Engine);
  return engine::Format("{}{}", engine::At(kPrefixes, row), car);
}

}  // namespace

int UpgradeCar::GetLevel(UpgradeIdentifier line, int car) {
  const int level = engine::Prefs::GetInt(LevelKey(line, car));
  if (level <= kMaxLevel) return level;
  SetLevel(line, car, kMaxLevel);
  return kMaxLevel;
}

void UpgradeCar::SetLevel(UpgradeIdentifier line, int car, int level) {
  engine::Prefs::SetInt(LevelKey(line, car), level);
}
