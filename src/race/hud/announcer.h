#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class Clip;
}  // namespace engine

// Watches the car's stunts: has the crowd cheer a high jump, and pays for a wheelie.
class Announcer : public engine::Component {
 public:
  static inline engine::Ref<Announcer> Instance;

  static void Describe(engine::Schema<Announcer>& schema);
  // Pays the "Fly" reward for a stunt of that many seconds, with its icons and sound.
  static void PayStunt(float seconds);

  float cheerFlyDistance = 1;
  // The wheelie under way, in seconds and metres.
  bool canShowWheelie = false;
  float wheeliedurCNT = 0;
  float distanceTraveled = 0;

 private:
  void OnCreate() override { Instance = this; }
  void OnFirstFrame() override;
  void OnFrame() override;

  void WatchJump(bool flying);
  void WatchWheelie();
  void EndWheelie();
  void PlayCheer();

  engine::Ref<engine::AudioSource> source;
  std::vector<engine::Ref<engine::Clip>> cheerClips;
  float cheerVolume = 1;
  float cheerDisableTime = 0.1f;
  float cheerWheelieDuration = 1;
  float wheelieMinimumDuration = 0.15f;
  // A wheelie survives a flight this short.
  float flyingIgnore = 0.25f;

  float flyingIgnoreCNT = 0;
  engine::Vec2 lastPosition;
  bool cheerEnabled = true;
  bool playCheer = false;
  int preRnd = 0;
};
