/*
 * Expands a tree of nodes into plain data, given the variables in a scope. SubstituteIfWanted
 * handles one node and calls itself for what is inside, and an empty result tells the caller to
 * drop the entry. Lists go through SubstituteList, which asks Rounds for one scope per repetition.
 * Scopes are linked by pointers to the outer one, so an outer scope must outlive those made from
 * it.
 */
#include "engine/content/substitute.h"

#include "engine/content/read.h"

namespace engine {
namespace {

std::optional<Node> SubstituteIfWanted(const Node& node, const Scope& outer);

// What has no placeholder and no key to carry out comes back as it is, shared with the source.
Node SubstituteList(const Node& list, const Scope& scope) {
  std::vector<Node> items;
  bool changed = false;
  const auto add = [&](const Node& item, const Scope& round) {
    std::optional<Node> value = SubstituteIfWanted(item, round);
    // A dropped item counts as a change too, or the original list would be returned with the item
    // still in it.
    changed |= !value || !value->IsSame(item);
    if (value) items.push_back(*std::move(value));
  };
  for (const Node& item : list.Items()) {
    if (const Node* repeat = item.IsMap() ? item.Find("repeat") : nullptr) {
      changed = true;
      // Without its `repeat` key the body is an ordinary map, so substituting it does not start
      // the repetition again.
      const Node body = WithoutKeys(item, {"repeat"});
      for (const Scope& round : Rounds(*repeat, scope)) add(body, round);
    } else {
      add(item, scope);
    }
  }
  return changed ? list.WithItems(std::move(items)) : list;
}

std::optional<Node> SubstituteIfWanted(const Node& node, const Scope& outer) {
  if (node.IsText()) return Interpolate(node, outer);
  if (node.IsList()) return SubstituteList(node, outer);
  if (node.IsNull()) return node;

  Scope scope{&outer};
  // Each variable joins the scope before the next is worked out, so later ones can use earlier
  // ones. This comes before `if`, whose condition can therefore use them as well.
  if (const Node* let = node.Find("let")) {
    for (const auto& [name, value] : let->Entries()) scope.variables.emplace_back(name, Substitute(value, scope));
  }
  if (const Node* condition = node.Find("if"); condition && !IsTrue(Substitute(*condition, scope))) return std::nullopt;

  std::vector<Node::Entry> entries;
  bool changed = false;
  for (const auto& [key, value] : node.Entries()) {
    if (key == "let" || key == "if") {
      changed = true;
      continue;
    }
    // The value of `each` replaces the whole map, and the other entries are discarded. This lets a
    // repeated item be a text or a list, with `let` and `if` still in force.
    if (key == "each") return Substitute(value, scope);
    std::optional<Node> wanted = SubstituteIfWanted(value, scope);
    changed |= !wanted || !wanted->IsSame(value) || Contains(key, "$");
    if (wanted) {
      entries.emplace_back(Contains(key, "$") ? Node::Key(Interpolate(node.WithText(key), scope).Text()) : key,
                           *wanted);
    }
  }
  return changed ? node.WithEntries(std::move(entries)) : node;
}

}  // namespace

// At the top there is no parent to drop the node from, so a failed `if` gives a default Node.
Node Substitute(const Node& node, const Scope& scope) { return SubstituteIfWanted(node, scope).value_or(Node()); }

std::vector<Scope> Rounds(const Node& repeat, const Scope& scope) {
  const Node plan = Substitute(repeat, scope);
  AllowKeys(plan, {"over", "count", "as", "index", "sort"});

  std::vector<Node> items;
  if (const Node* count = plan.Find("count")) {
    // A count of 3 gives the items 0, 1 and 2, and zero or less gives no rounds.
    for (int i = 0; i < count->As<int>(); ++i) items.push_back(count->WithText(std::to_string(i)));
  } else if (const Node& over = plan["over"]; over.IsMap()) {
    for (const auto& entry : over.Entries()) items.push_back(entry.second);
  } else {
    items.assign(over.Items().begin(), over.Items().end());
  }
  if (const Node* key = plan.Find("sort")) {
    // Sorts by number, lowest first. Items with equal keys stay in their authored order.
    std::ranges::stable_sort(items, {}, [&](const Node& item) { return item[key->Text()].As<double>(); });
  }

  const auto itemName = plan.Get<std::string>("as", "item"), indexName = plan.Get<std::string>("index", "i");
  std::vector<Scope> rounds;
  for (const Node& item : items) {
    // The index is the number of rounds made so far, so it starts at 0 and follows the sorted
    // order. Each round points to `scope`, which must outlive the result.
    rounds.push_back({&scope, {{itemName, item}, {indexName, plan.WithText(std::to_string(rounds.size()))}}});
  }
  return rounds;
}

Node WithoutKeys(const Node& map, std::initializer_list<std::string_view> keys) {
  std::vector<Node::Entry> kept;
  for (const Node::Entry& entry : map.Entries()) {
    if (!std::ranges::count(keys, std::string_view(entry.first))) kept.push_back(entry);
  }
  return map.IsMap() && kept.size() == map.Entries().size() ? map : map.WithEntries(std::move(kept));
}

void AllowKeys(const Node& map, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : map.Entries()) {
    if (!std::ranges::count(keys, std::string_view(key))) value.Fail("unknown key \"{}\"", key);
  }
}

}  // namespace engine
