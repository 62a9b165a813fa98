#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

// Shows the gold bars and coins as plain numbers.
class MoneyUpdater : public engine::Component {
 public:
  static void Describe(engine::Schema<MoneyUpdater>& schema);

 private:
  void OnCreate() override { Show(); }
  void OnFrame() override { Show(); }
  void Show();

  engine::Ref<engine::Text> barText;
  engine::Ref<engine::Text> coinText;
};
