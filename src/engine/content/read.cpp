/*
 * Converts nodes to C++ values, with one Read overload per type. Scalars stay text until they get
 * here; their overloads parse it and pass the outcome to Expect, which reports a failure at the
 * node's own file and line. Compound types fetch their parts through As or Numbers.
 */
#include "engine/content/read.h"

#include "engine/content/design.h"

namespace engine {
namespace {

template <class T>
T Expect(const Node& node, const std::optional<T>& parsed, std::string_view what) {
  // `what` ends the sentence, so callers pass it with its article.
  if (!parsed) node.Fail("\"{}\" is not {}", node.Text(), what);
  return *parsed;
}

template <size_t Size>
std::array<float, Size> Numbers(const Node& node) {
  // The count must match exactly; null counts as an empty list and fails too.
  if (node.Items().size() != Size) node.Fail("expected {} numbers", Size);
  std::array<float, Size> numbers;
  std::ranges::transform(node.Items(), numbers.begin(), &Node::As<float>);
  return numbers;
}

std::optional<Color> NamedColor(const std::string& name) {
  if (name.starts_with('#')) return Color::Parse(name);
  // The fixed names are tested before the palette, so a palette entry called white or clear has no
  // effect.
  if (name == "white") return Color{};
  if (name == "clear") return Color{}.WithAlpha(0);
  const Node* theme = Design::Find("theme");
  // Without a theme the palette is skipped, but a theme that lacks `palette` throws.
  const Node* entry = theme ? (*theme)["palette"].Find(name) : nullptr;
  return entry ? Color::Parse(entry->Text()) : std::nullopt;
}

}  // namespace

void Read(const Node& node, Node& value, ReadContext) { value = node; }
void Read(const Node& node, std::string& value, ReadContext) { value = node.Text(); }

void Read(const Node& node, bool& value, ReadContext) {
  // Just these two spellings are accepted; `yes` or `1` fails.
  value = node.Text() == "true";
  if (!value && node.Text() != "false") node.Fail("\"{}\" is neither true nor false", node.Text());
}

void Read(const Node& node, int& value, ReadContext) { value = Expect(node, ParseInt(node.Text()), "a whole number"); }

void Read(const Node& node, int64_t& value, ReadContext) {
  value = Expect(node, ParseInt64(node.Text()), "a whole number");
}

void Read(const Node& node, float& value, ReadContext) { value = Expect(node, ParseFloat(node.Text()), "a number"); }
void Read(const Node& node, double& value, ReadContext) { value = Expect(node, ParseDouble(node.Text()), "a number"); }

void Read(const Node& node, Vec2& value, ReadContext) {
  if (node.IsText()) {
    value.x = value.y = node.As<float>();
    return;
  }
  const auto [x, y] = Numbers<2>(node);
  value = {x, y};
}

void Read(const Node& node, Vec3& value, ReadContext) {
  const auto [x, y, z] = Numbers<3>(node);
  value = {x, y, z};
}

void Read(const Node& node, Rect& value, ReadContext) {
  const auto [left, bottom, right, top] = Numbers<4>(node);
  value = {{left, bottom}, {right, top}};
}

void Read(const Node& node, Color& value, ReadContext) {
  const std::string_view text = node.Text();
  const size_t slash = text.find('/');
  // `white/0.5` is split into the name white and the alpha 0.5, which replaces the colour's own.
  // Without a slash, substr takes the whole text.
  value = Expect(node, NamedColor(std::string(text.substr(0, slash))), "a colour");
  if (slash != std::string::npos) value.a = Expect(node, ParseFloat(text.substr(slash + 1)), "a colour");
}

void Read(const Node& node, Curve& value, ReadContext) { value = Curve(node.As<std::vector<Vec2>>()); }

void Read(const Node& node, Duration& value, ReadContext) {
  value = Expect(node, Duration::Parse(node.Text()), "a duration such as 1h30m");
}

void Read(const Node& node, Date& value, ReadContext) { value = Expect(node, Date::Parse(node.Text()), "a date"); }

void Read(const Node& node, LayerMask& value, ReadContext) {
  // Cleared first, as the loop only adds bits. An empty list therefore gives no layers at all.
  value = {};
  // A single name is viewed as a list of one, so both forms share the loop. Layers 0 and 2 give
  // the bits 1 | 4 = 5.
  for (const Node& item : node.IsText() ? std::span(&node, 1) : node.Items()) {
    const std::string_view name = item.Text();
    item.Blame([&] { value = value | (name == "all" ? LayerMask::All() : LayerMask::Of(LayerIndex(name))); });
  }
}

int detail::ReadEnum(const Node& node, std::span<const std::string_view> names) {
  const std::optional<int> number = ParseInt(node.Text());
  std::vector<std::string> known;
  for (int value = 0; value < Count(names); ++value) {
    // An empty name marks a gap in the values. With the names none, an empty one and loop, the
    // text 2 gives 2, while 1 fails and the message lists none and loop.
    if (names[value].empty()) continue;
    if (number == value || SpellsName(node.Text(), names[value])) return value;
    known.emplace_back(names[value]);
  }
  node.Fail("\"{}\" is none of {}", node.Text(), Join(known, ", "));
}

}  // namespace engine
