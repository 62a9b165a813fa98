#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Named texts, encrypted at rest under a random key that only the owner's account can read.
class SecretStore {
 public:
  // A store that cannot be read is set aside, and this one starts empty.
  explicit SecretStore(const std::filesystem::path& folder);

  bool WasDamaged() const { return damaged; }
  std::optional<std::string> Get(const std::string& name) const;
  // Reaches the disk at once, or throws.
  void Set(const std::string& name, std::string value);

 private:
  std::filesystem::path file;
  std::filesystem::path keyFile;
  std::string key;
  std::map<std::string, std::string> secrets;
  bool damaged = false;
};

}  // namespace engine
