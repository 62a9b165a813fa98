#pragma once

#include <cstdint>
#include <optional>

#include "engine/net/task.h"

namespace platform {

// A store's in-app review flow. On the desktop the flow is a small sheet in the game's window, which sends nothing.
class ReviewManager {
 public:
  enum class Error { NoError, ServiceUnavailable, InvalidRequest, ReviewInfoUsed };

  // What the service hands out before it lets a flow run; it serves one flow.
  struct ReviewInfo {
    int64_t serial = 0;
  };
  struct InfoResult {
    std::optional<ReviewInfo> info;
    Error error = Error::NoError;
  };

  // For tests: whether the service answers.
  static void SetAvailable(bool available);

  engine::Task<InfoResult> RequestReviewFlow();
  // Ends when the player leaves the flow, whatever they did there.
  engine::Task<Error> LaunchReviewFlow(ReviewInfo info);

 private:
  std::optional<int64_t> issued;
};

}  // namespace platform
