/*
 * Opens the sound just long enough to measure it, so an unreadable file throws here.
 */
#include "engine/audio/clip.h"

#include "engine/audio/sound_file.h"

namespace engine {

Clip::Clip(std::filesystem::path path) : file(std::move(path)), length(SoundFile(file).Seconds()) {}

}  // namespace engine
