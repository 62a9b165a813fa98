/*
 * Checks on every frame whether the career page is in front, and touches the counter only when
 * that answer differs from its active state. A star total that changes while the counter is
 * showing therefore appears after the page is left and entered again.
 */
#include "shell/ranking/ranking_button.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"
#include "modes/career/career_screen.h"
#include "shell/home/menu_scroll_manager.h"

ENGINE_COMPONENT(RankingButton);

void RankingButton::Describe(engine::Schema<RankingButton>& schema) {
  schema.Field("careerObject", &RankingButton::careerObject).Field("careerStarsText", &RankingButton::careerStarsText);
}

// The count is taken each time the counter comes into view.
void RankingButton::Refresh() {
  // The instance is tested before it is asked for its panel.
  const bool onCareer = MenuScrollManager::Instance &&
                        MenuScrollManager::Instance->ActivePanelID() == MenuPanelID::Career && CareerScreen::Instance;
  if (onCareer && !careerObject->IsActive()) {
    careerObject->SetActive(true);
    careerStarsText->SetText(std::to_string(CareerScreen::TotalStarCount()));
  } else if (!onCareer && careerObject->IsActive()) {
    careerObject->SetActive(false);
  }
}
