#pragma once

#include <string>
#include <string_view>

namespace engine {

// A text held once for the whole game: content repeats a few thousand names and keys in every object that it builds,
// so that each copy costs a pointer where it held the text. Equal texts are the same pointer. Never let go, so it is
// for texts that content or code writes, not for what a player or a peer supplies.
class Interned {
 public:
  Interned() : text(&Empty()) {}
  // Implicit, as the keys and names that it holds were plain texts, and callers still write them so.
  Interned(std::string_view text);
  Interned(const std::string& text) : Interned(std::string_view(text)) {}
  Interned(const char* text) : Interned(std::string_view(text)) {}

  const std::string& Text() const { return *text; }
  operator const std::string&() const { return *text; }
  operator std::string_view() const { return *text; }

  friend bool operator==(const Interned& one, const Interned& other) { return one.text == other.text; }
  friend bool operator==(const Interned& one, std::string_view other) { return *one.text == other; }
  friend bool operator==(const Interned& one, const std::string& other) { return *one.text == other; }
  friend bool operator==(const Interned& one, const char* other) { return *one.text == other; }
  friend std::string operator+(const std::string& before, const Interned& one) { return before + *one.text; }
  friend std::string operator+(const Interned& one, const std::string& after) { return *one.text + after; }
  friend std::string operator+(const char* before, const Interned& one) { return before + *one.text; }
  friend std::string operator+(const Interned& one, const char* after) { return *one.text + after; }

 private:
  static const std::string& Empty();

  const std::string* text;
};

}  // namespace engine
