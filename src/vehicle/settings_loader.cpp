/*
 * Sets the volume and the on/off state of the car's engine source and of the parent's source,
 * after waiting for the end of the frame.
 */
#include "vehicle/settings_loader.h"

#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "shell/audio/sound_manager.h"
#include "vehicle/car_controller.h"

using namespace engine;

namespace {

constexpr float kEngineVolume = 0.3f;
constexpr float kHubVolume = 0.7f;

// A clip that is not in the table gets factor 1.
float VolumeFactor(const Ref<Clip>& clip) {
  static const std::map<std::string, float> kFactors{
      {"engine-bigmonster", 1.5f}, {"engine-police", 2},  {"Engine Sound", 2}, {"engine-roar", 2},
      {"engine-hotrod", 2},        {"engine-monster", 3}, {"engine-muscle", 3}};
  const auto found = kFactors.find(clip ? clip->AssetName() : "");
  return found == kFactors.end() ? 1 : found->second;
}

}  // namespace

ENGINE_COMPONENT(SettingsLoader);

// The car exists by the end of the scene's first frame.
Routine SettingsLoader::ApplySoundSwitch() {
  co_await EndOfFrame();
  const bool soundOn = SoundManager::is_sound_on();
  // Without a car only the parent's source is set.
  if (CarController::Instance) {
    const auto engineSound = CarController::Instance->Get<AudioSource>();
    engineSound->SetEnabled(soundOn);
    engineSound->SetLoop(true);
    // The largest factor, 3, gives 0.3 * 3 = 0.9; a factor above 3.33 would take the volume past
    // 1.
    engineSound->SetVolume(kEngineVolume * VolumeFactor(engineSound->GetClip()));
    engineSound->Play();
  }
  const auto hubSound = Owner().Parent()->Get<AudioSource>();
  hubSound->SetEnabled(soundOn);
  hubSound->SetVolume(kHubVolume);
}
