#pragma once

#include "engine/core/error.h"

namespace local_server {

// Ends a request with a status other than 200. The message goes to the client.
class Refusal : public engine::Error {
 public:
  enum Status { kBadRequest = 400, kUnauthorized = 401, kForbidden = 403, kNotFound = 404, kTooLarge = 413 };

  Refusal(Status status, std::string_view reason) : Error(reason), status(status) {}

  Status status;
};

inline void Require(bool met, Refusal::Status otherwise, std::string_view reason) {
  if (!met) throw Refusal(otherwise, reason);
}

}  // namespace local_server
