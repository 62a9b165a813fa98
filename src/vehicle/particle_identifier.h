#pragma once

// What the wheels throw up.
enum class ParticleIdentifier { None = 0, Mud = 1, Sand = 2, Lava = 3, Ice = 4, DefaultDirt = 5, DefaultSnow = 6 };
