#pragma once

#include <any>
#include <array>
#include <map>
#include <optional>
#include <typeindex>

#include "engine/content/assets.h"
#include "engine/content/layers.h"
#include "engine/content/node.h"
#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/date.h"
#include "engine/core/enum.h"
#include "engine/scene/component.h"

// How content becomes values. To teach it a new type, overload Read in that type's namespace, or give the type a
// static Describe (see schema.h).
namespace engine {

// The object whose component is being read, from which references are looked up; none for an asset.
struct ReadContext {
  Object* object = nullptr;
};

void Read(const Node& node, Node& value, ReadContext);
void Read(const Node& node, std::string& value, ReadContext);
void Read(const Node& node, bool& value, ReadContext);
void Read(const Node& node, int& value, ReadContext);
void Read(const Node& node, int64_t& value, ReadContext);
void Read(const Node& node, float& value, ReadContext);
void Read(const Node& node, double& value, ReadContext);
// [x, y], or one number for both.
void Read(const Node& node, Vec2& value, ReadContext);
void Read(const Node& node, Vec3& value, ReadContext);
// [min x, min y, max x, max y]
void Read(const Node& node, Rect& value, ReadContext);
// "#RRGGBB", a name from the theme's palette, or either with an alpha: ink/0.3
void Read(const Node& node, Color& value, ReadContext);
// [[time, value], ...]
void Read(const Node& node, Curve& value, ReadContext);
void Read(const Node& node, Duration& value, ReadContext);
void Read(const Node& node, Date& value, ReadContext);
void Read(const Node& node, LayerMask& value, ReadContext);

namespace detail {

int ReadEnum(const Node& node, std::span<const std::string_view> names);
Object& ResolveObject(const Node& path, ReadContext context);
// The objects that "Stars/*" names.
std::vector<Ref<Object>> ResolveChildren(const Node& path, ReadContext context);

struct BoundAction {
  Ref<const Referent> target;
  std::function<void(const std::any& eventValue)> call;
};
BoundAction BindAction(const Node& node, std::type_index eventValue, ReadContext context);

template <class T>
Ref<T> ComponentOrObject(Object& object) {
  if constexpr (std::same_as<T, Object>) {
    return &object;
  } else {
    return object.GetInTree<T>(Include::Inactive);
  }
}

template <class T>
constexpr bool kIsSceneRef = false;
template <class T>
constexpr bool kIsSceneRef<Ref<T>> = !std::derived_from<T, Asset>;

template <class T>
void ReadChildren(const Node& node, std::vector<Ref<T>>& list, ReadContext context) {
  for (const Ref<Object>& child : ResolveChildren(node, context)) {
    if (const Ref<T> match = ComponentOrObject<T>(*child)) list.push_back(match);
  }
  if (list.empty()) node.Fail("\"{}\" names nothing of the kind needed", node.Text());
}

}  // namespace detail

// By name or by number.
template <class Enum>
requires std::is_enum_v<Enum>
void Read(const Node& node, Enum& value, ReadContext) {
  value = static_cast<Enum>(detail::ReadEnum(node, detail::kEnumNames<Enum>));
}

// An asset by its resource path; an object by its name; a component by the name of its object or of one above it.
template <class T>
void Read(const Node& node, Ref<T>& value, ReadContext context) {
  if (node.IsNull()) {
    value = nullptr;
  } else if constexpr (std::derived_from<T, Asset>) {
    value = Assets::Find<T>(node.Text());
    if (!value) node.Fail("there is no resource \"{}\" of the kind needed", node.Text());
  } else {
    value = detail::ComponentOrObject<T>(detail::ResolveObject(node, context));
    if (!value) node.Fail("\"{}\" lacks the component needed", node.Text());
  }
}

template <class T>
void Read(const Node& node, std::optional<T>& value, ReadContext context) {
  if (!node.IsNull()) Read(node, value.emplace(), context);
}

// A list of objects or components may also be "Name/*": all of that object's children.
template <class T>
void Read(const Node& node, std::vector<T>& list, ReadContext context) {
  list.clear();
  if constexpr (detail::kIsSceneRef<T>) {
    if (node.IsText()) return detail::ReadChildren(node, list, context);
  }
  for (const Node& item : node.Items()) {
    T value{};
    Read(item, value, context);
    list.push_back(std::move(value));
  }
}

template <class T, size_t Size>
void Read(const Node& node, std::array<T, Size>& array, ReadContext context) {
  std::vector<T> list;
  Read(node, list, context);
  if (list.size() != Size) node.Fail("expected {} entries, not {}", Size, list.size());
  std::move(list.begin(), list.end(), array.begin());
}

template <class First, class Second>
void Read(const Node& node, std::pair<First, Second>& pair, ReadContext context) {
  if (node.Items().size() != 2) node.Fail("expected a list of two");
  Read(node.Items()[0], pair.first, context);
  Read(node.Items()[1], pair.second, context);
}

template <class Key, class Value, class Less>
void Read(const Node& node, std::map<Key, Value, Less>& map, ReadContext context) {
  for (const auto& [text, value] : node.Entries()) {
    Key key{};
    Read(value.WithText(text), key, context);
    Read(value, map[key], context);
  }
}

// One action or a list of them: Class.Method, Class.Method(argument), Name/Class.Method, show(Name), hide(Name).
// A method that takes an argument and is given none receives the event's value.
template <class... Args>
requires(sizeof...(Args) <= 1) void Read(const Node& node, Event<Args...>& event, ReadContext context) {
  std::type_index eventValue = typeid(void);
  ((eventValue = typeid(Args)), ...);
  for (const Node& item : node.IsText() ? std::span(&node, 1) : node.Items()) {
    if (item.IsList() || item.IsNull()) {
      Read(item, event, context);
      continue;
    }
    const detail::BoundAction action = detail::BindAction(item, eventValue, context);
    event.Add(action.target.OrNull(), [call = action.call](Args... args) { call(std::any(args...)); });
  }
}

template <class T>
T Node::As() const {
  T value{};
  Read(*this, value, ReadContext{});
  return value;
}

template <class T>
T Node::Get(std::string_view key, T fallback) const {
  const Node* value = Find(key);
  return value && !value->IsNull() ? value->As<T>() : fallback;
}

}  // namespace engine
