/*
 * Stores content as immutable blocks with a reference count and builds them from YAML. A block is
 * a Data header followed directly by its characters, items or entries, so each node needs one
 * allocation. Parse and ParseFile run a NodeBuilder, which receives the parser's events and
 * assembles collections on a stack, from the innermost outwards. Copies of a Node share the block,
 * and the accessors check its kind before they read the parts.
 */
#include "engine/content/node.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/paths.h"

namespace engine {

struct Node::Data {
  enum class Kind : uint8_t { Null, Text, List, Map };

  Data(Kind kind, uint32_t size, const std::string* file, int line) : kind(kind), size(size), line(line), file(file) {}

  // The text, the items or the entries, right after the header.
  template <class Part>
  Part* Parts() const {
    // `this + 1` is the first byte behind the header, where Make constructs the parts. Part must
    // fit `kind`, as nothing here checks it.
    return std::launder(reinterpret_cast<Part*>(const_cast<Data*>(this) + 1));
  }

  template <class Part>
  static Node Make(Kind kind, std::span<Part> parts, const std::string* file, int line) {
    using Stored = std::remove_const_t<Part>;
    // Keeps the parts aligned, since they start exactly sizeof(Data) bytes into the block.
    static_assert(sizeof(Data) % alignof(Stored) == 0);
    void* block = ::operator new(sizeof(Data) + parts.size() * sizeof(Stored));
    Node node;
    // The count starts at 1 and stands for this node, so Hold is not called.
    node.data = new (block) Data(kind, static_cast<uint32_t>(parts.size()), file, line);
    // Moving child nodes leaves their counts alone. Characters are copied without a closing zero,
    // so `size` alone marks the end of a text.
    std::uninitialized_move(parts.begin(), parts.end(), node.data->Parts<Stored>());
    return node;
  }
  static Node Null(const std::string* file, int line) { return Make(Kind::Null, std::span<Node>(), file, line); }
  static Node Text(std::string_view text, const std::string* file, int line) {
    return Make(Kind::Text, std::span(text.data(), text.size()), file, line);
  }
  static Node List(std::vector<Node> items, const std::string* file, int line) {
    return Make(Kind::List, std::span(items), file, line);
  }
  static Node Map(std::vector<Entry> entries, const std::string* file, int line) {
    return Make(Kind::Map, std::span(entries), file, line);
  }

  static const std::string* FileOf(const Node& node) { return node.data ? node.data->file : nullptr; }
  static int LineOf(const Node& node) { return node.data ? node.data->line : 0; }
  static bool Is(const Node& node, Kind kind) { return node.data && node.data->kind == kind; }

