#pragma once

#include <optional>
#include <string>

#include "engine/net/task.h"
#include "engine/scene/component.h"
#include "server/wire_records.h"

// Keeps the player signed in to the game server, and the server's copy of their name and cars up to date.
// The first one stays; a later copy logs in again when that is allowed, and goes.
class UserManager : public engine::Component {
 public:
  static inline engine::Ref<UserManager> Instance;

  static const std::optional<wire::UserObject>& User() { return user; }
  static bool IsLoggedIn() { return user.has_value(); }
  static bool UserExists() { return user.has_value(); }
  static bool LoginInProgress() { return loginInProgress; }
  // Off between the races of a career level or a quick tour, which pass through Home.
  static bool LoginAllowed() { return loginAllowed; }
  static void SetLoginAllowed(bool allowed) { loginAllowed = allowed; }
  // Asks for the server's user to be replaced at the next successful login.
  static void ResetUser() { resetUserInProgress = true; }
  static bool ResetUserInProgress() { return resetUserInProgress; }
  static void ChangeID(std::string id);

  void Login();
  void UpdateUser();
  bool UpdateUserInProgress() const { return updateUserInProgress; }

 private:
  void OnFirstFrame() override;
  void OnFocus(bool focused) override;

  static engine::Task<> SignIn();
  static engine::Task<> ResetOnServer();
  engine::Routine RetryLogin();

  static inline std::optional<wire::UserObject> user;
  static inline bool loginInProgress = false;
  static inline bool loginAllowed = true;
  static inline bool resetUserInProgress = false;

  bool updateUserInProgress = false;
};
