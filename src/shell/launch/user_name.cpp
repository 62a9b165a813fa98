/*
 * Asks for the player's name, checks its length and stores it. OnCreate leaves at once for Home
 * when a name exists and no change was asked for; otherwise it fills the field with the stored or
 * a proposed name. ValidateName keeps the latest text in pendingName, from which FinalizeName
 * takes the name to store.
 */
#include "shell/launch/user_name.h"

#include "engine/content/schema.h"
#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/input_field.h"
#include "server/user_manager.h"
#include "shell/launch/launch_route.h"

namespace {

using engine::Prefs;
using launch::kNameKey;

constexpr const char* defaultNames[] = {"Alex", "Ana",  "Ben",  "Carla", "Dario", "Elena", "Finn",
                                        "Hana", "Ivan", "Jade", "Kai",   "Lena",  "Mateo", "Mia",
                                        "Noah", "Omar", "Rosa", "Sam",   "Yuki"};

std::string ProposeName() {
  const std::string stem = engine::Random::Pick(defaultNames);
  // Stems have three to five letters and the number at least six digits, so "Mia" with 123456
  // makes 9 characters, and even the longest stem fits the limit of 14.
  return stem + std::to_string(engine::Random::Int(100000, 1000000));
}

}  // namespace

ENGINE_COMPONENT(UserName);

void UserName::Describe(engine::Schema<UserName>& schema) {
  schema.Field("inputField", &UserName::inputField)
      .Field("button", &UserName::button)
      .Field("closeButton", &UserName::closeButton)
      .Field("errorMessage", &UserName::errorMessage)
      .Field("panel", &UserName::panel)
      .Action("OpenNamePanel", &UserName::OpenNamePanel)
      .Action("ValidateName", &UserName::ValidateName)
      .Action("FinalizeName", &UserName::FinalizeName)
      .Action("CloseNamePanel", &UserName::CloseNamePanel);
}

void UserName::HomeInit() {
  if (Prefs::Has(kNameKey)) {
    Name = Prefs::GetString(kNameKey);
  } else {
    engine::Scenes::Load("Name");
  }
}

void UserName::OpenNamePanel() {
  // Static, so it survives the scene load. Without it OnCreate would find the stored name and
  // leave again at once.
  waitingForUserInput = true;
  engine::Scenes::Load("Name");
}

void UserName::OnCreate() {
  Instance = this;
  inputField->SetCharacterLimit(maxCharacters);
  const bool hasName = Prefs::Has(kNameKey);
  if (hasName && !waitingForUserInput) return StartLoadNextScene();

  if (hasName) Name = Prefs::GetString(kNameKey);
  inputField->SetText(hasName ? Name : ProposeName());
  // Only a player who already has a name may close the screen without giving one.
  closeButton->SetActive(hasName);
  // Called by hand so that pendingName, the error and the button match the first text before
  // anything is typed.
  ValidateName(inputField->GetText());
}

void UserName::ValidateName(const std::string& text) {
  pendingName = text;
  // Counted in UTF-16 units, so a character outside the basic plane, such as many emoji, takes two
  // of the 14.
  const int length = engine::Utf16Length(text);
  const bool valid = length >= minCharacters && length <= maxCharacters;
  errorMessage->SetActive(!valid);
  button->SetActive(valid);
}

void UserName::FinalizeName() {
  Name = engine::CutToUtf16Length(pendingName, maxCharacters);
  waitingForUserInput = false;
  Prefs::SetString(kNameKey, Name);
  // Without a user manager the name is still kept in the preferences.
  if (UserManager::Instance) UserManager::Instance->UpdateUser();
  StartLoadNextScene();
}

void UserName::CloseNamePanel() {
  waitingForUserInput = false;
  StartLoadNextScene();
}

void UserName::StartLoadNextScene() { StartRoutine(launch::Leave(panel, "Home")); }
