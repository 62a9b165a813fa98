/*
 * Drives the review handler through game frames against a platform service that can be switched
 * off. Creating the handler requests review information, which arrives some frames later; showing
 * the prompt uses that information up, and a finished flow raises the count. Calls made too early,
 * without information or without the service end in a logged error and leave the count alone.
 */
#include "shell/services/review_handler.h"

#include "engine/storage/prefs.h"
#include "platform/review.h"
#include "support/test_game.h"

namespace {

class ReviewTest : public testing::Test {
 protected:
  // The switch is set through a static call, so it would outlive the fixture if a test left it
  // off.
  ~ReviewTest() override { platform::ReviewManager::SetAvailable(true); }

  EmptyGame game;
};

TEST_F(ReviewTest, EachInformationServesOneFlowAndOnlyACompletedFlowCounts) {
  ReviewHandler::CreateInstance();
  const engine::Ref<ReviewHandler> handler = ReviewHandler::Instance;
  handler->ShowReviewPrompt();
  EXPECT_TRUE(game.ExpectError("Can't show review prompt: request info is in progress"));
  game.RunFrames(2);
  ASSERT_TRUE(handler->InfoExists()) << "asked for at creation";

  handler->ShowReviewPrompt();
  EXPECT_FALSE(handler->InfoExists());
  game.RunFrames(2);
  // Declining still completes the flow, so the count goes to 1.
  game.Do("tap \"NOT NOW\"");
  game.RunFrames(2);
  EXPECT_EQ(ReviewHandler::ReviewPromptsShown(), 1);

  handler->ShowReviewPrompt();
  EXPECT_TRUE(game.ExpectError("Can't show review prompt: info is null"));
  EXPECT_EQ(ReviewHandler::ReviewPromptsShown(), 1);

  ReviewHandler::CreateInstance();
  EXPECT_EQ(ReviewHandler::Instance, handler) << "one handler for the process";
}

TEST_F(ReviewTest, AServiceThatFailsIsLoggedByNameAndCountsNothing) {
  platform::ReviewManager::SetAvailable(false);
  ReviewHandler::CreateInstance();
  game.RunFrames(2);
  EXPECT_TRUE(game.ExpectError("Request review info error: ServiceUnavailable"));
  EXPECT_FALSE(ReviewHandler::Instance->InfoExists());

  // The information has to arrive while the service is up. Switching it off afterwards makes the
  // failure fall on the prompt instead of the request.
  platform::ReviewManager::SetAvailable(true);
  ReviewHandler::Instance->RequestInfo();
  game.RunFrames(2);
  platform::ReviewManager::SetAvailable(false);
  ReviewHandler::Instance->ShowReviewPrompt();
  game.RunFrames(2);
  EXPECT_TRUE(game.ExpectError("Show review prompt error: ServiceUnavailable"));
  EXPECT_EQ(ReviewHandler::ReviewPromptsShown(), 0);
}

}  // namespace
