#include <fstream>

#include "engine/content/design.h"
#include "engine/content/schema.h"
#include "engine/content/substitute.h"
#include "engine/content/template.h"
#include "engine/core/paths.h"
#include "engine/scene/system.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file with a `type` is a data asset; any other is a template.
Assets::Made MakeAsset(const Node& source, const std::vector<Node::Entry>& variables) {
  if (!source.Find("type")) return std::make_unique<Template>(source, variables);

  const Node data = Substitute(source, {nullptr, variables});
  const Node& typeName = data["type"];
  const TypeInfo* type = TypeInfo::Find(typeName.Text());
  if (!type || !type->makeAsset) typeName.Fail("unknown asset type \"{}\"", typeName.Text());
  std::unique_ptr<Asset> asset = type->makeAsset();
  void* self = type->cast(*asset);
  return {std::move(asset), [=] { type->ReadFields(self, WithoutKeys(data, {"type"}), {}); }};
}

// What gives a round's resource: the key of the round's data that its name is made of, such as a car's `index` in
// `resource: Car$car.index`, or else the `resource` line.
std::string Origin(const Node& resource, const Node::Entry& item) {
  const std::string mention = "$" + item.first + ".";
  const size_t at = resource.Text().find(mention);
  if (at == std::string::npos || !item.second.IsMap()) return resource.Where();
  const std::string rest(resource.Text().substr(at + mention.size()));
  const std::string key =
      rest.substr(0, rest.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"));
  const Node* value = item.second.Find(key);
  return value ? Format("{}: \"{}\" {}", value->Where(), key, value->IsText() ? value->Text() : "...")
               : resource.Where();
}

// A NAME.each.yaml file gives one resource in its folder for each round of its `repeat`.
void OfferEach(const fs::path& file, const fs::path& folder) {
  const Node source = Node::ParseFile(file);
  const Node body = WithoutKeys(source, {"repeat", "resource", "if"});
  const Node* condition = source.Find("if");
  const Scope global;
  for (const Scope& round : Rounds(source["repeat"], global)) {
    if (condition && !IsTrue(Substitute(*condition, round))) continue;
    Assets::Offer(
        folder / Substitute(source["resource"], round).Text(),
        [body, variables = round.variables] { return MakeAsset(body, variables); },
        Origin(source["resource"], round.variables.front()));
  }
}

Assets::Made MakeText(const fs::path& file) {
  std::ifstream stream(file);
  const std::string text(std::istreambuf_iterator<char>(stream), {});
  return std::make_unique<TextAsset>(std::string(Trim(text)));
}

// Offers the templates, data assets and texts of the content folder.
class ContentSystem : public System {
 public:
  ContentSystem() {
    Design::Clear();
    const fs::path& root = Paths::Content();
    if (!fs::is_directory(root)) throw Error("the content folder {} is missing", root.string());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      const fs::path& file = entry.path();
      const bool isText = file.extension() == ".txt";
      if (!isText && file.extension() != ".yaml") continue;
      const fs::path resource = file.lexically_relative(root).replace_extension();
      if (*resource.begin() == "design") continue;
      if (isText) {
        Assets::Offer(
            resource, [file] { return MakeText(file); }, file.lexically_relative(root));
      } else if (resource.extension() == ".each") {
        OfferEach(file, resource.parent_path());
      } else {
        Assets::Offer(
            resource, [file] { return MakeAsset(Node::ParseFile(file), {}); }, file.lexically_relative(root));
      }
    }
  }
};

ENGINE_SYSTEM(ContentSystem, Content);

}  // namespace
}  // namespace engine
