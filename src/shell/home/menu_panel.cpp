/*
 * Offers the four top bar flags to the schema as optional fields; the header's initialisers give
 * their starting values.
 */
#include "shell/home/menu_panel.h"

#include "engine/content/schema.h"

void MenuPanel::Describe(engine::Schema<MenuPanel>& schema) {
  schema.Optional("showBackButton", &MenuPanel::showBackButton)
      .Optional("showStoreButton", &MenuPanel::showStoreButton)
      .Optional("showGarageButton", &MenuPanel::showGarageButton)
      .Optional("showSettingsButton", &MenuPanel::showSettingsButton);
}
