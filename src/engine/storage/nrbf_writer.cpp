#include <algorithm>
#include <deque>
#include <functional>
#include <map>

#include "engine/storage/nrbf.h"
#include "engine/storage/nrbf_format.h"

namespace engine::nrbf {
namespace {

using Kind = Shape::Kind;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A declared type: a shape, with what its field adds.
struct Type {
  Type(const Shape* declared, std::string_view enumName, Field::Form form)
      : shape(declared->kind == Kind::Nullable ? declared->element : declared), enumName(enumName), form(form) {}
  explicit Type(const Field& field) : Type(field.slot.shape, field.enumName, field.form) {}

  Type Element() const { return {shape->element, enumName, Field::kList}; }
  bool IsOwnClass() const { return shape->kind == Kind::Record || shape->kind == Kind::Enum; }

  Primitive AsPrimitive() const {
    switch (shape->kind) {
      case Kind::Bool:
        return Primitive::Boolean;
      case Kind::Int32:
        return Primitive::Int32;
      case Kind::Int64:
        return Primitive::Int64;
      case Kind::Float:
        return Primitive::Single;
      default:
        return Primitive::None;
    }
  }

  std::string_view Name() const {
    switch (shape->kind) {
      case Kind::Bool:
        return "System.Boolean";
      case Kind::Int32:
        return "System.Int32";
      case Kind::Int64:
        return "System.Int64";
      case Kind::Float:
        return "System.Single";
      case Kind::Text:
        return "System.String";
      default:
        break;
    }
    const std::string_view name = shape->kind == Kind::Enum ? enumName : shape->storedName;
    if (name.empty()) throw Error("a field's type has no stored name");
    return name;
  }

  BinaryType Binary() const {
    if (AsPrimitive() != Primitive::None) return BinaryType::Primitive;
    if (shape->kind == Kind::Text) return BinaryType::String;
    if (shape->kind != Kind::List) return BinaryType::Class;
    if (form == Field::kList) return BinaryType::SystemClass;
    const BinaryType element = Element().Binary();
    return element == BinaryType::Primitive ? BinaryType::PrimitiveArray
           : element == BinaryType::String  ? BinaryType::StringArray
                                            : BinaryType::Class;
  }

  const Shape* shape;
  std::string_view enumName;
  Field::Form form;
};

// Writes breadth first, and numbers objects as the format's other writers do.
class Writer {
 public:
  explicit Writer(std::string_view library) : library(library) {}

  std::string Run(Slot root) {
    Begin(Tag::Header, kRootId);
    for (int32_t value : {-1, 1, 0}) out.Write<int32_t>(value);
    Begin(Tag::Library, kLibraryId);
    out.WriteText(library);
    WriteRecord(kRootId, root);
    for (; !queue.empty(); queue.pop_front()) queue.front()();
    out.Write<Tag>(Tag::End);
    return std::move(out.bytes);
  }

 private:
  void Begin(Tag tag, int32_t id) {
    out.Write<Tag>(tag);
    out.Write<int32_t>(id);
  }

  // Refers to an object that is written later.
  void Defer(std::function<void(int32_t id)> write) {
    const int32_t id = nextId++;
    Begin(Tag::Reference, id);
    queue.push_back([id, write = std::move(write)] { write(id); });
  }

  std::string ListName(Type element) const {
    return Format("{}[[{}, {}]]", kListClass, element.Name(), element.IsOwnClass() ? library : kSystemLibrary);
  }

  void WriteTypeDetails(Type type) {
    const BinaryType binary = type.Binary();
    if (binary == BinaryType::Primitive) out.Write<Primitive>(type.AsPrimitive());
    if (binary == BinaryType::PrimitiveArray) out.Write<Primitive>(type.Element().AsPrimitive());
    if (binary == BinaryType::SystemClass) out.WriteText(ListName(type.Element()));
    if (binary == BinaryType::Class) {
      out.WriteText(type.shape->kind == Kind::List ? Format("{}[]", type.Element().Name()) : type.Name());
      out.Write<int32_t>(kLibraryId);
    }
  }

  // The first instance of a class describes it, and later ones point at that one.
  void BeginInstance(Tag tag, int32_t id, std::string_view name, const FieldList& fields) {
    if (const auto [first, isNew] = classIds.emplace(name, id); !isNew) {
      Begin(Tag::ClassWithId, id);
      out.Write<int32_t>(first->second);
      return;
    }
    Begin(tag, id);
    out.WriteText(name);
    out.Write<int32_t>(Count(fields));
    for (const Field& field : fields) out.WriteText(field.name);
    for (const Field& field : fields) out.Write<BinaryType>(Type(field).Binary());
    for (const Field& field : fields) WriteTypeDetails(Type(field));
    if (tag == Tag::Class) out.Write<int32_t>(kLibraryId);
  }

