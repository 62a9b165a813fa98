/*
 * Reading takes two passes. Graph first parses the whole stream into a table of nodes by id,
 * without knowing the wanted records; then Builder walks from the root and copies nodes into the
 * fields of a Slot. References can only be followed after the first pass, since they may point
 * forward or form a cycle. Nodes hold views, so the stream's bytes have to outlive the graph, but
 * the filled records own their data. Depth and Budget limit both passes.
 */
#include <algorithm>
#include <map>
#include <span>

#include "engine/storage/nrbf.h"
#include "engine/storage/nrbf_format.h"

namespace engine::nrbf {
namespace {

using Kind = Shape::Kind;

// Levels 0 to 31 are allowed. This bounds the recursion in both passes, and in Builder it also
// ends a cycle of references.
constexpr int kMaxDepth = 32;

void Require(bool met, std::string_view otherwise) {
  if (!met) throw DamagedStream(otherwise);
}

struct Member {
  std::string_view name;
  // None for a member that is a record of its own.
  Primitive primitive = Primitive::None;
};

// Shared by all instances that name it by id; the member order is the order of their values.
struct Class {
  std::string_view name;
  std::vector<Member> members;
};

// A member or an element: a primitive's bytes, the id of an object, or (with neither) none.
struct Value {
  Primitive primitive = Primitive::None;
  int32_t id = 0;
  std::string_view bytes;
};

// `type` tells which fields count: `text` for kText, `layout` and `values` for kInstance, `values`
// alone for kArray.
struct Node {
  enum Type { kText, kInstance, kArray };

  Type type;
  std::string_view text;
  const Class* layout = nullptr;
  std::vector<Value> values;
};

// Runs of nulls and shared references let a few bytes stand for many values. This bounds how many.
class Budget {
 public:
  // A stream of 100 bytes may stand for 4096 + 800 = 4896 values; the fixed part leaves room for
  // small streams.
  explicit Budget(size_t streamSize) : left(4096 + 8 * streamSize) {}

  void Spend(size_t values) {
    // Compared before subtracting, so `left` cannot wrap round.
    Require(values <= left, "it holds more than its size allows");
    left -= values;
  }

 private:
  size_t left;
};

// The stream as a table of plain nodes that point into its bytes.
class Graph {
 public:
  explicit Graph(std::string_view bytes) : in(bytes), budget(bytes.size()) {
    Require(in.Read<Tag>() == Tag::Header, "it has no header");
    root.id = in.Read<int32_t>();
    // The header's second id is not needed, but has to be read to reach the version.
    in.Read<int32_t>();
    Require(in.Read<int32_t>() == 1 && in.Read<int32_t>() == 0, "unknown format version");
    // A stream without an End tag runs out of bytes, and Take then throws.
    for (Tag tag = ReadTag(); tag != Tag::End; tag = ReadTag()) ReadRecord(tag, 0);
  }

  Value Root() const { return root; }

  // Id 0 is never stored, so a null or a primitive passed here fails as a missing object.
  const Node& Resolve(Value value) const {
    const auto found = nodes.find(value.id);
    Require(found != nodes.end(), "an object is missing");
    return found->second;
  }

 private:
  // Library records may stand before any other record. They are skipped because classes are
  // matched by name alone.
  Tag ReadTag() {
    Tag tag = in.Read<Tag>();
    for (; tag == Tag::Library; tag = in.Read<Tag>()) {
      in.Read<int32_t>();
      in.ReadText();
    }
    return tag;
  }

  size_t ReadCount() {
    const auto count = in.Read<int32_t>();
    Require(count >= 0, "a count is negative");
    return count;
  }

  // Only cuts out the bytes; Builder decodes them once it knows which type the field wants. None
  // and unlisted codes are refused.
  Value ReadPrimitive(Primitive type) {
    const auto sized = [&](size_t size) { return Value{.primitive = type, .bytes = in.Take(size)}; };
    switch (type) {
      using enum Primitive;
      case Boolean:
      case Byte:
      case SByte:
        return sized(1);
      case Int16:
      case UInt16:
        return sized(2);
      case Int32:
      case UInt32:
      case Single:
        return sized(4);
      case Int64:
      case UInt64:
      case Double:
      case TimeSpan:
      case DateTime:
        return sized(8);
      default:
        throw DamagedStream("unknown primitive type");
    }
  }

  // Each branch has to consume just what its type adds to the stream, even where the content is
  // not used, or all later reads would be shifted.
  Primitive ReadTypeDetails(BinaryType type) {
    Require(type <= BinaryType::PrimitiveArray, "unknown member type");
    if (type == BinaryType::Primitive) return in.Read<Primitive>();
    if (type == BinaryType::PrimitiveArray) in.Read<Primitive>();
    if (type == BinaryType::SystemClass || type == BinaryType::Class) in.ReadText();
    if (type == BinaryType::Class) in.Read<int32_t>();
    return Primitive::None;
  }

