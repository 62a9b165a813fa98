#pragma once

#include "engine/content/node.h"

namespace engine {

// The variables in force at one place of a file. A name that none holds is a file or folder of design/.
struct Scope {
  const Scope* outer = nullptr;
  std::vector<Node::Entry> variables;

  const Node* Find(const std::string& name) const;
};

// Nothing, false, 0 and whatever is empty are false.
bool IsTrue(const Node& node);

// Replaces each $name.member and $(expression) in a text. A text that is just one of them becomes its value, which may
// be a list or a map. $$ is a dollar sign.
Node Interpolate(const Node& text, const Scope& scope);

}  // namespace engine
