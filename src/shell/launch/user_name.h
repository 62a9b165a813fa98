#pragma once

#include "engine/scene/component.h"

namespace engine {
class InputField;
}

// The player's display name, and the screen that asks for it.
class UserName : public engine::Component {
 public:
  static constexpr int minCharacters = 3;
  static constexpr int maxCharacters = 14;

  static inline engine::Ref<UserName> Instance;
  static inline std::string Name = "You";
  // The screen was opened from the settings, to change the name.
  static inline bool waitingForUserInput = false;

  static void Describe(engine::Schema<UserName>& schema);

  // Takes up the stored name, or asks for one.
  static void HomeInit();
  static void OpenNamePanel();

  void ValidateName(const std::string& text);
  void FinalizeName();
  void CloseNamePanel();
  void StartLoadNextScene();

 private:
  void OnCreate() override;

  std::string pendingName;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Object> button, closeButton, errorMessage, panel;
};
