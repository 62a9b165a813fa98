#include "engine/storage/secret_store.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace engine {

SecretStore::SecretStore(const std::filesystem::path& folder)
    : file(folder / "secrets"), keyFile(folder / "secrets.key") {
  if (!FileExists(file)) return;
  try {
    key = ReadFile(keyFile);
    secrets = FromJson<decltype(secrets)>(Decrypt(ReadFile(file), key));
  } catch (const Error& error) {
    Log::Warning("The protected store is set aside: {}", error.what());
    SetAsideTogether({file, keyFile});
    key.clear();
    damaged = true;
  }
}

std::optional<std::string> SecretStore::Get(const std::string& name) const {
  const auto found = secrets.find(name);
  return found == secrets.end() ? std::nullopt : std::optional(found->second);
}

void SecretStore::Set(const std::string& name, std::string value) {
  secrets[name] = std::move(value);
  if (key.empty()) {
    std::string fresh = SecureRandomBytes(kCipherKeySize);
    WriteFile(keyFile, fresh, FileAccess::OwnerOnly);
    key = std::move(fresh);
  }
  WriteFile(file, Encrypt(ToJson(secrets), key), FileAccess::OwnerOnly);
}

}  // namespace engine