  // Mutable because nodes reach their block through a pointer to const, yet must count its users.
  mutable std::atomic<uint32_t> uses = 1;
  const Kind kind;
  // Of characters, items or entries.
  const uint32_t size;
  const int line;
  // Not owned: it points into NodeBuilder's static set of names, or is null for nodes derived from
  // one without a place.
  const std::string* const file;
};

// Relaxed order is enough, because the caller copies from a node whose own reference keeps the
// block alive.
void Node::Hold(const Data* data) noexcept { data->uses.fetch_add(1, std::memory_order_relaxed); }

void Node::Drop(const Data* data) noexcept {
  // fetch_sub returns the count before the subtraction, so 1 means that this was the last user.
  // The acquire and release order makes other threads' use of the block come before its
  // destruction.
  if (data->uses.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  switch (data->kind) {
    case Data::Kind::Null:
    case Data::Kind::Text:
      break;
    case Data::Kind::List:
      // The parts are no members of Data, so its destructor would not reach them. Destroying them
      // drops the children in turn.
      std::destroy_n(data->Parts<Node>(), data->size);
      break;
    case Data::Kind::Map:
      std::destroy_n(data->Parts<Entry>(), data->size);
      break;
  }
  // Make used placement new on raw memory, so destructor and release are separate steps here too.
  data->~Data();
  ::operator delete(const_cast<Data*>(data));
}

// Builds nodes straight from the parser's events, which is much faster than going through its own tree.
class NodeBuilder : public YAML::EventHandler {
 public:
  explicit NodeBuilder(const std::string& fileName) {
    // Elements of a std::set never move and this one is never emptied, so nodes can keep a plain
    // pointer to their file's name after the builder is gone.
    static std::set<std::string> fileNames;
    file = &*fileNames.insert(fileName).first;
  }

  Node Parse(std::istream& stream) {
    // One collection at the bottom takes the document's root, so Add needs no special case for it.
    open = {{}};
    try {
      YAML::Parser(stream).HandleNextDocument(*this);
    } catch (const YAML::Exception& error) {
      // The parser counts lines from 0, the messages from 1.
      throw ContentError("{}:{}: {}", *file, error.mark.line + 1, error.msg);
    }
    return open.front().items.empty() ? Node::Data::Null(file, 1) : open.front().items.front();
  }

 private:
  // A list or map whose end has not been reached. For a map, `items` alternates between keys and
  // values.
  struct Collection {
    YAML::Mark mark;
    YAML::anchor_t anchor = YAML::NullAnchor;
    std::vector<Node> items;
  };

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Add(Node::Data::Null(file, mark.line + 1), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // A collection's anchor is registered when it closes, so an alias inside it finds no entry.
    if (!anchors.contains(anchor)) throw YAML::ParserException(mark, "an alias cannot lie inside its anchor");
    // Shares the anchor's block, so errors in the aliased content point to the anchor's line.
    open.back().items.push_back(anchors[anchor]);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
    Add(Node::Data::Text(text, file, mark.line + 1), anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open.push_back({mark, anchor});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open.push_back({mark, anchor});
  }
  void OnSequenceEnd() override {
    Collection list = Close();
    Add(Node::Data::List(std::move(list.items), file, list.mark.line + 1), list.anchor);
  }
  void OnMapEnd() override {
    const Collection map = Close();
    std::vector<Node::Entry> entries;
    entries.reserve(map.items.size() / 2);
    // Items a, 1, b, 2 become the entries a: 1 and b: 2, in file order.
    for (size_t i = 0; i + 1 < map.items.size(); i += 2) {
      const Node& key = map.items[i];
      const auto same = [&](const Node::Entry& entry) { return entry.first == key.Text(); };
      // Text() also rejects a key that is itself a list, a map or null.
      if (std::ranges::any_of(entries, same)) key.Fail("\"{}\" is given twice", key.Text());
      // The parser places an empty value at whatever follows it.
      const Node& value = map.items[i + 1];
      entries.emplace_back(key.Text(), value.IsNull() ? Node::Data::Null(file, Node::Data::LineOf(key)) : value);
    }
    Add(Node::Data::Map(std::move(entries), file, map.mark.line + 1), map.anchor);
  }

  Collection Close() {
    // Once the finished collection is off the stack, the enclosing one is on top, and there the
    // caller's Add puts the new node.
    Collection collection = std::move(open.back());
    open.pop_back();
    return collection;
  }
  void Add(Node node, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) anchors[anchor] = node;
    open.back().items.push_back(std::move(node));
  }

  const std::string* file;
  std::vector<Collection> open;
  std::map<YAML::anchor_t, Node> anchors;
};

Node Node::Parse(const std::string& yaml, const std::string& fileName) {
  std::istringstream stream(yaml);
  return NodeBuilder(fileName).Parse(stream);
}

Node Node::ParseFile(const std::filesystem::path& file) {
  const std::string name = file.lexically_proximate(Paths::Content());
  std::ifstream stream(file);
  if (!stream) throw ContentError("{}: cannot be read", name);
  return NodeBuilder(name).Parse(stream);
}

// From a node without data the result has no file, and Where() says just "content".
Node Node::WithText(std::string_view text) const { return Data::Text(text, Data::FileOf(*this), Data::LineOf(*this)); }
Node Node::WithItems(std::vector<Node> items) const {
  return Data::List(std::move(items), Data::FileOf(*this), Data::LineOf(*this));
}
Node Node::WithEntries(std::vector<Entry> entries) const {
  return Data::Map(std::move(entries), Data::FileOf(*this), Data::LineOf(*this));
}

bool Node::IsNull() const { return !data || data->kind == Data::Kind::Null; }
bool Node::IsText() const { return Data::Is(*this, Data::Kind::Text); }
bool Node::IsList() const { return Data::Is(*this, Data::Kind::List); }
bool Node::IsMap() const { return Data::Is(*this, Data::Kind::Map); }

std::string_view Node::Text() const {
  if (!IsText()) Fail("expected a single value");
  // The view is valid as long as some node shares this block.
  return {data->Parts<const char>(), data->size};
}

std::span<const Node> Node::Items() const {
  if (IsNull()) return {};
  if (!IsList()) Fail("expected a list");
  return {data->Parts<Node>(), data->size};
}

std::span<const Node::Entry> Node::Entries() const {
  if (IsNull()) return {};
  if (!IsMap()) Fail("expected keys and values");
  return {data->Parts<Entry>(), data->size};
}

const Node* Node::Find(std::string_view key) const {
  // A linear search in file order. Null has no entries and finds nothing, while a text or list
  // throws.
  for (const Entry& entry : Entries()) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

const Node& Node::operator[](std::string_view key) const {
  const Node* value = Find(key);
  if (!value) Fail("\"{}\" is missing", key);
  return *value;
}

std::string Node::Where() const { return data && data->file ? Format("{}:{}", *data->file, data->line) : "content"; }

std::string_view Node::File() const {
  if (data && data->file) return *data->file;
  return "content";
}

}  // namespace engine
