/*
 * Reads the YAML trees below the content folder's design directory on first request and keeps them
 * in one shared map until Clear. Find and ParseFolder call each other, so asking for a folder also
 * parses and stores what lies in it, down through its subfolders.
 */
#include "engine/content/design.h"

#include <map>

#include "engine/core/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Elements of a std::map stay put while others are added, so the pointers Find gives out hold
// until Clear.
std::map<std::string, Node> parsed;

Node ParseFolder(const fs::path& folder, const std::string& name) {
  std::vector<Node::Entry> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string stem = entry.path().stem();
    // An entry with neither a .yaml file nor a folder of that stem is skipped.
    if (const Node* tree = Design::Find(name + "/" + stem)) entries.emplace_back(stem, *tree);
  }
  std::ranges::sort(entries, NaturalLess, &Node::Entry::first);
  return Node::Parse("", "design/" + name).WithEntries(std::move(entries));
}

}  // namespace

const Node* Design::Find(const std::string& name) {
  if (const auto found = parsed.find(name); found != parsed.end()) return &found->second;
  const fs::path folder = Paths::Content() / "design" / name;
  const fs::path file = fs::path(folder) += ".yaml";
  // A file wins over a folder of the same name.
  if (fs::is_regular_file(file)) return &parsed.emplace(name, Node::ParseFile(file)).first->second;
  if (fs::is_directory(folder)) return &parsed.emplace(name, ParseFolder(folder, name)).first->second;
  return nullptr;
}

const Node& Design::Get(const std::string& name) {
  const Node* tree = Find(name);
  if (!tree) throw ContentError("design/{}.yaml: the file is missing", name);
  return *tree;
}

void Design::Clear() { parsed.clear(); }

}  // namespace engine
