// The display's panels for single modes.

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/hud/play_gui.h"

using engine::At;
using engine::Count;

void play_GUI::ModePanel::Describe(engine::Schema<ModePanel>& schema) {
  schema.Field("overlay", &ModePanel::overlay).Field("mainPanel", &ModePanel::mainPanel);
}

void play_GUI::TimeTrial::Describe(engine::Schema<TimeTrial>& schema) {
  schema.Inherit<ModePanel>()
      .Field("targetTimeText", &TimeTrial::targetTimeText)
      .Field("goldStar", &TimeTrial::goldStar)
      .Field("silverStar", &TimeTrial::silverStar)
      .Field("starImages", &TimeTrial::starImages);
}

// Images with an index below `stars` turn gold and the others silver. With 2 stars and three
// images, images 0 and 1 are gold and image 2 is silver; 0 makes them all silver, and a count
// above the number of images just makes them all gold.
void play_GUI::TimeTrial::SetTargetTime(int stars, std::string formattedTime) {
  for (int i = 0; i < Count(starImages); ++i) starImages[i]->SetSprite(i < stars ? goldStar : silverStar);
  targetTimeText->SetText(std::move(formattedTime));
}

void play_GUI::LastManStanding::Describe(engine::Schema<LastManStanding>& schema) {
  schema.Inherit<ModePanel>()
      .Field("flagDefaultColor", &LastManStanding::flagDefaultColor)
      .Field("flagReachedColor", &LastManStanding::flagReachedColor)
      .Field("gold", &LastManStanding::gold)
      .Field("silver", &LastManStanding::silver)
      .Field("bronze", &LastManStanding::bronze)
      .Field("red", &LastManStanding::red)
      .Field("flags", &LastManStanding::flags)
      .Field("flagPositions", &LastManStanding::flagPositions)
      .Field("fades", &LastManStanding::fades);
}

void play_GUI::LastManStanding::Show(int flagCount) {
  // The name is qualified because this class's `Show(int)` hides the base's version without
  // arguments.
  ModePanel::Show();
  ActivateFlags(flagCount);
}

// Puts the flags back to their unreached state, so it also clears what `ReachFlag` did before.
// `fades` and `flagPositions` are indexed along with `flags` and need an entry for each flag, even
// for those beyond `flagCount`.
void play_GUI::LastManStanding::ActivateFlags(int flagCount) {
  for (int i = 0; i < Count(flags); ++i) {
    flags[i]->Owner().SetActive(i < flagCount);
    flags[i]->SetColor(flagDefaultColor);
    At(fades, i)->SetActive(false);
    At(flagPositions, i)->Owner().SetActive(false);
  }
}

void play_GUI::LastManStanding::ReachFlag(int flagIndex, int position) {
  At(flags, flagIndex)->SetColor(flagReachedColor);
  At(fades, flagIndex)->SetActive(true);
  engine::Text& place = *At(flagPositions, flagIndex);
  place.SetText(std::to_string(position));
  // `position` counts from 1, whereas `flagIndex` counts from 0. Fourth place and anything later
  // is red.
  place.SetColor(position == 1 ? gold : position == 2 ? silver : position == 3 ? bronze : red);
  place.Owner().SetActive(true);
}
