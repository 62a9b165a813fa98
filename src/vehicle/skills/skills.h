/*
 * Gives each kind of skill its asset path, its range and a getter for the factor at the current
 * level. SkillKind's Load fetches the asset by kPath, and the getter passes the range and Level()
 * to GetValue. The level is read from the preferences on each call, so an upgrade counts from the
 * next call on. With the default ranges each factor is 1 at level 0, which leaves a rule
 * unchanged.
 */
#pragma once

#include "vehicle/skills/skill.h"

// The twelve kinds of skill. A rule asks for its factor with GripSkill::Load()->GripMultiplier().
namespace Brenwick::Skills {

// A falling range: level 3 gives 1 - 0.2 * 3 / 9, about 0.93, and level 9 gives 0.8.
class BouncyBoulderSkill : public SkillKind<BouncyBoulderSkill> {
 public:
  static constexpr auto kPath = "Skills/Bouncy Boulder Skill";
  static void Describe(engine::Schema<BouncyBoulderSkill>& schema);
  float DamageMultiplier() const { return GetValue(damageMin, damageMax, Level()); }

 private:
  float damageMin = 1, damageMax = 0.8f;
};

// Here a smaller health is the upgrade, so the factor falls to 0.8, the reverse of HealthSkill.
class BreakableItemSkill : public SkillKind<BreakableItemSkill> {
 public:
  static constexpr auto kPath = "Skills/Breakable Item Skill";
  static void Describe(engine::Schema<BreakableItemSkill>& schema);
  float HealthMultiplier() const { return GetValue(healthMin, healthMax, Level()); }

 private:
  float healthMin = 1, healthMax = 0.8f;
};

class FuelUsageSkill : public SkillKind<FuelUsageSkill> {
 public:
  // The path says "Fuel Skill", unlike the class name, so paths cannot be worked out from class
  // names.
  static constexpr auto kPath = "Skills/Fuel Skill";
  static void Describe(engine::Schema<FuelUsageSkill>& schema);
  float FuelUsageMultiplier() const { return GetValue(fuelMin, fuelMax, Level()); }

 private:
  // At the top level usage is 0.8 of normal, a fifth less.
  float fuelMin = 1, fuelMax = 0.8f;
};

class GemRewardSkill : public SkillKind<GemRewardSkill> {
 public:
  static constexpr auto kPath = "Skills/Gem Reward Skill";
  static void Describe(engine::Schema<GemRewardSkill>& schema);
  // Returns a factor, not a chance; a caller that multiplies a chance by it must allow for up to
  // 1.2 times the base.
  float GemChanceMultiplier() const { return GetValue(gemChanceMin, gemChanceMax, Level()); }

 private:
  float gemChanceMin = 1, gemChanceMax = 1.2f;
};

class GravitySkill : public SkillKind<GravitySkill> {
 public:
  static constexpr auto kPath = "Skills/Gravity Skill";
  static void Describe(engine::Schema<GravitySkill>& schema);
  float GravityMultiplier() const { return GetValue(gravityMin, gravityMax, Level()); }

 private:
  // Rises with the level: more gravity counts as the upgrade, up to 1.2 times.
  float gravityMin = 1, gravityMax = 1.2f;
};

class GripSkill : public SkillKind<GripSkill> {
 public:
  static constexpr auto kPath = "Skills/Grip Skill";
  static void Describe(engine::Schema<GripSkill>& schema);
  float GripMultiplier() const { return GetValue(gripMin, gripMax, Level()); }

 private:
  // Level 6 gives 1 + 0.2 * 6 / 9, about 1.13.
  float gripMin = 1, gripMax = 1.2f;
};

class HealthSkill : public SkillKind<HealthSkill> {
 public:
  static constexpr auto kPath = "Skills/Health Skill";
  static void Describe(engine::Schema<HealthSkill>& schema);
  float HealthMultiplier() const { return GetValue(healthMin, healthMax, Level()); }

 private:
  // Same member names as in BreakableItemSkill, but the range goes up instead of down.
  float healthMin = 1, healthMax = 1.2f;
};

// Has the same getter name and default range as BouncyBoulderSkill, but its own asset, so the two
// levels are separate as long as the identifiers differ.
class MeteorSkill : public SkillKind<MeteorSkill> {
 public:
  static constexpr auto kPath = "Skills/Meteor Skill";
  static void Describe(engine::Schema<MeteorSkill>& schema);
  float DamageMultiplier() const { return GetValue(damageMin, damageMax, Level()); }

 private:
  float damageMin = 1, damageMax = 0.8f;
};

// One level drives two factors, so pull and speed rise together and cannot be bought apart.
class NitroPowerSkill : public SkillKind<NitroPowerSkill> {
 public:
  static constexpr auto kPath = "Skills/Nitro Power Skill";
  static void Describe(engine::Schema<NitroPowerSkill>& schema);
  float PullPowerMultiplier() const { return GetValue(pullPowerMin, pullPowerMax, Level()); }
  float SpeedMultiplier() const { return GetValue(speedMin, speedMax, Level()); }

 private:
  float pullPowerMin = 1, pullPowerMax = 1.2f;
  float speedMin = 1, speedMax = 1.2f;
};

// Scales how long the nitro effects last; their strength belongs to NitroPowerSkill, which has its
// own level.
class NitroTimeSkill : public SkillKind<NitroTimeSkill> {
 public:
  static constexpr auto kPath = "Skills/Nitro Time Skill";
  static void Describe(engine::Schema<NitroTimeSkill>& schema);
  float PullPowerTimeMultiplier() const { return GetValue(pullPowerTimeMin, pullPowerTimeMax, Level()); }
  float SpeedTimeMultiplier() const { return GetValue(speedTimeMin, speedTimeMax, Level()); }

 private:
  float pullPowerTimeMin = 1, pullPowerTimeMax = 1.2f;
  float speedTimeMin = 1, speedTimeMax = 1.2f;
};

class ShieldSkill : public SkillKind<ShieldSkill> {
 public:
  static constexpr auto kPath = "Skills/Shield Skill";
  static void Describe(engine::Schema<ShieldSkill>& schema);
  float ShieldTimeMultiplier() const { return GetValue(shieldTimeMin, shieldTimeMax, Level()); }

 private:
  // The widest default range of all kinds: level 9 gives 1.4, and each level adds about 0.044.
  float shieldTimeMin = 1, shieldTimeMax = 1.4f;
};

class WindSkill : public SkillKind<WindSkill> {
 public:
  static constexpr auto kPath = "Skills/Wind Skill";
  static void Describe(engine::Schema<WindSkill>& schema);
  float WindForceMultiplier() const { return GetValue(windForceMin, windForceMax, Level()); }

 private:
  // Falls from 1 to 0.8, so the wind gets weaker with each level.
  float windForceMin = 1, windForceMax = 0.8f;
};

}  // namespace Brenwick::Skills
