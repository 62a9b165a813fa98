/*
 * Wraps OpenSSL for encodings, digests, random bytes and authenticated encryption, with raw bytes
 * held in strings. Encrypt joins nonce, cipher text and tag into one string, and Decrypt cuts it
 * apart by the same two sizes. Both go through RunCipher, which throws unless each step succeeds.
 */
#include "engine/storage/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <memory>

#include "engine/core/error.h"

namespace engine {
namespace {

// OpenSSL's default nonce length for GCM, which is why RunCipher sets none.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

bool IsBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Encrypting fills `tag`; decrypting checks it.
std::string RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string_view nonce,
                      std::string& tag) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
  std::string output(input.size(), '\0');
  int size = 0;
  // The chain stops at the first failure. The key size is tested here because OpenSSL gets only a
  // pointer and would read 32 bytes from a shorter key. When decrypting, the tag has to be set
  // before the final step, which checks it.
  const bool done = cipher && key.size() == kCipherKeySize &&
                    EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, In(key), In(nonce), encrypt) == 1 &&
                    EVP_CipherUpdate(cipher.get(), Out(output), &size, In(input), Count(input)) == 1 &&
                    (encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1) &&
                    EVP_CipherFinal_ex(cipher.get(), Out(output) + size, &size) == 1 &&
                    (!encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1);
  // Output decrypted before a failed tag check is dropped here and never reaches the caller.
  if (!done) throw Error(encrypt ? "cannot encrypt" : "cannot decrypt: wrong key or changed data");
  return output;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
  // Each started group of three bytes takes four digits, so 4 bytes give (4 + 2) / 3 * 4 = 8. The
  // encoder's closing zero falls on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Out(text), In(bytes), Count(bytes));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  // Only the last one or two places may hold '='. "A===" fails, for its third '=' from the end is
  // checked as a digit.
  if (digits.size() % 4 != 0 || !std::all_of(digits.begin(), digits.end() - padding, IsBase64Digit)) {
    throw Error("the text is not Base64");
  }
  std::string bytes(digits.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Out(bytes), In(digits), Count(digits));
  // The decoder turns padding into zero bytes: "TQ==" gives three bytes, of which one is kept.
  return bytes.substr(0, bytes.size() - padding);
}

std::string ToHex(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) text += Format("{:02x}", static_cast<uint8_t>(byte));
  return text;
}

std::string Sha256(std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  SHA256(In(bytes), bytes.size(), Out(digest));
  return digest;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Only the contents are compared in constant time; a different length returns at once.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Out(bytes), Count(bytes)) != 1) throw Error("the system gives no random numbers");
  return bytes;
}

std::string Encrypt(std::string_view plain, std::string_view key) {
  // GCM loses its protection when a nonce repeats under one key, so each call draws a new one.
  const std::string nonce = SecureRandomBytes(kNonceSize);
  std::string tag(kTagSize, '\0');
  const std::string cipherText = RunCipher(true, plain, key, nonce, tag);
  return nonce + cipherText + tag;
}

std::string Decrypt(std::string_view sealed, std::string_view key) {
  // Keeps the subtractions below from wrapping. Exactly 28 bytes pass and stand for an empty plain
  // text.
  if (sealed.size() < kNonceSize + kTagSize) throw Error("cannot decrypt: the data is too short");
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  return RunCipher(false, sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize), key,
                   sealed.substr(0, kNonceSize), tag);
}

}  // namespace engine
