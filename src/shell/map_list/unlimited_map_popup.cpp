/*
 * Puts a level's preview picture and display name into the popup before activating its object, so
 * that it does not come up with the previous map's content.
 */
#include "shell/map_list/unlimited_map_popup.h"

#include "engine/content/schema.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "track/level.h"

ENGINE_COMPONENT(UnlimitedMapPopup);

void UnlimitedMapPopup::Describe(engine::Schema<UnlimitedMapPopup>& schema) {
  schema.Field("mapImage", &UnlimitedMapPopup::mapImage).Field("mapText", &UnlimitedMapPopup::mapText);
}

void UnlimitedMapPopup::Show(const engine::Ref<Level>& level) {
  mapImage->SetSprite(level->Preview());
  mapText->SetText(level->DisplayName());
  Owner().SetActive(true);
}
