#pragma once

#include "engine/content/node.h"
#include "engine/scene/object.h"

namespace engine {

class TypeInfo;

// An object's description with every template that it uses worked in, ready to be built any number of times.
class Blueprint : public std::enable_shared_from_this<Blueprint> {
 public:
  // `description` has no placeholders left.
  static std::shared_ptr<Blueprint> From(const Node& description);

  // Builds the tree outside the scene and reads its fields. References stay inside the tree, or, given `beside`, may
  // also reach whatever that object's could.
  std::unique_ptr<Object> Build(const Object* beside = nullptr) const;
  // Puts a built tree into the scene, which creates its active components.
  static Ref<Object> Place(std::unique_ptr<Object> tree, const Ref<Object>& parent);
  // Makes the tree's children top-level objects, all at once.
  static void PlaceChildren(std::unique_ptr<Object> tree);
  // Throws for an object that code made.
  static const Blueprint& Of(const Object& object);

 private:
  struct Part {
    const TypeInfo* type;
    Node fields;
    bool enabled = true;
  };
  using Unread = std::vector<std::pair<Component*, const Part*>>;

  void Apply(const Node& description);
  void AddChildren(const Node& list);
  void AddPart(const std::string& typeName, const Node& fields, bool merge);
  Blueprint* FindBelow(const std::function<bool(const Blueprint&)>& test);
  std::unique_ptr<Object> MakeObjects(Unread& unread) const;

  Interned name;
  Node placement;
  // Receives the children of an object that uses this template.
  bool isSlot = false;
  std::vector<Part> parts;
  std::vector<std::shared_ptr<Blueprint>> children;
};

}  // namespace engine
