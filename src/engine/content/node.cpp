#include "engine/content/node.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/paths.h"

namespace engine {

struct Node::Data {
  using Value = std::variant<std::monostate, std::string, std::vector<Node>, std::vector<Entry>>;

  Value value;
  const std::string* file = nullptr;
  int line = 0;

  static Node Make(Value value, const std::string* file, int line) {
    Node node;
    node.data = std::make_shared<const Data>(Data{std::move(value), file, line});
    return node;
  }
  static Node Like(const Node& model, Value value) {
    return Make(std::move(value), model.data ? model.data->file : nullptr, model.data ? model.data->line : 0);
  }
  template <class Kind>
  static const Kind* If(const Node& node) {
    return node.data ? std::get_if<Kind>(&node.data->value) : nullptr;
  }
};

// Builds nodes straight from the parser's events, which is much faster than going through its own tree.
class NodeBuilder : public YAML::EventHandler {
 public:
  explicit NodeBuilder(const std::string& fileName) {
    static std::set<std::string> fileNames;
    file = &*fileNames.insert(fileName).first;
  }

  Node Parse(std::istream& stream) {
    open = {{}};
    try {
      YAML::Parser(stream).HandleNextDocument(*this);
    } catch (const YAML::Exception& error) {
      throw ContentError("{}:{}: {}", *file, error.mark.line + 1, error.msg);
    }
    return open.front().items.empty() ? Node::Data::Make({}, file, 1) : open.front().items.front();
  }

 private:
  struct Collection {
    YAML::Mark mark;
    YAML::anchor_t anchor = YAML::NullAnchor;
    std::vector<Node> items;
  };

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add({}, mark, anchor); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    if (!anchors.contains(anchor)) throw YAML::ParserException(mark, "an alias cannot lie inside its anchor");
    open.back().items.push_back(anchors[anchor]);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
    Add(text, mark, anchor);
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
    Add(std::move(list.items), list.mark, list.anchor);
  }
  void OnMapEnd() override {
    const Collection map = Close();
    std::vector<Node::Entry> entries;
    for (size_t i = 0; i + 1 < map.items.size(); i += 2) {
      const Node& key = map.items[i];
      if (std::ranges::count(entries, key.Text(), &Node::Entry::first)) key.Fail("\"{}\" is given twice", key.Text());
      // The parser places an empty value at whatever follows it.
      const Node& value = map.items[i + 1];
      entries.emplace_back(key.Text(), value.IsNull() ? Node::Data::Like(key, {}) : value);
    }
    Add(std::move(entries), map.mark, map.anchor);
  }

  Collection Close() {
    Collection collection = std::move(open.back());
    open.pop_back();
    return collection;
  }
  void Add(Node::Data::Value value, const YAML::Mark& mark, YAML::anchor_t anchor) {
    const Node& node = open.back().items.emplace_back(Node::Data::Make(std::move(value), file, mark.line + 1));
    if (anchor != YAML::NullAnchor) anchors[anchor] = node;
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

Node Node::WithText(std::string text) const { return Data::Like(*this, std::move(text)); }
Node Node::WithItems(std::vector<Node> items) const { return Data::Like(*this, std::move(items)); }
Node Node::WithEntries(std::vector<Entry> entries) const { return Data::Like(*this, std::move(entries)); }

bool Node::IsNull() const { return !data || Data::If<std::monostate>(*this); }
bool Node::IsText() const { return Data::If<std::string>(*this); }
bool Node::IsList() const { return Data::If<std::vector<Node>>(*this); }
bool Node::IsMap() const { return Data::If<std::vector<Entry>>(*this); }

const std::string& Node::Text() const {
  if (!IsText()) Fail("expected a single value");
  return *Data::If<std::string>(*this);
}

std::span<const Node> Node::Items() const {
  if (IsNull()) return {};
  if (!IsList()) Fail("expected a list");
  return *Data::If<std::vector<Node>>(*this);
}

std::span<const Node::Entry> Node::Entries() const {
  if (IsNull()) return {};
  if (!IsMap()) Fail("expected keys and values");
  return *Data::If<std::vector<Entry>>(*this);
}

const Node* Node::Find(std::string_view key) const {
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
