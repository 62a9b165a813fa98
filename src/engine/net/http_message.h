#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
};

struct HttpResponse {
  // 0 when no whole reply came; `error` then says why, and never quotes the address.
  int status = 0;
  std::string body;
  std::string error;
};

// Percent-encodes all but letters, digits and "-_.~".
std::string EncodePathSegment(std::string_view text);
// Empty for a malformed escape.
std::optional<std::string> DecodePathSegment(std::string_view segment);
// Such a text could end its header and begin another.
bool HasControlCharacter(std::string_view text);

}  // namespace engine
