/*
 * Runs the platform's review flow in two steps: RequestInfo fetches the information, and
 * ShowReviewPrompt spends it on one prompt. Creation starts the first request by itself. After a
 * prompt has been launched the information is gone, so another one needs a new RequestInfo first.
 */
#include "shell/services/review_handler.h"

#include "engine/content/schema.h"
#include "engine/core/enum.h"
#include "engine/storage/prefs.h"

ENGINE_COMPONENT(ReviewHandler);

namespace {

constexpr auto kPromptCount = "UserReviewPromptCount";

}  // namespace

void ReviewHandler::Describe(engine::Schema<ReviewHandler>& schema) {
  schema.Action("CreateInstance", &ReviewHandler::CreateInstance)
      .Action("ShowReviewPrompt", &ReviewHandler::ShowReviewPrompt)
      .Action("RequestInfo", &ReviewHandler::RequestInfo);
}

// Calling it again is harmless: the existing instance stays, along with any request it is running.
void ReviewHandler::CreateInstance() {
  if (Instance) return;
  const engine::Ref<engine::Object> holder = engine::Object::Create("ReviewHandler");
  holder->KeepAcrossScenes();
  Instance = holder->Add<ReviewHandler>();
}

int ReviewHandler::ReviewPromptsShown() { return engine::Prefs::GetInt(kPromptCount, 0); }

void ReviewHandler::SetReviewPromptsShown(int count) { engine::Prefs::SetInt(kPromptCount, count); }

// The manager has to exist before the request starts, because the routine uses it.
void ReviewHandler::OnCreate() {
  manager = std::make_unique<platform::ReviewManager>();
  RequestInfo();
}

// Stopping the old routine keeps its late answer from overwriting the new one, and clearing the
// information makes InfoExists false until that answer arrives.
void ReviewHandler::RequestInfo() {
  requestInfoRoutine.Stop();
  info.reset();
  requestInfoRoutine = StartRoutine(RequestInfoRoutine());
}

engine::Routine ReviewHandler::RequestInfoRoutine() {
  engine::Log::Info("Requesting review info...");
  const auto request = manager->RequestReviewFlow();
  const platform::ReviewManager::InfoResult result = co_await request;
  // Success without any information counts as a failure too.
  if (result.error == platform::ReviewManager::Error::NoError && result.info) {
    info = result.info;
    engine::Log::Info("Request review info successful!");
  } else {
    info.reset();
    engine::Log::Error("Request review info error: {}", engine::EnumName(result.error));
  }
}

void ReviewHandler::ShowReviewPrompt() {
  // The information is also empty during a request, so this test comes first to log the more exact
  // reason.
  if (requestInfoRoutine) return engine::Log::Error("Can't show review prompt: request info is in progress");
  if (!info) return engine::Log::Error("Can't show review prompt: info is null");
  showReviewPromptRoutine.Stop();
  // It serves one flow.
  const platform::ReviewManager::ReviewInfo shown = *std::exchange(info, std::nullopt);
  showReviewPromptRoutine = StartRoutine(ShowReviewPromptRoutine(shown));
}

// The information is taken by value, because the caller's local is gone by the time the routine
// resumes.
engine::Routine ReviewHandler::ShowReviewPromptRoutine(platform::ReviewManager::ReviewInfo shown) {
  engine::Log::Info("Showing review prompt...");
  const auto flow = manager->LaunchReviewFlow(shown);
  const platform::ReviewManager::Error error = co_await flow;
  if (error != platform::ReviewManager::Error::NoError) {
    engine::Log::Error("Show review prompt error: {}", engine::EnumName(error));
    co_return;
  }
  // Only a flow that ended without an error is counted.
  SetReviewPromptsShown(ReviewPromptsShown() + 1);
  engine::Log::Info("Show review prompt successful!");
}
