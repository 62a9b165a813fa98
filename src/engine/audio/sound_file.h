#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

struct sf_private_tag;

namespace engine {

// An open mono or stereo sound file, decoded piece by piece.
class SoundFile {
 public:
  explicit SoundFile(const std::filesystem::path& file);

  int Channels() const { return channels; }
  int Rate() const { return rate; }
  int64_t Frames() const { return frames; }
  double Seconds() const { return static_cast<double>(frames) / rate; }

  // The interleaved samples of the next `count` frames; fewer at the end. They last until the next call.
  std::span<const int16_t> Read(int64_t count);
  void Rewind();

 private:
  std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> handle;
  std::vector<int16_t> samples;
  int channels = 0;
  int rate = 0;
  int64_t frames = 0;
};

}  // namespace engine
