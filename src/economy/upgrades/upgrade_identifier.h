#pragma once

// A car's upgrade lines.
enum class UpgradeIdentifier { None = 0, All = 1, Engine = 2, Suspension = 3, Control = 4, Turbo = 5, Fuel = 6 };
