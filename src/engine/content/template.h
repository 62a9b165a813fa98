#pragma once

#include "engine/content/assets.h"
#include "engine/content/node.h"
#include "engine/scene/object.h"

namespace engine {

// An authored tree of objects; see docs/content.md.
class Template : public Asset {
 public:
  // `variables` are in force beside the template's parameters.
  explicit Template(Node source, std::vector<Node::Entry> variables = {})
      : source(std::move(source)), variables(std::move(variables)) {}

  // Copies the template into the scene, at the top without a parent. `prepare` runs before any component is created.
  Ref<Object> Instantiate(const Ref<Object>& parent = {}, const std::function<void(Object&)>& prepare = {}) const;
  // The copy's components find it already at this place in the world.
  Ref<Object> InstantiateAt(Vec2 position, float rotation = 0, const Ref<Object>& parent = {}) const;

  // A template with `params` is a building block for others; the rest can stand alone.
  bool HasParameters() const { return source.Find("params"); }
  // The root object's description, with the parameters filled in.
  Node Describe(const Node& arguments) const;
  const Blueprint& GetBlueprint() const;

 private:
  Node source;
  std::vector<Node::Entry> variables;
  mutable std::shared_ptr<const Blueprint> blueprint;
};

// Copies the template at a resource path; throws when there is none.
Ref<Object> Instantiate(std::string_view path, const Ref<Object>& parent = {});

// Builds an object again as it was authored, with the name, active switch and placement that it has now.
Ref<Object> Clone(const Object& original, const Ref<Object>& parent);

}  // namespace engine
