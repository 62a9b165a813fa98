/*
 * Evaluates the placeholders in content texts. Interpolate goes from dollar to dollar, copies the
 * plain text between them and lends its view of the remaining text to an Evaluator, which consumes
 * one placeholder, so that the scan resumes right behind it. There is no syntax tree: each parsing
 * method returns a finished Value, and operands that are not chosen are evaluated too. Names are
 * looked up through the chain of Scopes and finally in Design.
 */
#include "engine/content/expression.h"

#include "engine/content/design.h"
#include "engine/content/read.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

// A member that is missing is an error only once its value is needed, so `car.extra or 0` gives a default.
struct Value {
  Node node;
  // Empty when nothing is missing; otherwise the key that was not found, while `node` is null and
  // so counts as false.
  std::string missing;
  // Where the member was looked for, and the key when it was computed, as in `props.(prop.kind)`.
  Node holder;
  Node key;
};

// Evaluates as it parses, by recursive descent from the loosest operator to the tightest.
class Evaluator {
 public:
  Evaluator(const Node& source, std::string_view& rest, const Scope& scope)
      : source(source), rest(rest), scope(scope) {}

  // What follows a dollar sign.
  Node Placeholder() {
    // Without a parenthesis only a name and its members belong to the placeholder: in `$a + 1` the
    // ` + 1` stays text.
    const Value value = rest.starts_with('(') ? Atom() : Members(Variable(Word()));
    if (!value.missing.empty()) Missing(value);
    return value.node;
  }

 private:
  Value Choice() {
    // The value stands before its condition, so it is evaluated before it is known to be wanted.
    // An unknown name fails even in the branch not chosen; a missing member there does no harm.
    const Value value = Or();
    if (!TakeWord("if")) return value;
    const bool chosen = IsTrue(Or().node);
    if (!TakeWord("else")) Unexpected();
    const Value other = Choice();
    return chosen ? value : other;
  }

  Value Or() {
    Value value = And();
    while (TakeWord("or")) {
      // And() must run even when the left side is true, since it moves `rest` past the right
      // operand. The result is an operand, not a flag: `0 or 5` is 5 and `3 or 5` is 3.
      if (const Value other = And(); !IsTrue(value.node)) value = other;
    }
    return value;
  }

  Value And() {
    Value value = Comparison();
    while (TakeWord("and")) {
      const Value other = Comparison();
      // A true left side gives the right operand, a false one the flag: `2 and 5` is 5, `0 and 5`
      // is false.
      value = IsTrue(value.node) ? other : Flag(false);
    }
    return value;
  }

  Value Comparison() {
    // Covers a whole comparison, so `not a == b` negates the equality and not just `a`.
    if (TakeWord("not")) return Flag(!IsTrue(Comparison().node));
    const Value left = Sum();
    if (Take("==")) return Flag(Same(left, Sum()));
    if (Take("!=")) return Flag(!Same(left, Sum()));
    if (Take("<=")) return Apply(left, Sum(), std::less_equal());
    if (Take(">=")) return Apply(left, Sum(), std::greater_equal());
    // Must come after `<=` and `>=`, whose first character it would take, leaving a stray `=` for
    // Sum.
    if (Take("<")) return Apply(left, Sum(), std::less());
    if (Take(">")) return Apply(left, Sum(), std::greater());
    return left;
  }

  Value Sum() {
    // The loop groups from the left: `10 - 3 - 2` is 7 - 2, which is 5.
    for (Value value = Product();;) {
      if (Take("+")) {
        value = Apply(value, Product(), std::plus());
      } else if (Take("-")) {
        value = Apply(value, Product(), std::minus());
      } else {
        return value;
      }
    }
  }

  Value Product() {
    for (Value value = Signed();;) {
      if (Take("*")) {
        value = Apply(value, Signed(), std::multiplies());
      } else if (Take("//")) {
        value = Apply(value, Signed(), [](double a, double b) { return std::floor(a / b); });
      } else if (Take("/")) {
        value = Apply(value, Signed(), std::divides());
      } else if (Take("%")) {
        // The result takes the sign of the divisor: for `-7 % 3` the floor of -2.33 is -3, and -7
        // + 9 gives 2.
        value = Apply(value, Signed(), [](double a, double b) { return a - std::floor(a / b) * b; });
      } else {
        return value;
      }
    }
  }

  // The minus applies after the members, so `-car.mass` negates the mass.
  Value Signed() { return Take("-") ? Apply(Number(0), Signed(), std::minus()) : Members(Atom()); }

