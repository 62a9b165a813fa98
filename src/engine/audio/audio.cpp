/*
 * Offers the baked sound files as clips, hands out voices for them and advances the sources in use
 * once per frame. NewVoice puts a source on the sounding list, and Layout takes it off when it is
 * finished or gone. Without a connected speaker the same path runs on silent voices.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/paths.h"
#include "engine/scene/runtime.h"

namespace engine {

ENGINE_SYSTEM(Audio, Audio);

Audio::Audio() {
  const std::filesystem::path folder = Paths::Baked() / "audio";
  std::error_code noFolder;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noFolder)) {
    if (!entry.is_regular_file()) continue;
    // The name is the path below the folder without its extension: "cars/horn.ogg" is offered as
    // "cars/horn".
    Assets::Offer(entry.path().lexically_relative(folder).replace_extension().generic_string(),
                  [file = entry.path()] { return std::make_unique<Clip>(file); });
  }

  if (Time::IsSimulated() || Runtime::Options().display != Display::Window) return;
  speaker = Speaker::Open();
  if (!speaker) Log::Info("There is no sound output; the game is silent");
}

Audio& Audio::Get() { return Runtime::Get<Audio>(); }

void Audio::SetPaused(bool pause) { Get().paused = pause; }
bool Audio::IsPaused() { return Get().paused; }
void Audio::SetSpeaker(std::shared_ptr<Speaker> speaker) { Get().speaker = std::move(speaker); }

std::unique_ptr<Voice> Audio::NewVoice(AudioSource& source, const Clip& clip) {
  // A source already listed isn't added again, or it would be advanced twice in a frame.
  if (!std::ranges::count(sounding, &source, &Ref<AudioSource>::OrNull)) sounding.emplace_back(&source);
  if (speaker && speaker->IsConnected()) return speaker->NewVoice(clip.File(), clip.Length());
  // Given the clip's length, so that a silent sound can still run its course.
  return std::make_unique<SilentVoice>(clip.Length());
}

// After the game's part of the frame and before the wait for the screen, so that a sound starts without delay.
void Audio::Layout() {
  std::erase_if(sounding, [this](const Ref<AudioSource>& source) { return !source || !source->Advance(paused); });
}

}  // namespace engine
