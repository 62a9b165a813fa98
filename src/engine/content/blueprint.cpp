/*
 * Turns descriptions into blueprints and blueprints into object trees. From works in the used
 * template first and then lays the description's own keys over it with Apply. Build makes all
 * objects, then reads their fields, then calls OnLoaded; its tree stays outside the scene until
 * Place or PlaceChildren attaches it and updates the life cycle. A blueprint must be owned by a
 * shared pointer, because the objects built from it hold one too.
 */
#include "engine/content/blueprint.h"

#include <deque>

#include "engine/content/placement.h"
#include "engine/content/schema.h"
#include "engine/content/substitute.h"
#include "engine/content/template.h"
#include "engine/scene/life_cycle.h"

namespace engine {
namespace {

constexpr int kDeepestNesting = 100;

// An entry set to nothing changes nothing, so that a template can pass on a parameter that was not given.
Node Merge(const Node& base, const Node& changes) {
  const auto unset = [](const Node::Entry& change) { return change.second.IsNull(); };
  if (base.Entries().empty() && changes.IsMap() && std::ranges::none_of(changes.Entries(), unset)) return changes;
  std::vector<Node::Entry> entries(base.Entries().begin(), base.Entries().end());
  for (const Node::Entry& change : changes.Entries()) {
    if (change.second.IsNull()) continue;
    // A changed entry moves to the end: {a: 1, b: 2} changed by {a: 3} gives {b: 2, a: 3}.
    std::erase_if(entries, [&](const Node::Entry& entry) { return entry.first == change.first; });
    entries.push_back(change);
  }
  return changes.WithEntries(std::move(entries));
}

}  // namespace

std::shared_ptr<Blueprint> Blueprint::From(const Node& description) {
  static int depth = 0;
  // The destructor counts down on a throw too, so a failed description does not use up depth for
  // later ones.
  const struct Nesting {
    Nesting() { ++depth; }
    ~Nesting() { --depth; }
  } nesting;
  // Nested children count as well, since AddChildren calls From for each of them.
  if (depth > kDeepestNesting) description.Fail("a template uses itself");

  std::shared_ptr<Blueprint> blueprint;
  const Node* arguments = description.Find("with");
  if (const Node* use = description.Find("use")) {
    // From makes a new blueprint for each use, so the changes applied below do not reach other
    // users of the template.
    blueprint = From(use->As<Ref<Template>>()->Describe(arguments ? *arguments : use->WithEntries({})));
  } else if (arguments) {
    arguments->Fail("\"with\" needs \"use\"");
  } else {
    blueprint = std::make_shared<Blueprint>();
  }
  blueprint->Apply(WithoutKeys(description, {"use", "with"}));
  return blueprint;
}

void Blueprint::Apply(const Node& description) {
  // Children come first, so that a slot among them is not taken for the template's.
  if (const Node* list = description.Find("children")) {
    // The object itself comes first, then the nearest slot below. Without one the children go
    // directly under this object.
    Blueprint* slot = isSlot ? this : FindBelow([](const Blueprint& blueprint) { return blueprint.isSlot; });
    if (!slot) slot = this;
    slot->AddChildren(*list);
    // A slot among the new children takes over, so that the next description laid on top puts its
    // children there.
    if (slot->FindBelow([](const Blueprint& blueprint) { return blueprint.isSlot; })) slot->isSlot = false;
  }

  std::vector<Node::Entry> placementChanges;
  for (const auto& [key, value] : description.Entries()) {
    if (key == "name") {
      name = value.Text();
    } else if (key == "slot") {
      isSlot = value.As<bool>();
    } else if (IsPlacementKey(key)) {
      placementChanges.emplace_back(key, value);
    } else if (key == "change") {
      for (const Node::Entry& change : value.Entries()) {
        // Only objects below this one are searched, the nearest level first. Children from this
        // same description have been added by now and can be found too.
        Blueprint* target = FindBelow([&](const Blueprint& blueprint) { return blueprint.name == change.first; });
        if (!target) change.second.Fail("the template has no object \"{}\"", change.first);
        target->Apply(change.second);
      }
    } else if (key != "children") {
      // A single value changes the inherited component of that type, while a list adds a new
      // component for each of its items.
      for (const Node& fields : value.IsList() ? value.Items() : std::span(&value, 1)) {
        AddPart(key, fields, !value.IsList());
      }
    }
  }
  if (!placementChanges.empty()) placement = Merge(placement, description.WithEntries(std::move(placementChanges)));
}

void Blueprint::AddChildren(const Node& list) {
  for (const Node& item : list.Items()) {
    // Lists within lists are flattened: [a, [b, c]] adds a, b and c.
    item.IsMap() ? children.push_back(From(item)) : AddChildren(item);
  }
}

void Blueprint::AddPart(const std::string& typeName, const Node& given, bool merge) {
  const TypeInfo* type = TypeInfo::Find(typeName);
  if (!type || !type->makeComponent) given.Fail("unknown component \"{}\"", typeName);
  if (given.IsText() && type->fields.empty()) given.Fail("{} has no fields", typeName);
  // A bare text is the value of the type's first field, so the order of a type's fields matters to
  // content.
  const Node fields = given.IsText() ? given.WithEntries({{type->fields.front().name, given}}) : given;

  // Where several parts have this type, the first is the one changed.
  const auto inherited = merge ? std::ranges::find(parts, type, &Part::type) : parts.end();
  Part& part = inherited == parts.end() ? parts.emplace_back(Part{type}) : *inherited;
  // Without an "enabled" key an inherited part keeps its state, and a new one is on.
  part.enabled = fields.Get("enabled", part.enabled);
  part.fields = Merge(part.fields, WithoutKeys(fields, {"enabled"}));
}

Blueprint* Blueprint::FindBelow(const std::function<bool(const Blueprint&)>& test) {
  // Goes level by level, so the match closest to the top wins. This blueprint itself is not
  // tested.
  for (std::deque<Blueprint*> queue{this}; !queue.empty(); queue.pop_front()) {
    for (const auto& child : queue.front()->children) {
      if (test(*child)) return child.get();
      queue.push_back(child.get());
    }
  }
  return nullptr;
}

std::unique_ptr<Object> Blueprint::MakeObjects(Unread& unread) const {
  auto object = std::make_unique<Object>(name);
  object->blueprint = shared_from_this();
  ApplyPlacement(placement, *object);
  for (const Part& part : parts) {
    Component& component = object->Attach(part.type->makeComponent());
    component.enabled = part.enabled;
    // An object's own parts are listed before those of its children, and Build reads fields and
    // calls OnLoaded in this order.
    unread.emplace_back(&component, &part);
  }
  for (const auto& child : children) object->Attach(child->MakeObjects(unread));
  return object;
}

std::unique_ptr<Object> Blueprint::Build(const Object* beside) const {
  Unread unread;
  std::unique_ptr<Object> tree = MakeObjects(unread);
  // The tree borrows this parent only while its fields are read, so that references can be looked
  // up from there. It is not yet among the parent's children.
  tree->parent = beside ? beside->parent : nullptr;
  for (const auto& [component, part] : unread) {
    part->type->ReadFields(part->type->cast(*component), part->fields, {component->owner});
  }
  tree->parent = nullptr;
  // A loop of its own, so that the fields of the whole tree have been read before the first
  // OnLoaded runs.
  for (const auto& [component, part] : unread) {
    part->fields.Blame([component = component] { component->OnLoaded(); });
  }
  return tree;
}

Ref<Object> Blueprint::Place(std::unique_ptr<Object> tree, const Ref<Object>& parent) {
  Object& object = (parent ? *parent : Object::Root()).Attach(std::move(tree));
  LifeCycle::Update(object);
  return &object;
}

void Blueprint::PlaceChildren(std::unique_ptr<Object> tree) {
  // Only the children move over; the tree's top object and its components are destroyed on return
  // without entering the scene. The single update comes after the loop, when all the siblings are
  // in place.
  for (std::unique_ptr<Object>& child : tree->children) Object::Root().Attach(std::move(child));
  LifeCycle::Update(Object::Root());
}

const Blueprint& Blueprint::Of(const Object& object) {
  if (!object.blueprint) throw Error("{} was not built from content", object.Path());
  return *object.blueprint;
}

}  // namespace engine
