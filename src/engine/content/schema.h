#pragma once

#include "engine/content/read.h"

namespace engine {

// What content may say about a class, with the class itself erased.
class TypeInfo {
 public:
  struct Field {
    std::string name;
    bool required;
    std::function<void(void* self, const Node&, ReadContext)> read;
  };
  struct Action {
    std::string name;
    bool needsObject;
    std::type_index argument;
    std::any (*readArgument)(const Node&, ReadContext);
    std::function<void(void* self, const std::any& argument)> call;
  };

  // A registered component or asset class, by its name without a namespace.
  static const TypeInfo* Find(std::string_view name);
  static void Register(std::string_view name, const TypeInfo& (*describe)());

  // A single value in place of keys and values is the first field's.
  void ReadFields(void* self, const Node& node, ReadContext context) const;

  std::vector<Field> fields;
  std::vector<Action> actions;
  std::unique_ptr<Component> (*makeComponent)() = nullptr;
  std::unique_ptr<Asset> (*makeAsset)() = nullptr;
  // The `self` of a component or asset of this class; null for any other.
  void* (*cast)(Referent&) = nullptr;
};

template <class T>
const TypeInfo& TypeOf();

// A class lists its authored fields, and the methods that content may bind, in
//   static void Describe(engine::Schema<T>& schema);
// Fields are data members, or setters that take the value.
template <class T>
class Schema {
 public:
  explicit Schema(TypeInfo& type) : type(type) {}

  template <class Member>
  Schema& Field(std::string name, Member member) {
    type.fields.push_back({std::move(name), true, Reader(member)});
    return *this;
  }
  template <class Member>
  Schema& Optional(std::string name, Member member) {
    type.fields.push_back({std::move(name), false, Reader(member)});
    return *this;
  }

  // A method or static function with no argument or one.
  template <class Result, class Class, class... Argument>
  Schema& Action(std::string name, Result (Class::*method)(Argument...)) {
    return AddAction<Argument...>(std::move(name), true, method);
  }
  template <class Result, class Class, class... Argument>
  Schema& Action(std::string name, Result (Class::*method)(Argument...) const) {
    return AddAction<Argument...>(std::move(name), true, method);
  }
  template <class Result, class... Argument>
  Schema& Action(std::string name, Result (*function)(Argument...)) {
    return AddAction<Argument...>(std::move(name), false, [function](T*, Argument... value) { function(value...); });
  }

  // Takes over the fields and actions of a base class.
  template <class Base>
  Schema& Inherit() {
    constexpr auto kUp = [](void* self) -> Base* { return static_cast<T*>(self); };
    for (TypeInfo::Field field : TypeOf<Base>().fields) {
      field.read = [kUp, read = field.read](void* self, const Node& node, ReadContext at) {
        read(kUp(self), node, at);
      };
      type.fields.push_back(std::move(field));
    }
    for (TypeInfo::Action action : TypeOf<Base>().actions) {
      action.call = [kUp, call = action.call](void* self, const std::any& value) { call(kUp(self), value); };
      type.actions.push_back(std::move(action));
    }
    return *this;
  }

 private:
  template <class Value, class Class>
  requires(!std::is_function_v<Value>) static auto Reader(Value Class::*member) {
    return [member](void* self, const Node& node, ReadContext at) { Read(node, static_cast<T*>(self)->*member, at); };
  }
  template <class Value, class Class>
  static auto Reader(void (Class::*setter)(Value)) {
    return [setter](void* self, const Node& node, ReadContext at) {
      std::remove_cvref_t<Value> value{};
      Read(node, value, at);
      (static_cast<T*>(self)->*setter)(std::move(value));
    };
  }

  template <class Argument = void, class Call>
  Schema& AddAction(std::string name, bool needsObject, Call call) {
    TypeInfo::Action action{std::move(name), needsObject, typeid(Argument)};
    if constexpr (std::is_void_v<Argument>) {
      action.call = [call](void* self, const std::any&) { std::invoke(call, static_cast<T*>(self)); };
    } else {
      using Value = std::remove_cvref_t<Argument>;
      action.readArgument = [](const Node& node, ReadContext at) {
        Value value{};
        Read(node, value, at);
        return std::any(std::move(value));
      };
      action.call = [call](void* self, const std::any& value) {
        std::invoke(call, static_cast<T*>(self), std::any_cast<Value>(value));
      };
    }
    type.actions.push_back(std::move(action));
    return *this;
  }

  TypeInfo& type;
};

template <class T>
const TypeInfo& TypeOf() {
  // A class without a Describe of its own has its base's.
  static const TypeInfo described = []<class Described>(void (*describe)(Schema<Described>&)) {
    TypeInfo type;
    Schema<T> schema(type);
    if constexpr (std::same_as<Described, T>) {
      describe(schema);
    } else {
      schema.template Inherit<Described>();
    }
    if constexpr (std::derived_from<T, Referent>) {
      type.cast = [](Referent& referent) -> void* { return dynamic_cast<T*>(&referent); };
    }
    if constexpr (std::derived_from<T, Component> && std::is_default_constructible_v<T>) {
      type.makeComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    } else if constexpr (std::derived_from<T, Asset> && std::is_default_constructible_v<T>) {
      type.makeAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    }
    return type;
  }(&T::Describe);
  return described;
}

// A plain record with a Describe can be a field, or an entry of a list.
template <class Record>
requires requires { &Record::Describe; }
void Read(const Node& node, Record& record, ReadContext context) {
  TypeOf<Record>().ReadFields(&record, node, context);
}

template <class T, class Base>
struct TypeRegistration {
  static_assert(std::derived_from<T, Base>);
  explicit TypeRegistration(std::string_view name) { TypeInfo::Register(name, &TypeOf<T>); }
};

}  // namespace engine

// In the class's .cpp file, inside its namespace: lets content name the class.
#define ENGINE_COMPONENT(Type) \
  static const ::engine::TypeRegistration<Type, ::engine::Component> kRegistered##Type(#Type)
#define ENGINE_ASSET(Type) static const ::engine::TypeRegistration<Type, ::engine::Asset> kRegistered##Type(#Type)
