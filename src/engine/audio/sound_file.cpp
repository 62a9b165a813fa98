/*
 * Decodes a sound through libsndfile into 16-bit samples. The constructor opens the file and
 * refuses what does not fit, then each Read goes on from where the last one ended.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include "engine/core/error.h"

namespace engine {

SoundFile::SoundFile(const std::filesystem::path& file) : handle(nullptr, sf_close) {
  SF_INFO info{};
  handle.reset(sf_open(file.c_str(), SFM_READ, &info));
  if (!handle) throw Error("cannot read the sound {}: {}", file.string(), sf_strerror(nullptr));
  if (info.channels > 2 || info.frames <= 0) throw Error("{} is not a mono or stereo sound", file.string());
  channels = info.channels;
  rate = info.samplerate;
  frames = info.frames;
}

std::span<const int16_t> SoundFile::Read(int64_t count) {
  // One sample per channel: 100 stereo frames need 200. The span below is cut to what was really
  // read, so it is empty at the end.
  samples.resize(count * channels);
  return std::span(samples).first(sf_readf_short(handle.get(), samples.data(), count) * channels);
}

void SoundFile::Rewind() { sf_seek(handle.get(), 0, SEEK_SET); }

}  // namespace engine
