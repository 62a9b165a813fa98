#pragma once

#include "engine/scene/component.h"

namespace engine {

class Text;

// One choice among a few. The template ui/dropdown supplies the buttons that open the list and choose from it.
class Dropdown : public Component {
 public:
  static void Describe(Schema<Dropdown>& schema);

  int Value() const { return value; }
  // Clamped to the options. Closes the list, and raises onChange when the value differs.
  void SetValue(int index);

  Event<int> onChange;

 private:
  void OnLoaded() override;
  void OnDisable() override { list->SetActive(false); }

  std::vector<std::string> options;
  Ref<Text> label;
  Ref<Object> list;
  int value = 0;
};

}  // namespace engine
