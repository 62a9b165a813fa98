#pragma once

#include "vehicle/skills/skill.h"

// The twelve kinds of skill. A rule asks for its factor with GripSkill::Load()->GripMultiplier().
namespace Brenwick::Skills {

class BouncyBoulderSkill : public SkillKind<BouncyBoulderSkill> {
 public:
  static constexpr auto kPath = "Skills/Bouncy Boulder Skill";
  static void Describe(engine::Schema<BouncyBoulderSkill>& schema);
  float DamageMultiplier() const { return ValueOf(damage); }

 private:
  Range damage{1, 0.8f};
};

class BreakableItemSkill : public SkillKind<BreakableItemSkill> {
 public:
  static constexpr auto kPath = "Skills/Breakable Item Skill";
  static void Describe(engine::Schema<BreakableItemSkill>& schema);
  float HealthMultiplier() const { return ValueOf(health); }

 private:
  Range health{1, 0.8f};
};

class FuelUsageSkill : public SkillKind<FuelUsageSkill> {
 public:
  static constexpr auto kPath = "Skills/Fuel Skill";
  static void Describe(engine::Schema<FuelUsageSkill>& schema);
  float FuelUsageMultiplier() const { return ValueOf(fuel); }

 private:
  Range fuel{1, 0.8f};
};

class GemRewardSkill : public SkillKind<GemRewardSkill> {
 public:
  static constexpr auto kPath = "Skills/Gem Reward Skill";
  static void Describe(engine::Schema<GemRewardSkill>& schema);
  float GemChanceMultiplier() const { return ValueOf(gemChance); }

 private:
  Range gemChance{1, 1.2f};
};

class GravitySkill : public SkillKind<GravitySkill> {
 public:
  static constexpr auto kPath = "Skills/Gravity Skill";
  static void Describe(engine::Schema<GravitySkill>& schema);
  float GravityMultiplier() const { return ValueOf(gravity); }

 private:
  Range gravity{1, 1.2f};
};

class GripSkill : public SkillKind<GripSkill> {
 public:
  static constexpr auto kPath = "Skills/Grip Skill";
  static void Describe(engine::Schema<GripSkill>& schema);
  float GripMultiplier() const { return ValueOf(grip); }

 private:
  Range grip{1, 1.2f};
};

class HealthSkill : public SkillKind<HealthSkill> {
 public:
  static constexpr auto kPath = "Skills/Health Skill";
  static void Describe(engine::Schema<HealthSkill>& schema);
  float HealthMultiplier() const { return ValueOf(health); }

 private:
  Range health{1, 1.2f};
};

class MeteorSkill : public SkillKind<MeteorSkill> {
 public:
  static constexpr auto kPath = "Skills/Meteor Skill";
  static void Describe(engine::Schema<MeteorSkill>& schema);
  float DamageMultiplier() const { return ValueOf(damage); }

 private:
  Range damage{1, 0.8f};
};

class NitroPowerSkill : public SkillKind<NitroPowerSkill> {
 public:
  static constexpr auto kPath = "Skills/Nitro Power Skill";
  static void Describe(engine::Schema<NitroPowerSkill>& schema);
  float PullPowerMultiplier() const { return ValueOf(pullPower); }
  float SpeedMultiplier() const { return ValueOf(speed); }

 private:
  Range pullPower{1, 1.2f};
  Range speed{1, 1.2f};
};

class NitroTimeSkill : public SkillKind<NitroTimeSkill> {
 public:
  static constexpr auto kPath = "Skills/Nitro Time Skill";
  static void Describe(engine::Schema<NitroTimeSkill>& schema);
  float PullPowerTimeMultiplier() const { return ValueOf(pullPowerTime); }
  float SpeedTimeMultiplier() const { return ValueOf(speedTime); }

 private:
  Range pullPowerTime{1, 1.2f};
  Range speedTime{1, 1.2f};
};

class ShieldSkill : public SkillKind<ShieldSkill> {
 public:
  static constexpr auto kPath = "Skills/Shield Skill";
  static void Describe(engine::Schema<ShieldSkill>& schema);
  float ShieldTimeMultiplier() const { return ValueOf(shieldTime); }

 private:
  Range shieldTime{1, 1.4f};
};

class WindSkill : public SkillKind<WindSkill> {
 public:
  static constexpr auto kPath = "Skills/Wind Skill";
  static void Describe(engine::Schema<WindSkill>& schema);
  float WindForceMultiplier() const { return ValueOf(windForce); }

 private:
  Range windForce{1, 0.8f};
};

}  // namespace Brenwick::Skills