  Value Atom() {
    if (Take("(")) {
      const Value value = Choice();
      if (!Take(")")) Unexpected();
      return value;
    }
    if (Take("'")) {
      const std::string text = TakeWhile([](char c) { return c != '\''; });
      if (!Take("'")) Unexpected();
      return {source.WithText(text)};
    }
    // Take skips spaces even when it fails, so the attempts above have already brought `rest` to
    // the first character that counts.
    if (!rest.empty() && IsDigit(rest.front())) {
      return {source.WithText(TakeWhile([](char c) { return IsDigit(c) || c == '.'; }))};
    }
    // The dollar is optional inside an expression: `$(a + $b)` equals `$(a + b)`.
    Take("$");
    const std::string name = Word();
    if (name == "true" || name == "false") return {source.WithText(name)};
    if (name == "null") return {};
    return rest.starts_with('(') ? Function(name) : Variable(name);
  }

  Value Function(const std::string& name) {
    Take("(");
    const Value first = Choice();
    // A function with one argument gets it twice, because Apply wants two operands.
    const Value second = Take(",") ? Choice() : first;
    if (!Take(")")) Unexpected();
    // Handing on the missing value lets `max(car.extra, 1) or 2` fall back to 2.
    if (!first.missing.empty()) return first;
    // Null has length 0; a text makes Items() throw.
    if (name == "len") return Number(first.node.IsMap() ? Count(first.node.Entries()) : Count(first.node.Items()));
    if (name == "upper") return {source.WithText(ToUpper(first.node.Text()))};
    static const std::map<std::string, double (*)(double, double)> kFunctions = {
        {"min", [](double a, double b) { return std::min(a, b); }},
        {"max", [](double a, double b) { return std::max(a, b); }},
        {"pow", [](double a, double b) { return std::pow(a, b); }},
        {"abs", [](double a, double) { return std::abs(a); }},
        {"round", [](double a, double) { return std::nearbyint(a); }},
        {"sin", [](double degrees, double) { return std::sin(degrees * std::numbers::pi / 180); }},
        {"cos", [](double degrees, double) { return std::cos(degrees * std::numbers::pi / 180); }},
    };
    if (!kFunctions.contains(name)) source.Fail("unknown function \"{}\"", name);
    return Apply(first, second, kFunctions.at(name));
  }

  Value Variable(const std::string& name) const {
    const Node* value = scope.Find(name);
    if (!value) source.Fail("unknown name \"{}\" in {}", name, source.Text());
    return {*value};
  }

  // .name, .3 or .(expression). After a single value a dot is left as text, as in $screen.Close.
  Value Members(Value value) {
    // A dot is taken only when a key can follow it, so one before a space or at the end stays
    // text. Null passes this test, which lets the path after a missing member be consumed.
    while (!value.node.IsText() && rest.size() > 1 && rest[0] == '.' && (IsNamePart(rest[1]) || rest[1] == '(')) {
      rest.remove_prefix(1);
      const bool computed = rest.front() == '(';
      const Value key = computed ? Atom() : Value{source.WithText(Word())};
      // Once something is missing, later keys are read but not looked up: without a `b`, `a.b.c`
      // reports `b`.
      if (value.missing.empty()) value = key.missing.empty() ? Member(value.node, std::string(key.node.Text())) : key;
      if (computed && !value.missing.empty() && value.key.IsNull()) value.key = key.node;
    }
    return value;
  }

  static Value Member(const Node& holder, const std::string& key) {
    const int index = ParseInt(key).value_or(-1);
    if (holder.IsMap()) {
      if (const Node* member = holder.Find(key)) return {*member};
      // In a map a key comes before a position: `.2` is the value under the key "2" if there is
      // one, else that of the third entry. Members stops at texts, so Items() below sees just a
      // list or null.
      if (HasIndex(holder.Entries(), index)) return {holder.Entries()[index].second};
    } else if (HasIndex(holder.Items(), index)) {
      return {holder.Items()[index]};
    }
    return {{}, key, holder};
  }

  template <class Operation>
  Value Apply(const Value& left, const Value& right, Operation operation) const {
    // A missing operand becomes the result instead of an error, so `car.extra * 2 or 1` gives 1.
    if (!left.missing.empty()) return left;
    if (!right.missing.empty()) return right;
    const auto result = operation(ToNumber(left), ToNumber(right));
    // Comparisons yield bool and become a flag, arithmetic yields double. The type tested is
    // `const bool` because `result` is const.
    return std::same_as<decltype(result), const bool> ? Flag(result) : Number(result);
  }

  double ToNumber(const Value& value) const {
    const auto number = value.node.IsText() ? ParseDouble(value.node.Text()) : std::nullopt;
    if (!number) source.Fail("{} computes with something that is no number", source.Text());
    return *number;
  }

  static bool Same(const Value& a, const Value& b) {
    // Null equals null, and a missing member has a null node, so `car.extra == null` is true
    // without it. Lists and maps equal nothing, not even themselves.
    if (!a.node.IsText() || !b.node.IsText()) return a.node.IsNull() && b.node.IsNull();
    const auto number = ParseDouble(a.node.Text());
    // Compared by value when the left side is a number, so `1.0 == 1` is true.
    return number ? number == ParseDouble(b.node.Text()) : a.node.Text() == b.node.Text();
  }

