/*
 * Maps class names to their descriptions and uses a description to fill an object from a node.
 * Registration stores just a function, and the description is built when Find first calls it.
 * ReadFields then checks the keys and runs the field readers.
 */
#include "engine/content/schema.h"

namespace engine {
namespace {

// Made on first use, because registrations run from static objects in other files, whose order of
// construction is not fixed.
auto& Registry() {
  static std::map<std::string_view, const TypeInfo& (*)()> registry;
  return registry;
}

}  // namespace

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : &found->second();
}

void TypeInfo::Register(std::string_view name, const TypeInfo& (*describe)()) {
  if (!Registry().emplace(name, describe).second) throw Error("two classes are registered as {}", name);
}

void TypeInfo::ReadFields(void* self, const Node& node, ReadContext context) const {
  if (node.IsText() && !fields.empty()) return ReadFields(self, node.WithEntries({{fields[0].name, node}}), context);

  for (const auto& [name, value] : node.Entries()) {
    if (std::ranges::count(fields, name.Text(), &Field::name)) continue;
    std::vector<std::string> known;
    for (const Field& field : fields) known.push_back(field.name);
    value.Fail("unknown field \"{}\" (known: {})", name, Join(known, ", "));
  }
  // In the schema's order, so that a field such as a style can give defaults for those after it.
  for (const Field& field : fields) {
    const Node* value = node.Find(field.name);
    // An explicit null counts as absent: an optional field keeps the value it had, and a required
    // one fails.
    if (!value || value->IsNull()) {
      if (field.required) node.Fail("the field \"{}\" is missing", field.name);
      continue;
    }
    value->Blame([&] { field.read(self, *value, context); });
  }
}

}  // namespace engine
