/*
 * Passes a group's tint and pointer switches on to its branch.
 */
#include "engine/ui/group.h"

#include "engine/content/schema.h"

namespace engine {

ENGINE_COMPONENT(Group);
ENGINE_COMPONENT(Mask);

void Group::Describe(Schema<Group>& schema) {
  schema.Optional("alpha", &Group::SetAlpha)
      .Optional("tint", &Group::SetTint)
      .Optional("interactable", &Group::interactable)
      .Optional("blocks", &Group::blocks);
}

void Group::Adjust(Appearance& appearance) const {
  appearance.tint = appearance.tint * tint;
  // Flags are only cleared here, so no group can turn on what another turned off.
  appearance.interactable &= interactable;
  appearance.blocks &= blocks;
}

}  // namespace engine
