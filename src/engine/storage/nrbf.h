#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/error.h"
#include "engine/storage/bytes.h"
#include "engine/storage/record.h"

// Records (record.h) as MS-NRBF object graphs.
namespace engine::nrbf {

// The stream is sound, but its root is a record of another type.
class InvalidCast : public Error {
 public:
  using Error::Error;
};

// `library` is the name under which the stream lists the records' classes.
std::string Write(Slot record, std::string_view library);
// Fills a nullable record. The field lists alone decide what is built; members that they lack are skipped.
void Read(std::string_view bytes, Slot root);
// The stored name of the root's class; empty when the root is none.
std::string RootName(std::string_view bytes);

// Empty when the root is none. Throws DamagedStream or InvalidCast.
template <Record T>
std::optional<T> Read(std::string_view bytes) {
  std::optional<T> root;
  Read(bytes, SlotOf(root));
  return root;
}

}  // namespace engine::nrbf
