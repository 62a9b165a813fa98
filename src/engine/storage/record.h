#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A record is a plain struct that lists its fields once; that list drives both JSON and save files.
//
//   struct Lap {
//     static constexpr auto kStoredName = "Race+Lap";  // save files only
//     engine::FieldList Fields() { return {{"time", time}, {"mode", mode, "GameMode"}}; }
//     float time = 0;
//     GameMode mode{};
//   };
//
// A field is a bool, int, int64_t, float, std::string, enum or record, a std::vector of one of those, or (in JSON only)
// a std::map from text to one. Wrap it in std::optional or std::shared_ptr where "none" must stay apart from "empty".
namespace engine {

struct Field;
using FieldList = std::vector<Field>;

// A C++ type as the readers and writers see it.
struct Shape {
  enum class Kind { Bool, Int32, Int64, Float, Text, Enum, Record, List, Map, Nullable };

  Kind kind;
  std::string_view storedName;
  const Shape* element = nullptr;
  FieldList (*fields)(void* record) = nullptr;
  // A nullable is a sequence of at most one element.
  size_t (*size)(void* sequence) = nullptr;
  void (*resize)(void* sequence, size_t size) = nullptr;
  void* (*at)(void* sequence, size_t index) = nullptr;
  std::vector<std::string_view> (*keys)(void* map) = nullptr;
  void* (*entry)(void* map, std::string_view key) = nullptr;
};

// A value of any shape.
struct Slot {
  template <class T>
  T& As() const {
    return *static_cast<T*>(address);
  }
  // An enum is copied bytewise, as it may not be accessed as an int.
  int32_t Int32() const;
  void SetInt32(int32_t value) const;
  size_t Size() const { return shape->size(address); }
  void Resize(size_t size) const { shape->resize(address, size); }
  Slot operator[](size_t index) const { return {shape->element, shape->at(address, index)}; }
  Slot Entry(std::string_view key) const { return {shape->element, shape->entry(address, key)}; }

  const Shape* shape;
  void* address;
};

template <class T>
concept Record = requires(T record) {
  { record.Fields() } -> std::same_as<FieldList>;
};

namespace detail {

template <class T>
struct ShapeOf;

template <class T>
consteval Shape::Kind ScalarKind() {
  if constexpr (std::same_as<T, bool>)
    return Shape::Kind::Bool;
  else if constexpr (std::same_as<T, int32_t>)
    return Shape::Kind::Int32;
  else if constexpr (std::same_as<T, int64_t>)
    return Shape::Kind::Int64;
  else if constexpr (std::same_as<T, float>)
    return Shape::Kind::Float;
  else if constexpr (std::same_as<T, std::string>)
    return Shape::Kind::Text;
  else {
    static_assert(std::is_enum_v<T> && sizeof(T) == sizeof(int32_t), "this type cannot be a field of a record");
    return Shape::Kind::Enum;
  }
}

template <class T>
consteval std::string_view StoredNameOf() {
  if constexpr (requires { T::kStoredName; })
    return T::kStoredName;
  else
    return {};
}

template <class T>
struct ShapeOf {
  static constexpr Shape kShape{ScalarKind<T>()};
};

template <Record T>
struct ShapeOf<T> {
  static constexpr Shape kShape{.kind = Shape::Kind::Record,
                                .storedName = StoredNameOf<T>(),
                                .fields = [](void* record) { return static_cast<T*>(record)->Fields(); }};
};

template <class T>
struct ShapeOf<std::vector<T>> {
  static auto& Get(void* list) { return *static_cast<std::vector<T>*>(list); }
  static constexpr Shape kShape{.kind = Shape::Kind::List,
                                .element = &ShapeOf<T>::kShape,
                                .size = [](void* list) { return Get(list).size(); },
                                .resize = [](void* list, size_t size) { Get(list).resize(size); },
                                .at = [](void* list, size_t index) -> void* { return &Get(list)[index]; }};
};

template <class T>
struct ShapeOf<std::map<std::string, T>> {
  static auto& Get(void* map) { return *static_cast<std::map<std::string, T>*>(map); }
  static std::vector<std::string_view> Keys(void* map) {
    std::vector<std::string_view> keys;
    for (const auto& entry : Get(map)) keys.push_back(entry.first);
    return keys;
  }
  static constexpr Shape kShape{
      .kind = Shape::Kind::Map,
      .element = &ShapeOf<T>::kShape,
      .keys = Keys,
      .entry = [](void* map, std::string_view key) -> void* { return &Get(map)[std::string(key)]; }};
};

template <class Holder, class T>
struct NullableShape {
  static auto& Get(void* holder) { return *static_cast<Holder*>(holder); }
  static void Resize(void* holder, size_t size) {
    if (size == 0)
      Get(holder).reset();
    else if constexpr (std::same_as<Holder, std::optional<T>>)
      Get(holder) = T();
    else
      Get(holder) = std::make_shared<T>();
  }
  static constexpr Shape kShape{.kind = Shape::Kind::Nullable,
                                .element = &ShapeOf<T>::kShape,
                                .size = [](void* holder) -> size_t { return Get(holder) ? 1 : 0; },
                                .resize = Resize,
                                .at = [](void* holder, size_t) -> void* { return &*Get(holder); }};
};

template <class T>
struct ShapeOf<std::optional<T>> : NullableShape<std::optional<T>, T> {};
template <class T>
struct ShapeOf<std::shared_ptr<T>> : NullableShape<std::shared_ptr<T>, T> {};

}  // namespace detail

// Writers only look through the slot, so one field list serves them and the readers.
template <class T>
Slot SlotOf(const T& value) {
  return {&detail::ShapeOf<T>::kShape, const_cast<T*>(&value)};
}

struct Field {
  // Save files store a vector as a growable list, or as a plain array.
  enum Form { kList, kArray };

  template <class T>
  Field(std::string_view name, T& value, Form form = kList) : name(name), slot(SlotOf(value)), form(form) {}
  // Save files also hold the name of an enum's type.
  template <class T>
  Field(std::string_view name, T& value, std::string_view enumName, Form form = kList)
      : name(name), slot(SlotOf(value)), enumName(enumName), form(form) {}

  std::string_view name;
  Slot slot;
  std::string_view enumName;
  Form form;
};

}  // namespace engine
