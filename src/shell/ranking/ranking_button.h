#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

// The career's star count on the top bar's ranking button, shown on the career page only.
class RankingButton : public engine::Component {
 public:
  static void Describe(engine::Schema<RankingButton>& schema);

 private:
  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }
  void Refresh();

  engine::Ref<engine::Object> careerObject;
  engine::Ref<engine::Text> careerStarsText;
};
