#pragma once

#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "platform/review.h"

// Asks the platform for its review prompt after a career level, and counts the prompts that were shown. It asks for
// the review information when it is created, so that the prompt can show a second later.
class ReviewHandler : public engine::Component {
 public:
  static inline engine::Ref<ReviewHandler> Instance;

  static void Describe(engine::Schema<ReviewHandler>& schema);
  static void CreateInstance();
  static int ReviewPromptsShown();
  static void SetReviewPromptsShown(int count);

  void RequestInfo();
  void ShowReviewPrompt();
  bool InfoExists() const { return info.has_value(); }

 private:
  void OnCreate() override;

  engine::Routine RequestInfoRoutine();
  engine::Routine ShowReviewPromptRoutine(platform::ReviewManager::ReviewInfo shown);

  std::unique_ptr<platform::ReviewManager> manager;
  std::optional<platform::ReviewManager::ReviewInfo> info;
  engine::RoutineHandle requestInfoRoutine, showReviewPromptRoutine;
};
