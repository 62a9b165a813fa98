#pragma once

#include "engine/scene/component.h"

// The privacy policy, which a new player accepts once.
class Policy : public engine::Component {
 public:
  static void Describe(engine::Schema<Policy>& schema);

  void Close();
  void OpenURL();
  void StartLoadNextScene();

 private:
  std::string url;
  engine::Ref<engine::Object> panel;
};
