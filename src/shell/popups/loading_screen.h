#pragma once

#include "shell/popups/popup_core.h"

class Level;
namespace engine {
class AudioSource;
}

// Covers the screen while a scene loads: with a plain text, or with a reel of tracks that stops on the next one.
class LoadingScreen : public popup_core {
 public:
  enum class LoadingType { Static, QuickTour };

  struct QuickTourCard {
    static void Describe(engine::Schema<QuickTourCard>& schema);

    engine::Ref<::Level> Level;
    // Its object in the current show.
    engine::Ref<engine::Object> ID;
  };

  static inline engine::Ref<LoadingScreen> Instance;

  static void Describe(engine::Schema<LoadingScreen>& schema);
  static void Load() { Ensure().Show(LoadingType::Static, -1); }
  static void LoadQuickTour(int targetLevelIndex) { Ensure().Show(LoadingType::QuickTour, targetLevelIndex); }
  static bool IsShowing() { return Instance && Instance->Owner().IsActive(); }

  LoadingType LoadType() const { return _type; }
  // The levels on the reel; the reel stops only on one of them.
  const std::vector<QuickTourCard>& Cards() const { return QuickTourCards; }
  void Close();
  // Brings the reel to rest. With no reel that could, raises OnStopped at once.
  void Stop();

  // Raised once per stop, when the reel has rested.
  engine::Event<> OnStopped;

 private:
  static LoadingScreen& Ensure();

  void OnCreate() override { Instance = this; }
  void OnFrame() override;

  void Show(LoadingType type, int targetLevelIndex);
  void DealCards(int targetLevelIndex);
  bool Spins() const;
  float CardPitch() const;
  void SlowDownFor(engine::Object& target);

  engine::Ref<engine::Object> StaticText, QuickTourBg, QuickTourContent, QuickTourCardTemplate;
  std::vector<QuickTourCard> QuickTourCards;
  engine::Ref<engine::AudioSource> QuickTourSpinSound, QuickTourSpinEndingSound;

  LoadingType _type = LoadingType::Static;
  // Top to bottom.
  std::vector<engine::Ref<engine::Object>> _objects;
  engine::Ref<engine::Object> _quickTourTarget;
  float _stoppedTimer = 0;
  float _quickTourCardSpeed = 0;
  float _quickTourDeceleration = 0;
  bool _quickTourStopping = false;
  bool _quickTourDecelerating = false;
  bool _quickTourSpinEndingSoundPlayed = false;
};
