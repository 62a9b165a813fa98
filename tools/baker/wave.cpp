/*
 * Reads, edits and writes stereo sound held as interleaved floats. Offsets and lengths are kept to
 * whole left-right pairs, since an odd one would swap the channels from there on. Layers that Add
 * sums may pass full scale, and Write does not limit them, so the final level is up to SetPeak.
 */
#include "baker/wave.h"

#include <algorithm>
#include <cmath>
#include <sndfile.hh>

#include "engine/core/error.h"

namespace baker {
namespace {

using engine::Error;

constexpr int kChannels = 2;

// Counts both channels, so the result is even: 0.5 seconds is 22050 pairs, or 44100 samples.
size_t SamplesIn(double seconds) { return static_cast<size_t>(std::lround(seconds * Wave::kRate)) * kChannels; }
float Gain(double decibels) { return static_cast<float>(std::pow(10, decibels / 20)); }

}  // namespace

Wave Wave::Read(const fs::path& file) {
  SndfileHandle in(file.string());
  if (in.error() || in.channels() != kChannels || in.samplerate() != kRate) {
    throw Error("{} is not stereo sound at {} Hz", file.string(), kRate);
  }
  Wave wave;
  wave.samples.resize(in.frames() * kChannels);
  in.read(wave.samples.data(), std::ssize(wave.samples));
  return wave;
}

void Wave::Write(const fs::path& file) const {
  const int format = file.extension() == ".flac" ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16 : SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SndfileHandle out(file.string(), SFM_WRITE, format, kChannels, kRate);
  if (out.write(samples.data(), std::ssize(samples)) != std::ssize(samples)) {
    throw Error("cannot write {}: {}", file.string(), out.strError());
  }
}

void Wave::Add(const Wave& layer, double startSeconds) {
  const size_t start = SamplesIn(startSeconds);
  // Grows the sound when the layer ends later, and any gap before the layer is filled with
  // silence.
  samples.resize(std::max(samples.size(), start + layer.samples.size()));
  for (size_t i = 0; i < layer.samples.size(); ++i) samples[start + i] += layer.samples[i];
}

float Wave::Peak() const {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

void Wave::SetPeak(double decibels) {
  const float peak = Peak();
  // Without this the division below would be by zero.
  if (peak == 0) throw Error("the sound is silent");
  const float scale = Gain(decibels) / peak;
  for (float& sample : samples) sample *= scale;
}

void Wave::TrimTail() {
  // About 0.002 of the peak. In a silent sound the floor is 0, nothing is below it and nothing is
  // dropped.
  const float floor = Peak() * Gain(-54);
  while (!samples.empty() && std::abs(samples.back()) < floor && std::abs(samples.end()[-2]) < floor) {
    samples.resize(samples.size() - kChannels);
  }
}

void Wave::CutLoop(double seconds) {
  const size_t length = SamplesIn(seconds);
  const size_t overlap = SamplesIn(0.04);
  // Leaves at least one overlap of sound on either side of the centred cut, so the blend below
  // never reads past the end.
  if (length < overlap || samples.size() < length + 2 * overlap) throw Error("the layers must outlast the loop");
  const size_t start = (samples.size() - length) / (2 * kChannels) * kChannels;
  for (size_t i = 0; i < overlap; ++i) {
    // The loop's head fades from what followed its end into its own sound. Its first sample is
    // thus the one that came right after its last, and the seam does not click.
    samples[start + i] = std::lerp(samples[start + length + i], samples[start + i], static_cast<float>(i) / overlap);
  }
  samples = {samples.begin() + start, samples.begin() + start + length};
}

void Wave::WrapTail(double seconds) {
  const size_t length = SamplesIn(seconds);
  if (length == 0 || samples.size() < length) throw Error("the tune must outlast the loop");
  // A tail longer than the loop wraps more than once: with a loop of 2 seconds, what sounds at 4.5
  // is added at 0.5.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

}  // namespace baker