  void WriteRecord(int32_t id, Slot record) {
    const FieldList fields = record.shape->fields(record.address);
    BeginInstance(Tag::Class, id, Type(record.shape, {}, Field::kList).Name(), fields);
    for (const Field& field : fields) WriteValue(Type(field), field.slot);
  }

  // A list is an array with room to grow, and a size.
  void WriteList(int32_t id, Type type, Slot list) {
    auto size = static_cast<int32_t>(list.Size());
    Field items(kListItems, size, type.enumName, Field::kArray);
    items.slot = list;
    BeginInstance(Tag::SystemClass, id, ListName(type.Element()), {items, {kListSize, size}, {"_version", size}});
    const size_t capacity = size == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(list.Size()));
    Defer([=, this](int32_t itemsId) { WriteArray(itemsId, type.Element(), list, capacity); });
    out.Write<int32_t>(size);
    out.Write<int32_t>(size);
  }

  void WriteArray(int32_t id, Type element, Slot list, size_t capacity) {
    const BinaryType binary = element.Binary();
    const Tag tag = binary == BinaryType::Primitive ? Tag::PrimitiveArray
                    : binary == BinaryType::String  ? Tag::StringArray
                                                    : Tag::Array;
    Begin(tag, id);
    if (tag == Tag::Array) {
      out.Write<uint8_t>(0);  // a plain array
      out.Write<int32_t>(1);  // of one dimension
    }
    out.Write<int32_t>(static_cast<int32_t>(capacity));
    if (tag == Tag::Array) out.Write<BinaryType>(binary);
    WriteTypeDetails(element);
    for (size_t i = 0; i < list.Size(); ++i) WriteValue(element, list[i]);
    WriteUnused(element, capacity - list.Size());
  }

  void WriteUnused(Type element, size_t count) {
    if (element.shape->kind == Kind::Enum) {
      for (; count > 0; --count) WriteEnum(element, 0);
    } else if (const Primitive type = element.AsPrimitive(); type != Primitive::None) {
      out.bytes.append(count * (type == Primitive::Boolean ? 1 : type == Primitive::Int64 ? 8 : 4), '\0');
    } else if (count > 255) {
      Begin(Tag::ManyNulls, static_cast<int32_t>(count));
    } else if (count > 1) {
      out.Write<Tag>(Tag::FewNulls);
      out.Write<uint8_t>(count);
    } else if (count == 1) {
      out.Write<Tag>(Tag::Null);
    }
  }

  void WriteEnum(Type type, int32_t value) {
    BeginInstance(Tag::Class, -nextId++, type.Name(), {{kEnumValue, value}});
    out.Write<int32_t>(value);
  }

  void WriteText(std::string_view text) {
    const auto [first, isNew] = textIds.emplace(text, nextId++);
    Begin(isNew ? Tag::String : Tag::Reference, first->second);
    if (isNew) out.WriteText(text);
  }

  void WriteValue(Type type, Slot slot) {
    switch (slot.shape->kind) {
      case Kind::Bool:
        return out.Write<bool>(slot.As<bool>());
      case Kind::Int32:
        return out.Write<int32_t>(slot.Int32());
      case Kind::Int64:
        return out.Write<int64_t>(slot.As<int64_t>());
      case Kind::Float:
        return out.Write<float>(slot.As<float>());
      case Kind::Enum:
        return WriteEnum(type, slot.Int32());
      case Kind::Text:
        return WriteText(slot.As<std::string>());
      case Kind::Record:
        return Defer([=, this](int32_t id) { WriteRecord(id, slot); });
      case Kind::List:
        if (type.form == Field::kList) return Defer([=, this](int32_t id) { WriteList(id, type, slot); });
        return Defer([=, this](int32_t id) { WriteArray(id, type.Element(), slot, slot.Size()); });
      case Kind::Nullable:
        if (type.AsPrimitive() != Primitive::None) throw Error("a save file cannot hold an optional number");
        return slot.Size() == 0 ? out.Write<Tag>(Tag::Null) : WriteValue(type, slot[0]);
      case Kind::Map:
        throw Error("a save file cannot hold a map");
    }
  }

  std::string_view library;
  ByteWriter out;
  int32_t nextId = kLibraryId + 1;
  std::deque<std::function<void()>> queue;
  std::map<std::string, int32_t> classIds;
  std::map<std::string_view, int32_t> textIds;
};

}  // namespace

std::string Write(Slot record, std::string_view library) { return Writer(library).Run(record); }

}  // namespace engine::nrbf
