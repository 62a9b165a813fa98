#pragma once

#include "engine/scene/component.h"

class LevelUpPanel;
namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// The menu's XP bar. It remembers what it last showed, and fills from there to what the races have earned since.
class XPLevelDisplay : public engine::Component {
 public:
  static inline engine::Ref<XPLevelDisplay> Instance;
  // The menu is locked meanwhile.
  static inline bool isShowingProgress = false;

  static void Describe(engine::Schema<XPLevelDisplay>& schema);
  static bool IsAnimationPending();
  static bool IsAnimating() { return isShowingProgress; }
  static void ForceReset();

 private:
  // Seconds of real time.
  static constexpr float animationDelay = 0.5f;
  static constexpr float progressBarFillSpeed = 3;
  static constexpr float maxAnimationTime = 6;

  void OnCreate() override;
  void OnFirstFrame() override { Refresh(); }
  void OnDisable() override;

  void OnXPChanged(int) { Refresh(); }
  void Refresh();
  engine::Routine ShowProgress(float startProgress, float targetProgress, int startLevel, int targetLevel);
  void Draw(float progress, int level);
  void DrawWallet();
  void SetSparkPosition(float progress);
  void ShowSpark(bool shown);

  static inline int lastShownXP = -1;
  static inline int lastShownLevel = -1;
  static inline float lastShownProgress = -1;

  engine::Ref<engine::Image> progressImage;
  engine::Ref<engine::Text> xpLevelText, amountText;
  // The spark that rides the end of the bar: its picture, and the camera and particles behind that.
  engine::Ref<engine::Object> sparksTransform, sparksCamera;
  engine::Ref<engine::ParticleSystem> sparksParticles;
  engine::Ref<LevelUpPanel> levelUpPanel;
};
