/*
 * Registers each kind of skill as an asset and names the fields its data can set. Each Describe
 * first inherits the identifier, name, description and sprite of Skill, then adds its own minimum
 * and maximum. The getters in the header blend between these two by level, so swapping the members
 * of a pair would turn the upgrade round.
 */
#include "vehicle/skills/skills.h"

#include "engine/content/schema.h"

namespace Brenwick::Skills {

ENGINE_ASSET(BouncyBoulderSkill);
void BouncyBoulderSkill::Describe(engine::Schema<BouncyBoulderSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("damageMin", &BouncyBoulderSkill::damageMin)
      .Optional("damageMax", &BouncyBoulderSkill::damageMax);
}

// The keys healthMin and healthMax are used by HealthSkill too; each class has its own schema and
// members, so the two pairs are set apart from each other.
ENGINE_ASSET(BreakableItemSkill);
void BreakableItemSkill::Describe(engine::Schema<BreakableItemSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("healthMin", &BreakableItemSkill::healthMin)
      .Optional("healthMax", &BreakableItemSkill::healthMax);
}

// The keys are the short fuelMin and fuelMax, although the getter is called FuelUsageMultiplier.
ENGINE_ASSET(FuelUsageSkill);
void FuelUsageSkill::Describe(engine::Schema<FuelUsageSkill>& schema) {
  schema.Inherit<Skill>().Optional("fuelMin", &FuelUsageSkill::fuelMin).Optional("fuelMax", &FuelUsageSkill::fuelMax);
}

// These bounds are factors applied for a level, not chances: the defaults are 1 and 1.2.
ENGINE_ASSET(GemRewardSkill);
void GemRewardSkill::Describe(engine::Schema<GemRewardSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("gemChanceMin", &GemRewardSkill::gemChanceMin)
      .Optional("gemChanceMax", &GemRewardSkill::gemChanceMax);
}

ENGINE_ASSET(GravitySkill);
void GravitySkill::Describe(engine::Schema<GravitySkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("gravityMin", &GravitySkill::gravityMin)
      .Optional("gravityMax", &GravitySkill::gravityMax);
}

// Here, as in the other kinds, a key has to match the one in the asset's data, so renaming a
// member is harmless but renaming its key is not.
ENGINE_ASSET(GripSkill);
void GripSkill::Describe(engine::Schema<GripSkill>& schema) {
  schema.Inherit<Skill>().Optional("gripMin", &GripSkill::gripMin).Optional("gripMax", &GripSkill::gripMax);
}

ENGINE_ASSET(HealthSkill);
void HealthSkill::Describe(engine::Schema<HealthSkill>& schema) {
  schema.Inherit<Skill>().Optional("healthMin", &HealthSkill::healthMin).Optional("healthMax", &HealthSkill::healthMax);
}

// Shares its key names with BouncyBoulderSkill, but tuning one leaves the other as it is.
ENGINE_ASSET(MeteorSkill);
void MeteorSkill::Describe(engine::Schema<MeteorSkill>& schema) {
  schema.Inherit<Skill>().Optional("damageMin", &MeteorSkill::damageMin).Optional("damageMax", &MeteorSkill::damageMax);
}

// Two separate pairs, so pull and speed can be given different ranges, though one level drives
// both.
ENGINE_ASSET(NitroPowerSkill);
void NitroPowerSkill::Describe(engine::Schema<NitroPowerSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("pullPowerMin", &NitroPowerSkill::pullPowerMin)
      .Optional("pullPowerMax", &NitroPowerSkill::pullPowerMax)
      .Optional("speedMin", &NitroPowerSkill::speedMin)
      .Optional("speedMax", &NitroPowerSkill::speedMax);
}

// The keys carry "Time" to tell these durations from the strengths of NitroPowerSkill, which is
// otherwise built alike.
ENGINE_ASSET(NitroTimeSkill);
void NitroTimeSkill::Describe(engine::Schema<NitroTimeSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("pullPowerTimeMin", &NitroTimeSkill::pullPowerTimeMin)
      .Optional("pullPowerTimeMax", &NitroTimeSkill::pullPowerTimeMax)
      .Optional("speedTimeMin", &NitroTimeSkill::speedTimeMin)
      .Optional("speedTimeMax", &NitroTimeSkill::speedTimeMax);
}

ENGINE_ASSET(ShieldSkill);
void ShieldSkill::Describe(engine::Schema<ShieldSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("shieldTimeMin", &ShieldSkill::shieldTimeMin)
      .Optional("shieldTimeMax", &ShieldSkill::shieldTimeMax);
}

// The maximum is the value at the top level, not the larger number: by default windForceMax is
// below windForceMin.
ENGINE_ASSET(WindSkill);
void WindSkill::Describe(engine::Schema<WindSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("windForceMin", &WindSkill::windForceMin)
      .Optional("windForceMax", &WindSkill::windForceMax);
}

}  // namespace Brenwick::Skills
