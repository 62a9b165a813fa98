#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/error.h"

// Little-endian binary layouts. Raw bytes travel in std::string.
namespace engine {

static_assert(std::endian::native == std::endian::little);

// Stored or received bytes are not what their format says.
class DamagedStream : public Error {
 public:
  explicit DamagedStream(std::string_view reason) : Error("damaged stream: {}", reason) {}
};

// Throws DamagedStream rather than read past the end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest(bytes) {}

  template <class Plain>
  Plain Read() {
    Plain value;
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): bytes, not text; the size goes with them.
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    return value;
  }
  // A byte count in groups of seven bits, low group first, then the bytes.
  std::string_view ReadText();
  std::string_view Take(size_t count);
  std::string_view Rest() const { return rest; }

 private:
  std::string_view rest;
};

struct ByteWriter {
  template <class Plain>
  void Write(std::type_identity_t<Plain> value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void WriteText(std::string_view text);

  std::string bytes;
};

}  // namespace engine
