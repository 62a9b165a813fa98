/*
 * Computes a skill's value from its level, which is kept in the preferences under the identifier
 * plus "Level".
 */
#include "vehicle/skills/skill.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"

namespace Brenwick::Skills {

void Skill::Describe(engine::Schema<Skill>& schema) {
  schema.Field("identifier", &Skill::identifier)
      .Field("displayName", &Skill::displayName)
      .Field("description", &Skill::description)
      .Field("sprite", &Skill::sprite);
}

float Skill::GetValue(float minimum, float maximum, int level) {
  // Without the cast, integer division would give 0 for levels 0 to 8. From 1 to 1.2, level 3
  // gives 1 + 0.2 * 3 / 9, about 1.07.
  return engine::Lerp(minimum, maximum, static_cast<float>(level) / maxLevel);
}

int Skill::Level() const { return engine::Prefs::GetInt(identifier + "Level"); }
void Skill::SetLevel(int level) { engine::Prefs::SetInt(identifier + "Level", level); }
// Stored levels 0 to 9 are shown as 1 to 10.
int Skill::DisplayedLevel() const { return engine::SaturatingAdd(Level(), 1); }

}  // namespace Brenwick::Skills
