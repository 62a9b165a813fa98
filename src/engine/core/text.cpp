/*
 * Parses, cuts, joins, compares and recodes UTF-8 text. TakeCharacter is the shared decoder: it
 * takes one character off the front of a view, and DecodeUtf8, Utf16Length and CutToUtf16Length
 * call it until the view is empty or the limit is reached. MapCase goes through UTF-32 and back,
 * so malformed bytes come out as U+FFFD. Split, Trim and the searches work on bytes, which serves
 * because an ASCII byte never occurs inside a multi-byte character.
 */
#include "engine/core/text.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cwctype>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check turns "12px" away;
  // leading blanks and a plus sign fail too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  std::u32string characters = DecodeUtf8(text);
  // Maps one character to one, so a letter whose capital form takes two, such as the German sharp
  // s, stays a single character.
  for (char32_t& character : characters) character = map(character, unicode);
  return EncodeUtf8(characters);
}

// Takes at least one byte, so loops over it end. `text` must not be empty.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 0x80 to 0xBF are tail bytes, 0xC0 and 0xC1 could only begin overlong forms, and leads above
  // 0xF4 would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;
  const int tail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t character = lead & (0x3F >> tail);
  for (int i = 0; i < tail; ++i) {
    // The offending byte stays in the view and is read next as a lead, so a cut-off character does
    // not swallow its neighbour.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  // Indexed by tail length: 0xE0 0x80 0x80 decodes to 0, below 0x800, and so becomes one U+FFFD.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  return character < kSmallest[tail] || character > 0x10FFFF || surrogate ? kReplacement : character;
}

int Utf16Units(char32_t character) { return character > 0xFFFF ? 2 : 1; }

std::string_view LeadingDigits(std::string_view text) { return text.substr(0, text.find_first_not_of("0123456789")); }

}  // namespace

std::string detail::Format(std::string_view pattern, std::span<const FormatArgument> arguments) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const FormatArgument& argument : arguments) {
    std::visit([&](auto value) { store.push_back(value); }, argument);
  }
  return fmt::vformat(pattern, store);
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    pieces.emplace_back(text.substr(0, end));
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever. Text put in is not searched again.
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

std::string ToUpper(std::string_view text) { return MapCase(text, towupper_l); }
std::string ToLower(std::string_view text) { return MapCase(text, towlower_l); }

std::string Nearest(std::string_view word, std::span<const std::string> known) {
  // Edits are a letter added, dropped, changed, or two neighbours swapped.
  const auto edits = [](std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
      for (size_t j = 1; j <= b.size(); ++j) {
        d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
        if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
    return d[a.size()][b.size()];
  };
  std::string nearest;
  // A third of the word may be wrong, so that "torqe" finds "torque" but "mass" does not find "scale".
  size_t fewest = std::max<size_t>(1, word.size() / 3) + 1;
  for (const std::string& candidate : known) {
    // Strictly fewer, so the earlier candidate wins a tie. A five-letter word starts with a limit
    // of 2 and so accepts one edit.
    if (const size_t count = edits(word, candidate); count < fewest) {
      fewest = count;
      nearest = candidate;
    }
  }
  return nearest;
}

bool NaturalLess(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    const std::string_view numberA = LeadingDigits(a), numberB = LeadingDigits(b);
    // Runs of different length decide by length: "2" comes before "10" and, as zeros count, "9"
    // before "02". Runs of equal length are ordered digit by digit below.
    if (!numberA.empty() && !numberB.empty() && numberA.size() != numberB.size()) {
      return numberA.size() < numberB.size();
    }
    if (a.front() != b.front()) return a < b;
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  return a.size() < b.size();
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t character : text) {
    const int tail = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // U+20AC has a tail of 2: 0xE0 | 2 is 0xE2, then 0x82 and 0xAC follow with six bits each.
    bytes += static_cast<char>(kLead[tail] | character >> 6 * tail);
    for (int i = tail - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
  }
  return bytes;
}

int Utf16Length(std::string_view text) {
  int units = 0;
  while (!text.empty()) units += Utf16Units(TakeCharacter(text));
  return units;
}

std::string CutToUtf16Length(std::string_view text, int units) {
  std::string_view rest = text;
  while (!rest.empty()) {
    std::string_view after = rest;
    // Works on a copy, so a character that does not fit stays in `rest`: a letter and an emoji of
    // two units, cut to 2, leave the letter.
    units -= Utf16Units(TakeCharacter(after));
    if (units < 0) break;
    rest = after;
  }
  return std::string(text.substr(0, text.size() - rest.size()));
}

}  // namespace engine
