#include "server/user_manager.h"

#include "economy/skins/customization.h"
#include "engine/content/schema.h"
#include "engine/scene/scenes.h"
#include "server/api.h"
#include "shell/launch/user_name.h"

ENGINE_COMPONENT(UserManager);

using engine::Log;

namespace {

constexpr float kRetrySeconds = 3;

}  // namespace

void UserManager::OnFirstFrame() {
  if (Instance) {
    Owner().Destroy();
  } else {
    Instance = this;
    Owner().KeepAcrossScenes();
  }
  if (loginAllowed || !user) Instance->Login();
}

void UserManager::OnFocus(bool focused) {
  loginAllowed = true;
  if (!focused || engine::Scenes::CurrentName() != "Home" || Instance != this) return;
  user.reset();
  Login();
}

void UserManager::Login() {
  if (!API::IsInitialized()) return;
  loginInProgress = true;
  SignIn().Then(this, [this] {
    loginInProgress = false;
    if (user)
      UpdateUser();
    else
      StartRoutine(RetryLogin());
  });
}

engine::Task<> UserManager::SignIn() {
  // Nothing may escape: the online pages stay locked until the login has ended.
  try {
    const std::optional<API::UserObject> signedIn = co_await API::Instance->Login();
    if (!signedIn) co_return;
    user = signedIn;
    if (resetUserInProgress) {
      co_await ResetOnServer();
    } else if (Customization::Loaded()) {
      Customization::Synchronize(signedIn->data.cars);
    }
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

engine::Task<> UserManager::ResetOnServer() {
  Log::Info("user id before reset: {}", user->id);
  const std::optional<std::string> id = co_await API::Instance->ResetUser(user->id);
  if (!id) {
    Log::Error("Reset user failed!");
    co_return;
  }
  Log::Info("Reset user successful!");
  resetUserInProgress = false;
  ChangeID(*id);
}

engine::Routine UserManager::RetryLogin() {
  co_await engine::RealSeconds(kRetrySeconds);
  Login();
}

void UserManager::UpdateUser() {
  if (updateUserInProgress) return;
  if (!API::Instance) return Log::Error("UpdateUser failed: Server API instance is null!");
  if (!API::IsInitialized()) return Log::Error("UpdateUser failed: Server API is not initialized!");
  if (loginInProgress) return Log::Error("UpdateUser failed: Login is in progress!");
  // No error: every launch logs in before Home has loaded the skins.
  if (!Customization::Loaded()) return Log::Info("UpdateUser failed: Customization is not loaded yet!");
  if (!user) return Log::Error("User data download failed!");

  const API::UserObject::Data profile{engine::CutToUtf16Length(UserName::Name, wire::kLongestName),
                                      Customization::GetUnlockedCarsAPI()};
  API::Instance->UpdateUser(user->id, profile).Then(this, [this](const std::optional<std::string>& id) {
    updateUserInProgress = false;
    if (id) ChangeID(*id);
  });
  updateUserInProgress = true;
}

void UserManager::ChangeID(std::string id) {
  if (!user) return Log::Error("Can't change user id because user is null");
  user->id = std::move(id);
}
