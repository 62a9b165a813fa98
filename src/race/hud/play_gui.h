#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class HealthBar;
class gauge;

// The display of a race in any mode: counters, dials, pedals and the modes' panels.
class play_GUI : public engine::Component {
 public:
  using Go = engine::Ref<engine::Object>;
  using Label = engine::Ref<engine::Text>;

  // The mode switches `mainPanel`; the display hides `overlay` while the information line has the room.
  class ModePanel {
   public:
    static void Describe(engine::Schema<ModePanel>& schema);

    bool Enabled() const { return overlay->IsActive(); }
    void SetEnabled(bool enabled) { overlay->SetActive(enabled); }
    void Show() { mainPanel->SetActive(true); }
    void Hide() { mainPanel->SetActive(false); }

   private:
    Go overlay, mainPanel;
  };

  // The time to beat, and the stars that it is worth.
  class TimeTrial : public ModePanel {
   public:
    static void Describe(engine::Schema<TimeTrial>& schema);

    void SetTargetTime(int stars, std::string formattedTime);

   private:
    Label targetTimeText;
    engine::Ref<engine::Sprite> goldStar, silverStar;
    std::vector<engine::Ref<engine::Image>> starImages;
  };

  // The course's flags, each with the place in which the player reached it.
  class LastManStanding : public ModePanel {
   public:
    static void Describe(engine::Schema<LastManStanding>& schema);

    void Show(int flagCount);
    void ActivateFlags(int flagCount);
    void ReachFlag(int flagIndex, int position);

   private:
    engine::Color flagDefaultColor, flagReachedColor, gold, silver, bronze, red;
    std::vector<engine::Ref<engine::Image>> flags;
    std::vector<Label> flagPositions;
    std::vector<Go> fades;
  };

  static inline engine::Ref<play_GUI> Instance;

  static void Describe(engine::Schema<play_GUI>& schema);
  // Replaces the current display.
  static engine::Ref<play_GUI> load();
  // Where the race's popups go.
  static Go Canvas_play() { return Instance->Owner().Parent(); }
  // Countdowns wait while this holds.
  static bool IsShowingTutorial() { return !Instance || Instance->tutorialGO->IsActive(); }

  void init();
  void SetDistance(std::string text);
  // An empty text hides the race time, or the countdown.
  void ShowTime(std::string text = {});
  void ShowStartTime(std::string text = {});
  void PlayBeep0();
  void SetButtonState(bool shown) { buttons->SetActive(shown); }

  TimeTrial& TimeTrialPanel() { return timeTrial; }
  LastManStanding& LastManStandingPanel() { return lastManStanding; }
  const engine::Ref<gauge>& FuelGauge() const { return gauge_fuel; }
  const engine::Ref<gauge>& SpeedGauge() const { return gauge_speed; }
  const engine::Ref<::HealthBar>& HealthBar() const { return healthBar; }
  const Go& FuelIcon() const { return fuel_icon; }
  const Go& EarningEffectPort() const { return earning_effect_port; }

  void OnFuelRefillUsed() { fuelRefillIcon->SetActive(false); }
  // Sends icons for what the wallet already holds to the counters.
  void ShowEarnings(int coins, int experience) const;
  void show_wing_effect();
  void effect_fuel_work(bool is_low);
  void clear_all_effect();
  void OnRestart();

  // What the controls do.
  void Gas();
  void Brake();
  void ReleaseGas();
  void ReleaseBrake();
  void pause();
  void ActivateNitro();
  void ActivateShield();
  void InitializeNitroButton();
  void InitializeShieldButton();

 private:
  void OnCreate() override;
  void OnFrame() override;

  void ChooseTutorial();
  engine::Routine CloseLoadingScreen();
  void SetInformation(std::string text, engine::Color color, float size);
  // "Race 2/5" while the countdown shows.
  void ShowCareerRace();
  // The weekly challenge's name and the time it has left; time up ends the race.
  void ShowChallengeTime();
  void FadeOut(const Go& notice) const;

  Go icon_coin, icon_exp;
  Label distance_txt, coin_txt, exp_txt;
  engine::Ref<gauge> gauge_speed, gauge_fuel;
  Go fuel_icon;
  Label timeText, additionalInfoText, startTimeText;
  Go buttons;
  engine::Ref<engine::AudioSource> beep0;
  engine::Ref<engine::Button> NO2_btn, shieldButton;
  Go pauseButton;
  Go wing_container, wing_level_1, wing_level_2;
  Label cheer_txt;
  Go earning_effect_port, lowFuelFlash;
  Go fuel_container, low_txt, full_txt, ray_img, fuel_img;
  TimeTrial timeTrial;
  LastManStanding lastManStanding;
  Go tutorialGO;
  Label tutorialTitle, tutorialDescription;
  engine::Ref<::HealthBar> healthBar;
  Label speedText;
  Go fuelRefillIcon;
  engine::Color white, red;
  // How long the jump and fuel notices take to fade.
  float noticeSeconds = 0;
};
