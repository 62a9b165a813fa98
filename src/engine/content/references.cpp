// How content's references and actions find their objects.

#include "engine/content/schema.h"

namespace engine {
namespace {

using Test = std::function<bool(Object&)>;

// The shallowest match below `top`, leaving out the branch `skip`. Two equally deep ones are an error.
Object* FindBelow(const Object& top, const Object* skip, const Test& test, const Node& where) {
  // Searches one level at a time. `top` is where the search starts and is not tested itself.
  std::vector<const Object*> level{&top};
  while (!level.empty()) {
    std::vector<const Object*> next;
    Object* found = nullptr;
    for (const Object* parent : level) {
      for (const auto& child : parent->AllChildren()) {
        // A skipped or doomed object is left out with its whole branch, because it does not join
        // the next level.
        if (child.get() == skip || child->IsDoomed()) continue;
        next.push_back(child.get());
        if (!test(*child)) continue;
        if (found) where.Fail("\"{}\" could be {} or {}", where.Text(), found->Path(), child->Path());
        found = child.get();
      }
    }
    // The answer waits until the level is finished, so that a second match at the same depth can
    // be reported. Matches deeper than this one are not looked at and cause no error.
    if (found) return found;
    level = std::move(next);
  }
  return nullptr;
}

// Looks at `from` and below it, then at its parent and below that, and so on outwards.
Object* FindNearest(Object& from, const Test& test, const Node& where) {
  // The scope just finished, which is then a child of the new scope. Leaving it out means that
  // each step outwards tests new objects only.
  const Object* searched = nullptr;
  for (Object* scope = &from; scope; searched = scope, scope = scope->Parent().OrNull()) {
    if (test(*scope)) return scope;
    if (Object* found = FindBelow(*scope, searched, test, where)) return found;
  }
  return nullptr;
}

// The first name is searched for outwards from the context's object, but each later name must lie
// below the object before it, at any depth. A leading "." or ".." uses up that first step: "Title"
// may be found anywhere near, while "./Title" must be below the object itself.
Object& Resolve(std::string_view path, const Node& where, ReadContext context) {
  if (!context.object) where.Fail("only a component can refer to an object");
  Object* object = context.object;
  bool first = true;
  for (const std::string& name : Split(path, '/')) {
    const Test named = [&](const Object& candidate) { return candidate.Name() == name; };
    if (name == "..") {
      object = object->Parent().OrNull();
    } else if (name != ".") {
      object = first ? FindNearest(*object, named, where) : FindBelow(*object, nullptr, named, where);
    }
    // Reached when a name has no match and when ".." is applied to an object without a parent.
    if (!object) where.Fail("there is no object \"{}\" near {}", path, context.object->Path());
    first = false;
  }
  return *object;
}

Component* ComponentOf(const TypeInfo& type, const Object& object) {
  for (const auto& component : object.AllComponents()) {
    if (type.cast(*component)) return component.get();
  }
  return nullptr;
}

// The object and those above it come first, even if a child or sibling with the component is
// closer. Only when none of them has it does the search spread outwards, and there two equally
// deep holders are an error.
Component& NearestComponent(const TypeInfo& type, Object& from, const Node& where) {
  for (Ref<Object> above = &from; above; above = above->Parent()) {
    if (Component* component = ComponentOf(type, *above)) return *component;
  }
  const auto hasIt = [&](const Object& object) { return ComponentOf(type, object) != nullptr; };
  const Object* holder = FindNearest(from, hasIt, where);
  if (!holder) where.Fail("nothing near {} has the component for \"{}\"", from.Path(), where.Text());
  return *ComponentOf(type, *holder);
}

}  // namespace

Object& detail::ResolveObject(const Node& path, ReadContext context) { return Resolve(path.Text(), path, context); }

std::vector<Ref<Object>> detail::ResolveChildren(const Node& path, ReadContext context) {
  const std::string_view text = path.Text();
  if (!text.ends_with("/*")) path.Fail("expected a list, or Name/* for an object's children");
  return Resolve(text.substr(0, text.size() - 2), path, context).Children();
}

detail::BoundAction detail::BindAction(const Node& node, std::type_index eventValue, ReadContext context) {
  std::string_view head = node.Text();
  std::optional<Node> argument;
  // "Door.Open(3)" has 12 characters with the bracket at 9, so one character from 10 on is the
  // argument, "3", and the head becomes "Door.Open". Empty brackets still count as an argument,
  // with an empty text.
  if (const size_t open = head.find('('); open != std::string_view::npos && head.ends_with(')')) {
    argument = node.WithText(std::string(head.substr(open + 1, head.size() - open - 2)));
    head = head.substr(0, open);
  }

  if (argument && (head == "show" || head == "hide")) {
    Object& object = ResolveObject(*argument, context);
    return {&object, [&object, active = head == "show"](const std::any&) { object.SetActive(active); }};
  }

  // Without a slash, npos + 1 wraps to 0 and the whole head is taken as Class.Method. The argument
  // is already cut off, so a slash inside it does no harm here.
  const size_t slash = head.rfind('/');
  const std::vector<std::string> names = Split(head.substr(slash + 1), '.');
  if (names.size() != 2) node.Fail("\"{}\" is no action; write Class.Method", node.Text());
  const TypeInfo* type = TypeInfo::Find(names[0]);
  if (!type) node.Fail("unknown component \"{}\"", names[0]);
  const auto found = std::ranges::find(type->actions, names[1], &TypeInfo::Action::name);
  if (found == type->actions.end()) node.Fail("{} has no action \"{}\"", names[0], names[1]);
  const TypeInfo::Action& action = *found;

  if (argument && !action.readArgument) node.Fail("{} takes no argument", head);
  // The types must be the same, not merely convertible, because the call unpacks the value with
  // any_cast: an int event cannot feed a method that takes a float.
  if (!argument && action.readArgument && action.argument != eventValue) node.Fail("{} needs an argument", head);
  // Read once, while binding, so a bad argument fails here and not when the event fires.
  const std::any given = argument ? action.readArgument(*argument, context) : std::any();

  Object& from = Resolve(slash == std::string_view::npos ? "." : head.substr(0, slash), node, context);
  // A static function keeps the object as its target. `self` may then be null, which is harmless
  // as the wrapper made in Schema::Action ignores it.
  Referent* target = &from;
  if (action.needsObject) target = &NearestComponent(*type, from, node);
  return {target, [&action, given, self = type->cast(*target)](const std::any& value) {
            action.call(self, given.has_value() ? given : value);
          }};
}

}  // namespace engine
