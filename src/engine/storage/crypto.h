#pragma once

#include <string>
#include <string_view>

namespace engine {

// The standard alphabet, with padding.
std::string ToBase64(std::string_view bytes);
// White space is skipped. Throws Error when the rest is not Base64.
std::string FromBase64(std::string_view text);
std::string ToHex(std::string_view bytes);

// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);
// Compares in a time that does not tell where the two differ.
bool SameSecret(std::string_view a, std::string_view b);
// From the system's generator, which no seed repeats.
std::string SecureRandomBytes(size_t count);

// AES-256-GCM: a fresh nonce, the cipher text and the tag.
constexpr size_t kCipherKeySize = 32;
std::string Encrypt(std::string_view plain, std::string_view key);
// Throws Error when the key is wrong or a byte was changed.
std::string Decrypt(std::string_view sealed, std::string_view key);

}  // namespace engine
