/*
 * Keeps the chosen index, the label's text and the list's visibility in step through one method,
 * SetValue.
 */
#include "engine/ui/dropdown.h"

#include "engine/content/schema.h"
#include "engine/ui/text.h"

namespace engine {

ENGINE_COMPONENT(Dropdown);

void Dropdown::Describe(Schema<Dropdown>& schema) {
  schema.Field("options", &Dropdown::options)
      .Field("label", &Dropdown::label)
      .Field("list", &Dropdown::list)
      .Optional("onChange", &Dropdown::onChange)
      .Action("SetValue", &Dropdown::SetValue);
}

void Dropdown::OnLoaded() { label->SetText(At(options, value)); }

void Dropdown::SetValue(int index) {
  const int before = std::exchange(value, Clamp(index, 0, Count(options) - 1));
  label->SetText(options[value]);
  list->SetActive(false);
  // Raised last, so that handlers find the new value, its label and a closed list.
  if (value != before) onChange.Raise(value);
}

}  // namespace engine
