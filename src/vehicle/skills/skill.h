#pragma once

#include "engine/content/assets.h"
#include "engine/render/sprite.h"

namespace Brenwick::Skills {

// A permanent upgrade of one rule of the game. Its level lives in the preferences.
class Skill : public engine::Asset {
 public:
  static constexpr int maxLevel = 9;
  static constexpr int displayedMaxLevel = maxLevel + 1;

  static void Describe(engine::Schema<Skill>& schema);
  // From `minimum` at level 0 to `maximum` at the highest.
  static float GetValue(float minimum, float maximum, int level);

  const std::string& Identifier() const { return identifier; }
  const std::string& DisplayName() const { return displayName; }
  const std::string& Description() const { return description; }
  const engine::Ref<engine::Sprite>& Sprite() const { return sprite; }

  int Level() const;
  void SetLevel(int level);
  int DisplayedLevel() const;

 private:
  std::string identifier;
  std::string displayName;
  std::string description;
  engine::Ref<engine::Sprite> sprite;
};

// Each kind has one asset, at its kPath.
template <class Kind>
class SkillKind : public Skill {
 public:
  static engine::Ref<Kind> Load() { return engine::Assets::Load<Kind>(Kind::kPath); }
};

}  // namespace Brenwick::Skills