  Class ReadClass(Tag tag) {
    // The object's id has already been read by ReadRecord.
    Class layout{in.ReadText()};
    // Grows name by name instead of reserving the claimed count, so a false count fails when the
    // bytes run out, not by a huge allocation.
    for (size_t left = ReadCount(); left > 0; --left) layout.members.push_back({in.ReadText()});
    // The type bytes of all members come first and the details of all members after them, hence a
    // second reader for the former.
    ByteReader types(in.Take(layout.members.size()));
    for (Member& member : layout.members) member.primitive = ReadTypeDetails(types.Read<BinaryType>());
    if (tag == Tag::Class) in.Read<int32_t>();
    return layout;
  }

  template <class PrimitiveAt>
  std::vector<Value> ReadValues(size_t count, int depth, PrimitiveAt primitiveAt) {
    // Paid before anything is stored, as a run of nulls can claim millions of values in five
    // bytes.
    budget.Spend(count);
    std::vector<Value> values;
    while (values.size() < count) {
      // Primitives of a known type stand bare, without a tag; everything else is a record.
      if (const Primitive type = primitiveAt(values.size()); type != Primitive::None) {
        values.push_back(ReadPrimitive(type));
      } else if (const Tag tag = ReadTag(); tag == Tag::FewNulls || tag == Tag::ManyNulls) {
        const size_t nulls = tag == Tag::FewNulls ? in.Read<uint8_t>() : ReadCount();
        // With 3 of 5 values read, a run may cover at most 2. The resize then adds empty Values,
        // which mean none.
        Require(nulls <= count - values.size(), "too many nulls");
        values.resize(values.size() + nulls);
      } else {
        values.push_back(ReadRecord(tag, depth + 1));
      }
    }
    return values;
  }

  Node ReadInstance(Tag tag, int32_t id, int depth) {
    // The class is stored before its members are read, because a nested record may already refer
    // to it by this id. ClassWithId brings no class of its own, but the id of an earlier object
    // that did.
    if (tag != Tag::ClassWithId) Require(classes.emplace(id, ReadClass(tag)).second, "an id is used twice");
    const auto found = classes.find(tag == Tag::ClassWithId ? in.Read<int32_t>() : id);
    Require(found != classes.end(), "a class is missing");
    const std::vector<Member>& members = found->second.members;
    return {.type = Node::kInstance,
            .layout = &found->second,
            .values = ReadValues(members.size(), depth, [&](size_t index) { return members[index].primitive; })};
  }

  Node ReadArray(Tag tag, int depth) {
    // The first byte allows single and jagged arrays, the number is the rank. The && also keeps
    // the two reads in stream order.
    if (tag == Tag::Array) Require(in.Read<uint8_t>() <= 1 && in.Read<int32_t>() == 1, "an array is not flat");
    const size_t length = ReadCount();
    // The length comes before the type in each of these layouts. Object and string arrays state no
    // type, and their elements are records.
    const Primitive type = tag == Tag::Array            ? ReadTypeDetails(in.Read<BinaryType>())
                           : tag == Tag::PrimitiveArray ? in.Read<Primitive>()
                                                        : Primitive::None;
    return {.type = Node::kArray, .values = ReadValues(length, depth, [type](size_t) { return type; })};
  }

  Node ReadNode(Tag tag, int32_t id, int depth) {
    switch (tag) {
      case Tag::String:
        return {.type = Node::kText, .text = in.ReadText()};
      case Tag::Class:
      case Tag::SystemClass:
      case Tag::ClassWithId:
        return ReadInstance(tag, id, depth);
      case Tag::Array:
      case Tag::PrimitiveArray:
      case Tag::ObjectArray:
      case Tag::StringArray:
        return ReadArray(tag, depth);
      default:
        throw DamagedStream("unknown record");
    }
  }

  Value ReadRecord(Tag tag, int depth) {
    Require(depth < kMaxDepth, "it is nested too deeply");
    if (tag == Tag::Null) return {};
    if (tag == Tag::TypedPrimitive) return ReadPrimitive(in.Read<Primitive>());
    const auto id = in.Read<int32_t>();
    Require(id != 0, "an id is zero");
    // The node is read in full before it is stored, so nested objects enter the table first. A
    // reference yields only its id, and whether that exists is checked in Resolve.
    if (tag != Tag::Reference) Require(nodes.emplace(id, ReadNode(tag, id, depth)).second, "an id is used twice");
    return {.id = id};
  }

  ByteReader in;
  Budget budget;
  Value root;
  // Keyed by the id of the object that introduced the class. Nodes point into this map, so a
  // copied Graph would still point into the one it came from.
  std::map<int32_t, Class> classes;
  std::map<int32_t, Node> nodes;
};

// Copies a graph into records, checking each node against the field that it is to fill.
class Builder {
 public:
  // A budget of its own, because an object stored once can be referred to, and thus copied, many
  // times.
  Builder(const Graph& graph, size_t streamSize) : graph(graph), budget(streamSize) {}

