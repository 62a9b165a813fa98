#pragma once

#include "engine/scene/component.h"

class Level;
namespace engine {
class Image;
class Text;
}  // namespace engine

// Announces that a map has all three stars, and so no finish line any more.
class UnlimitedMapPopup : public engine::Component {
 public:
  static void Describe(engine::Schema<UnlimitedMapPopup>& schema);

  void Show(const engine::Ref<Level>& level);

 private:
  engine::Ref<engine::Image> mapImage;
  engine::Ref<engine::Text> mapText;
};
