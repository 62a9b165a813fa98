#pragma once

// A car's upgrade lines.
enum class UpgradeIdentifier { None = 0, All = 1, Engine = 2, Suspension = 3, Control = 4, Turbo = 5, Fuel = 6 };

constexpr UpgradeIdentifier kUpgradeLines[] = {UpgradeIdentifier::Engine, UpgradeIdentifier::Suspension,
                                               UpgradeIdentifier::Control, UpgradeIdentifier::Turbo,
                                               UpgradeIdentifier::Fuel};

// The place in kUpgradeLines; outside it for None and All.
constexpr int LineIndex(UpgradeIdentifier line) {
  return static_cast<int>(line) - static_cast<int>(UpgradeIdentifier::Engine);
}