  void Fill(Slot slot, Value value, int depth = 0) {
    Require(depth < kMaxDepth, "it is nested too deeply");
    budget.Spend(1);
    // Null and absent objects look like this. Text and lists become empty, a record keeps its
    // defaults, and numbers fail in Number.
    const bool none = value.primitive == Primitive::None && value.id == 0;
    switch (slot.shape->kind) {
      case Kind::Bool:
        slot.As<bool>() = Number<uint8_t>(value, Primitive::Boolean) != 0;
        break;
      case Kind::Int32:
        slot.SetInt32(Number<int32_t>(value, Primitive::Int32));
        break;
      case Kind::Int64:
        slot.As<int64_t>() = Number<int64_t>(value, Primitive::Int64);
        break;
      case Kind::Float:
        slot.As<float>() = Number<float>(value, Primitive::Single);
        break;
      case Kind::Enum:
        // An enum is stored as an object whose one needed member holds the number.
        slot.SetInt32(Number<int32_t>(Needed(Expect(value, Node::kInstance), kEnumValue), Primitive::Int32));
        break;
      case Kind::Text:
        slot.As<std::string>() = none ? "" : Expect(value, Node::kText).text;
        // The same long text may be shared by many fields; 800 bytes cost another 100 on each
        // copy.
        budget.Spend(slot.As<std::string>().size() / 8);
        break;
      case Kind::Record:
        if (!none) FillRecord(slot, Expect(value, Node::kInstance), depth);
        break;
      case Kind::List:
        FillList(slot, none ? std::span<const Value>() : Elements(value), depth);
        break;
      case Kind::Nullable:
        slot.Resize(none ? 0 : 1);
        // Passes `depth` on unchanged, as the wrapper is no level in the stream.
        if (!none) Fill(slot[0], value, depth);
        break;
      case Kind::Map:
        throw Error("a save file cannot hold a map");
    }
  }

 private:
  template <class T>
  static T Number(Value value, Primitive type) {
    // No conversion takes place: an Int32 is refused for an Int64 field. `T` has to be as wide as
    // `type`, since the read goes by the size of `T`.
    Require(value.primitive == type, "a member has the wrong type");
    return ByteReader(value.bytes).Read<T>();
  }

  const Node& Expect(Value value, Node::Type type) const {
    const Node& node = graph.Resolve(value);
    Require(node.type == type, "a member has the wrong type");
    return node;
  }

  static const Value* Find(const Node& instance, std::string_view name) {
    const auto& members = instance.layout->members;
    const auto found = std::ranges::find(members, name, &Member::name);
    // Values lie in the order of the class's members, and ReadValues made exactly one for each, so
    // the index fits both.
    return found == members.end() ? nullptr : &instance.values[found - members.begin()];
  }

  static Value Needed(const Node& instance, std::string_view name) {
    const Value* value = Find(instance, name);
    Require(value, "a member is missing");
    return *value;
  }

  // Accepts a plain array as well as a list object, which wraps one.
  std::span<const Value> Elements(Value value) const {
    const Node& node = graph.Resolve(value);
    if (node.type == Node::kArray) return node.values;
    Require(node.type == Node::kInstance && node.layout->name.starts_with(kListClass), "a member is not a list");
    const auto& items = Expect(Needed(node, kListItems), Node::kArray).values;
    const auto size = Number<int32_t>(Needed(node, kListSize), Primitive::Int32);
    Require(size >= 0 && size <= std::ssize(items), "a list is longer than its items");
    // The inner array may have spare places: with 8 items and a size of 5, only the first 5 are
    // taken.
    return std::span(items).first(size);
  }

  void FillRecord(Slot slot, const Node& instance, int depth) {
    Require(instance.layout->name == slot.shape->storedName, "a member is of an unknown class");
    for (const Field& field : slot.shape->fields(slot.address)) {
      // Fields are found by name, so their order in the stream does not matter, and one that the
      // stream lacks keeps its value.
      if (const Value* value = Find(instance, field.name)) Fill(field.slot, *value, depth + 1);
    }
  }

  void FillList(Slot slot, std::span<const Value> elements, int depth) {
    // Charged before the resize, so that an oversized list is refused before its memory is
    // claimed. Fill charges each element once more.
    budget.Spend(elements.size());
    slot.Resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) Fill(slot[i], elements[i], depth + 1);
  }

  const Graph& graph;
  Budget budget;
};

std::string_view RootName(const Graph& graph) {
  if (graph.Root().id == 0) return {};
  const Node& root = graph.Resolve(graph.Root());
  // The last two are words for the error message, not class names.
  return root.type == Node::kInstance ? root.layout->name : root.type == Node::kText ? "a text" : "an array";
}

}  // namespace

void Read(std::string_view bytes, Slot root) {
  const Graph graph(bytes);
  // `root` has to be a nullable slot, for only its element has the stored name.
  const std::string_view wanted = root.shape->element->storedName;
  // Tested before building, because FillRecord would report the same mismatch as damage. A null
  // root passes and leaves the slot empty.
  if (graph.Root().id != 0 && RootName(graph) != wanted) {
    throw InvalidCast("invalid cast: the file holds {}, not {}", RootName(graph), wanted);
  }
  Builder(graph, bytes.size()).Fill(root, graph.Root());
}

// Parses the whole stream, so damage behind the root throws here too. The name is copied because
// the view points into `bytes`.
std::string RootName(std::string_view bytes) { return std::string(RootName(Graph(bytes))); }

}  // namespace engine::nrbf
