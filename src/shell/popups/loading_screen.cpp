/*
 * Covers a scene load with either a static text or a vertical reel of level cards. Ensure creates
 * the instance on demand, Show resets the previous run and deals the cards, and OnFrame moves them
 * upward and sends the one that leaves at the top back to the bottom. Stop either raises OnStopped
 * at once or sets a flag; with the flag set, later frames wait for a fitting position, brake the
 * target card into the middle, let it rest and then raise the event.
 */
#include "shell/popups/loading_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/sound_manager.h"
#include "shell/foundation/resources_controller_v1.h"
#include "shell/popups/share_gui.h"
#include "track/level.h"

using engine::Object;
using engine::Ref;
using engine::Time;

ENGINE_COMPONENT(LoadingScreen);

namespace {

constexpr float kCardSpacing = 80;
constexpr float kSpinSpeed = 3200;
constexpr float kRestSeconds = 2;

}  // namespace

void LoadingScreen::QuickTourCard::Describe(engine::Schema<QuickTourCard>& schema) {
  schema.Field("Level", &QuickTourCard::Level);
}

void LoadingScreen::Describe(engine::Schema<LoadingScreen>& schema) {
  schema.Inherit<popup_core>()
      .Field("StaticText", &LoadingScreen::StaticText)
      .Field("QuickTourBg", &LoadingScreen::QuickTourBg)
      .Field("QuickTourContent", &LoadingScreen::QuickTourContent)
      .Field("QuickTourCardTemplate", &LoadingScreen::QuickTourCardTemplate)
      .Field("QuickTourCards", &LoadingScreen::QuickTourCards)
      .Field("QuickTourSpinSound", &LoadingScreen::QuickTourSpinSound)
      .Field("QuickTourSpinEndingSound", &LoadingScreen::QuickTourSpinEndingSound)
      .Action("Load", &LoadingScreen::Load)
      .Action("LoadQuickTour", &LoadingScreen::LoadQuickTour)
      .Action("Stop", &LoadingScreen::Stop)
      .Action("Close", &LoadingScreen::Close);
}

LoadingScreen& LoadingScreen::Ensure() {
  // Instance is set by OnCreate of the loaded prefab, which has to run before the dereference
  // below.
  if (!Instance) resources_controller_v1::load_prefab_CLONE("popup/loading_GUI", share_GUI::Root(), false);
  return *Instance;
}

void LoadingScreen::Show(LoadingType type, int targetLevelIndex) {
  _type = type;
  _stoppedTimer = kRestSeconds;
  // DealCards appends to this list, so the cards of the last show must be out of it first.
  for (const Ref<Object>& card : std::exchange(_objects, {})) card->Destroy();

  const bool reel = type == LoadingType::QuickTour;
  StaticText->SetActive(!reel);
  QuickTourBg->SetActive(reel);
  QuickTourContent->SetActive(reel);
  if (reel) DealCards(targetLevelIndex);
  Owner().SetActive(true);
}

void LoadingScreen::DealCards(int targetLevelIndex) {
  _quickTourStopping = _quickTourDecelerating = false;
  _quickTourTarget = nullptr;
  _quickTourCardSpeed = kSpinSpeed;
  _quickTourDeceleration = 0;
  // Each slot swaps with a randomly picked one. This reorders the member itself, so Cards() hands
  // out the new order too.
  for (QuickTourCard& card : QuickTourCards) std::swap(card, engine::Random::Pick(QuickTourCards));

  float y = QuickTourContent->Size().y / 2;
  for (QuickTourCard& card : QuickTourCards) {
    const Ref<Object> copy = _objects.emplace_back(engine::Clone(*QuickTourCardTemplate, QuickTourContent));
    copy->SetLocalPosition({0, y});
    copy->SetActive(true);
    card.ID = copy;
    // With an index that is on no card the target stays null, and Stop then has nothing to wait
    // for.
    if (card.Level->index == targetLevelIndex) _quickTourTarget = card.ID;
    if (const auto name = copy->FindChild("Mask/TrackName"))
      name->Get<engine::Text>()->SetText(card.Level->displayName);
    if (const auto picture = copy->FindChild("Mask/Background")) {
      picture->Get<engine::Image>()->SetSprite(card.Level->preview);
    }
    // CardPitch measures the first dealt card, so it can be called only once _objects holds one.
    y -= CardPitch();
  }
}

