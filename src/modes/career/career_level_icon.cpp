/*
 * Draws one level's button on the career map from the saved record. Refresh asks CareerScreen
 * whether the level is open and hands over to InitUnlocked or InitLocked; the answer is kept in
 * isUnlocked, which Select passes on with the tap. Refresh has to run again after the records
 * change, as the icon does not watch them.
 */
#include "modes/career/career_level_icon.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ENGINE_COMPONENT(CareerLevelIcon);

void CareerLevelIcon::Describe(engine::Schema<CareerLevelIcon>& schema) {
  using Self = CareerLevelIcon;
  schema.Field("careerIndex", &Self::careerIndex)
      .Field("data", &Self::data)
      .Field("unlockedGO", &Self::unlockedGO)
      .Field("lockedGO", &Self::lockedGO)
      .Field("flag", &Self::flag)
      .Field("stars", &Self::stars)
      .Field("activeStar", &Self::activeStar)
      .Field("inactiveStar", &Self::inactiveStar)
      .Field("buttonImage", &Self::buttonImage)
      .Field("normalSprite", &Self::normalSprite)
      .Field("bossSprite", &Self::bossSprite)
      .Field("careerNumberText", &Self::careerNumberText)
      .Action("Select", &Self::Select);
}

void CareerLevelIcon::Refresh() {
  careerNumberText->SetText(std::to_string(careerIndex + 1));
  const CareerScreen::Unlock unlock = CareerScreen::IsLevelUnlocked(careerIndex);
  // Copied, because the pointer leads into the level list and goes stale when that list grows.
  savedLevel = unlock.level ? std::optional(*unlock.level) : std::nullopt;
  unlock.unlocked ? InitUnlocked(unlock.level) : InitLocked();
}

void CareerLevelIcon::InitUnlocked(const CareerScreen::CareerLevel* level) {
  unlockedGO->SetActive(true);
  lockedGO->SetActive(false);
  const int earned = level ? level->stars : 0;
  // With 2 stars, images 0 and 1 are lit. A forced level holds -1 and lights none.
  for (int i = 0; i < engine::Count(stars); ++i) stars[i]->SetSprite(i < earned ? activeStar : inactiveStar);
  buttonImage->SetSprite(IsBossLevel() ? bossSprite : normalSprite);
  flag->SetActive(earned <= 0 && !(level && level->forceFinished));
  isUnlocked = true;
}

void CareerLevelIcon::InitLocked() {
  lockedGO->SetActive(true);
  unlockedGO->SetActive(false);
  flag->SetActive(false);
  isUnlocked = false;
}

void CareerLevelIcon::Select() { CareerScreen::Instance->SelectLevel(careerIndex, data->Races(), isUnlocked); }
