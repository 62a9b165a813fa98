#pragma once

#include "engine/content/node.h"

namespace engine {

// The plain data under content/design/, which code and templates share: cars, maps, the theme, settings.
class Design {
 public:
  // A file's tree ("theme"), or a folder as a map from file name to tree ("cars"). Parsed once.
  static const Node* Find(const std::string& name);
  // Throws when there is no such file or folder.
  static const Node& Get(const std::string& name);

  static void Clear();
};

}  // namespace engine
