#include "vehicle/skills/skills.h"

#include "engine/content/schema.h"

namespace Brenwick::Skills {

ENGINE_ASSET(BouncyBoulderSkill);
void BouncyBoulderSkill::Describe(engine::Schema<BouncyBoulderSkill>& schema) {
  schema.Inherit<Skill>().Optional("damage", &BouncyBoulderSkill::damage);
}

ENGINE_ASSET(BreakableItemSkill);
void BreakableItemSkill::Describe(engine::Schema<BreakableItemSkill>& schema) {
  schema.Inherit<Skill>().Optional("health", &BreakableItemSkill::health);
}

ENGINE_ASSET(FuelUsageSkill);
void FuelUsageSkill::Describe(engine::Schema<FuelUsageSkill>& schema) {
  schema.Inherit<Skill>().Optional("fuel", &FuelUsageSkill::fuel);
}

ENGINE_ASSET(GemRewardSkill);
void GemRewardSkill::Describe(engine::Schema<GemRewardSkill>& schema) {
  schema.Inherit<Skill>().Optional("gemChance", &GemRewardSkill::gemChance);
}

ENGINE_ASSET(GravitySkill);
void GravitySkill::Describe(engine::Schema<GravitySkill>& schema) {
  schema.Inherit<Skill>().Optional("gravity", &GravitySkill::gravity);
}

ENGINE_ASSET(GripSkill);
void GripSkill::Describe(engine::Schema<GripSkill>& schema) {
  schema.Inherit<Skill>().Optional("grip", &GripSkill::grip);
}

ENGINE_ASSET(HealthSkill);
void HealthSkill::Describe(engine::Schema<HealthSkill>& schema) {
  schema.Inherit<Skill>().Optional("health", &HealthSkill::health);
}

ENGINE_ASSET(MeteorSkill);
void MeteorSkill::Describe(engine::Schema<MeteorSkill>& schema) {
  schema.Inherit<Skill>().Optional("damage", &MeteorSkill::damage);
}

ENGINE_ASSET(NitroPowerSkill);
void NitroPowerSkill::Describe(engine::Schema<NitroPowerSkill>& schema) {
  schema.Inherit<Skill>().Optional("pullPower", &NitroPowerSkill::pullPower).Optional("speed", &NitroPowerSkill::speed);
}

ENGINE_ASSET(NitroTimeSkill);
void NitroTimeSkill::Describe(engine::Schema<NitroTimeSkill>& schema) {
  schema.Inherit<Skill>()
      .Optional("pullPowerTime", &NitroTimeSkill::pullPowerTime)
      .Optional("speedTime", &NitroTimeSkill::speedTime);
}

ENGINE_ASSET(ShieldSkill);
void ShieldSkill::Describe(engine::Schema<ShieldSkill>& schema) {
  schema.Inherit<Skill>().Optional("shieldTime", &ShieldSkill::shieldTime);
}

ENGINE_ASSET(WindSkill);
void WindSkill::Describe(engine::Schema<WindSkill>& schema) {
  schema.Inherit<Skill>().Optional("windForce", &WindSkill::windForce);
}

}  // namespace Brenwick::Skills
