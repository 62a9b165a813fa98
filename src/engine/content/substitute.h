#pragma once

#include "engine/content/expression.h"

namespace engine {

// Turns a tree into plain data: fills in its placeholders and carries out its `repeat`, `let`, `if` and `each` keys.
Node Substitute(const Node& node, const Scope& scope);

// The variables of each round of `repeat: {over: LIST | count: N, as: NAME, index: NAME, sort: KEY}`.
std::vector<Scope> Rounds(const Node& repeat, const Scope& scope);

Node WithoutKeys(const Node& map, std::initializer_list<std::string_view> keys);
// Throws when the map has any other key.
void AllowKeys(const Node& map, std::initializer_list<std::string_view> keys);

}  // namespace engine
