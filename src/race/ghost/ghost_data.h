#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"

// Where each tracked piece of a car was at one moment.
struct GhostFrame {
  struct State {
    bool operator==(const State&) const = default;

    engine::Vec3 position;
    // Degrees, from 0 up to 360.
    float rotation = 0;
  };

  bool operator==(const GhostFrame&) const = default;

  // Milliseconds of the recording clock.
  float timestamp = 0;
  std::vector<State> states;
};

// One recorded run, and the two byte forms in which it is stored and sent.
struct GhostData {
  static constexpr int currentGlobalVersion = 2;
  // The recording and replay clocks gain this many milliseconds in a physics step: 5/6 of race time.
  static constexpr float kClockStep = 1000.0f / 60;

  GhostData() = default;
  GhostData(std::string player, int level, int car, int paint, int wheel, float duration,
            std::vector<GhostFrame> frames);

  bool operator==(const GhostData&) const = default;

  // The little-endian layout, filled with zeros to the smallest 256 * 2^k bytes that hold it.
  std::string ToPlain() const;
  // The plain form's size, then that form as a bzip2 stream.
  std::string ToWrapped() const;
  // Damage is logged, and the record keeps what came before it. A newer version gives the version alone.
  static GhostData FromPlain(std::string_view bytes);
  // A bad size or stream is logged and gives none.
  static std::optional<GhostData> FromWrapped(std::string_view bytes);

  std::string player;
  int level = 0;
  int car = 0;
  int paint = 0;
  int wheel = 0;
  // Seconds of the recording clock.
  float duration = 0;
  std::vector<GhostFrame> frames;
  int version = 0;
};
