/*
 * Creates a uniquely named temporary directory that can be used directly as a path, and deletes it
 * with its contents on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/core/error.h"

// An empty folder that goes away with the test.
class ScratchFolder : public std::filesystem::path {
 public:
  ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "gravelo-XXXXXX";
    if (!mkdtemp(name.data())) throw engine::Error("cannot create {}", name);
    assign(name);
  }
  // A copy would delete the same folder while the first object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    // Errors go here because an exception leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
  }
};
