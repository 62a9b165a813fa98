#pragma once

#include <vector>

#include "baker/jobs.h"

namespace baker {

// Stereo sound in memory, with the few edits that must be exact to the sample.
class Wave {
 public:
  static constexpr int kRate = 44100;

  static Wave Read(const fs::path& file);
  // 16-bit FLAC when `file` ends in .flac, otherwise floating-point WAV.
  void Write(const fs::path& file) const;

  void Add(const Wave& layer, double startSeconds);
  void SetPeak(double decibels);
  // Drops the inaudible end.
  void TrimTail();
  // Cuts a seamless loop out of the middle of a steady sound.
  void CutLoop(double seconds);
  // Makes a tune loop: what still rings after `seconds` is laid over the start.
  void WrapTail(double seconds);

 private:
  float Peak() const;

  std::vector<float> samples;  // Left, right, left...
};

}  // namespace baker
