/*
 * Checks that a skill's factor follows its stored level, and that each skill stores its level
 * apart from the others.
 */
#include "vehicle/skills/skills.h"

#include "engine/storage/prefs.h"
#include "support/test_game.h"

namespace Brenwick::Skills {
namespace {

TEST(Skills, AFactorFollowsTheStoredLevelWithinItsRange) {
  EmptyGame game;
  const auto fuel = FuelUsageSkill::Load();
  EXPECT_EQ(fuel->FuelUsageMultiplier(), 1);
  // Level 3 takes off 0.2 * 3 / 9; 12 counts as 9, and -2 takes off nothing.
  for (const auto& [level, factor] : std::map<int, float>{{-2, 1}, {3, 1 - 0.2f / 3}, {9, 0.8f}, {12, 0.8f}}) {
    engine::Prefs::SetInt("FuelUsageSkillLevel", level);
    EXPECT_FLOAT_EQ(fuel->FuelUsageMultiplier(), factor) << level;
  }
}

TEST(Skills, EachKeepsALevelOfItsOwn) {
  EmptyGame game;
  const auto skills = engine::Assets::LoadAll<Skill>("Skills");
  ASSERT_EQ(skills.size(), 12u);
  for (const auto& skill : skills) {
    EXPECT_EQ(skill->DisplayedLevel(), 1) << skill->AssetName();
    // Were the level shared, the next skill would no longer show 1.
    skill->SetLevel(5);
  }
}

}  // namespace
}  // namespace Brenwick::Skills