  // Each result is rounded to twelve significant digits, so `0.1 + 0.2` prints as 0.3. Adding 0.0
  // turns a negative zero into 0, which IsTrue needs to see it as false.
  Value Number(double number) const { return {source.WithText(Format("{:.12g}", number + 0.0))}; }
  Value Flag(bool flag) const { return {source.WithText(flag ? "true" : "false")}; }

  bool Take(std::string_view token) {
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    if (!rest.starts_with(token)) return false;
    rest.remove_prefix(token.size());
    return true;
  }

  bool TakeWord(std::string_view word) {
    // Restored on failure, including skipped spaces. The check of the next character keeps `or`
    // from matching the start of `order`.
    const std::string_view before = rest;
    if (Take(word) && (rest.empty() || !IsNamePart(rest.front()))) return true;
    rest = before;
    return false;
  }

  std::string TakeWhile(bool (*belongs)(char)) {
    std::string taken(rest.begin(), std::ranges::find_if_not(rest, belongs));
    rest.remove_prefix(taken.size());
    return taken;
  }

  std::string Word() {
    std::string word = TakeWhile(IsNamePart);
    if (word.empty()) Unexpected();
    return word;
  }

  // Data from another file, such as a car's design, is blamed at its own file, where the author must mend it.
  [[noreturn]] void Missing(const Value& value) const {
    // The key is blamed when it was read from another file than the expression, for instance a
    // kind set in a design file and used by a scene.
    const bool blameKey = value.key.IsText() && value.key.File() != source.File();
    if (!blameKey && (!value.holder.IsMap() || value.holder.File() == source.File()))
      source.Fail("\"{}\" is missing in {}", value.missing, source.Text());
    std::vector<std::string> keys;
    for (const auto& entry : value.holder.Entries()) keys.push_back(entry.first);
    const std::string nearest = Nearest(value.missing, keys);
    const std::string user = Format("{} needs it", source.Where());
    // A name given as data, such as a prop's kind, is at fault; otherwise the data lacks a key.
    if (blameKey) {
      if (nearest.empty())
        value.key.Fail("\"{}\" is none of those in {}: {}", value.missing, value.holder.File(), user);
      value.key.Fail("\"{}\" is none of those in {}; the nearest is \"{}\": {}", value.missing, value.holder.File(),
                     nearest, user);
    }
    if (nearest.empty()) value.holder.Fail("\"{}\" is missing: {}", value.missing, user);
    // `nearest` was picked from the holder's own keys, so Find gives no null here.
    value.holder.Find(nearest)->Fail("\"{}\" should be \"{}\": {}", nearest, value.missing, user);
  }

  [[noreturn]] void Unexpected() const { source.Fail("cannot make sense of {} at \"{}\"", source.Text(), rest); }

  const Node& source;
  std::string_view& rest;
  const Scope& scope;
};

}  // namespace

// The first match in the innermost scope wins, hiding outer variables and design files of that
// name.
const Node* Scope::Find(const std::string& name) const {
  const auto found = std::ranges::find_if(variables, [&](const Node::Entry& entry) { return entry.first == name; });
  if (found != variables.end()) return &found->second;
  return outer ? outer->Find(name) : Design::Find(name);
}

bool IsTrue(const Node& node) {
  // Texts are compared as written: `0.0` is true, but a computed zero is spelled `0` and is false.
  if (node.IsText()) return !node.Text().empty() && node.Text() != "false" && node.Text() != "0";
  return node.IsMap() ? !node.Entries().empty() : !node.Items().empty();
}

Node Interpolate(const Node& text, const Scope& scope) {
  std::string_view rest = text.Text();
  // Returns the same node, so a text without placeholders costs no new block.
  if (!Contains(rest, "$")) return text;
  std::string result;
  for (size_t dollar; (dollar = rest.find('$')) != std::string_view::npos;) {
    // True just for a dollar that opens the whole text, since `rest` has shrunk by the time of any
    // later one.
    const bool atStart = dollar == 0 && rest.size() == text.Text().size();
    result += rest.substr(0, dollar);
    rest.remove_prefix(dollar + 1);
    if (rest.empty() || !(IsNameStart(rest.front()) || rest.front() == '(')) {
      result += '$';
      // Drops the second dollar of `$$`. With n = 2, "Lap $n of $$5" becomes "Lap 2 of $5"; a lone
      // `$5` keeps its dollar as well.
      if (rest.starts_with('$')) rest.remove_prefix(1);
      continue;
    }
    const Node value = Evaluator(text, rest, scope).Placeholder();
    // Returned as it is, with its kind and its own file and line, so a list survives. With any
    // text around it, it must be a single value.
    if (atStart && rest.empty()) return value;
    if (!value.IsText()) text.Fail("{} puts something that is no single value into a text", text.Text());
    result += value.Text();
  }
  return text.WithText(result.append(rest));
}

}  // namespace engine