void LoadingScreen::Close() {
  QuickTourSpinSound->Stop();
  QuickTourSpinEndingSound->Stop();
  close();
}

bool LoadingScreen::Spins() const { return _type == LoadingType::QuickTour && _objects.size() > 3; }
float LoadingScreen::CardPitch() const { return _objects.front()->Size().y + kCardSpacing; }

void LoadingScreen::Stop() {
  // Slowing down starts a whole visible height below the middle, so a card must come round lower than that.
  const auto reachesLowEnough = [this] {
    const float height = QuickTourContent->Size().y;
    // A card that has just wrapped sits at this height. With height 1000 and pitch 500, four cards
    // give 750 - 2000 = -1250, which is below -1000; three give -750, which is not.
    return height / 2 + CardPitch() / 2 - CardPitch() * static_cast<float>(_objects.size()) < -height;
  };
  if (Spins() && _quickTourTarget && reachesLowEnough()) {
    _quickTourStopping = true;
  } else {
    OnStopped.Raise();
  }
}

void LoadingScreen::OnFrame() {
  if (!Spins()) return;
  const engine::Vec2 travel{0, _quickTourCardSpeed * Time::Delta()};
  for (const Ref<Object>& card : _objects) card->SetLocalPosition(card->LocalPosition() + travel);

  const Ref<Object> first = _objects.front();
  if (first->LocalPosition().y >= (QuickTourContent->Size().y + CardPitch()) / 2) {
    // Placing it relative to the last card, not at a fixed spot, keeps the spacing even when a
    // long frame overshoots the edge.
    first->SetLocalPosition(_objects.back()->LocalPosition() - engine::Vec2{0, CardPitch()});
    std::ranges::rotate(_objects, _objects.begin() + 1);
    if (SoundManager::is_sound_on()) QuickTourSpinSound->Play();
  }
  // Last, because a handler of OnStopped may show the screen anew.
  if (_quickTourStopping) SlowDownFor(*_quickTourTarget);
}

void LoadingScreen::SlowDownFor(Object& target) {
  const float y = target.LocalPosition().y, height = QuickTourContent->Size().y;
  if (!_quickTourDecelerating) {
    if (y >= -height) return;
    _quickTourDecelerating = true;
    // Constant braking over distance d needs v²/(2d). At speed 3200 and y = -1024 that is 5000, so
    // the card stops after 0.64 seconds, having covered 1024.
    _quickTourDeceleration = -(_quickTourCardSpeed * _quickTourCardSpeed) / (2 * std::abs(y));
    _quickTourSpinEndingSoundPlayed = false;
    return;
  }

  _quickTourCardSpeed = std::max(0.0f, _quickTourCardSpeed + _quickTourDeceleration * Time::Delta());
  // The target grows from 1.0 at half the height away or more to 1.2 in the middle; a quarter of
  // the height away gives 1.1.
  target.SetScale(1.2f - 0.2f * engine::Clamp01(std::abs(y) / (height / 2)));
  if (_quickTourCardSpeed > 0) return;
  if (!std::exchange(_quickTourSpinEndingSoundPlayed, true) && SoundManager::is_sound_on()) {
    QuickTourSpinEndingSound->Play();
  }
  _stoppedTimer = std::max(0.0f, _stoppedTimer - Time::Delta());
  if (_stoppedTimer > 0) return;
  // Once per stop: a listener that stays subscribed must not start its work again in every frame.
  _quickTourStopping = false;
  OnStopped.Raise();
}
