/*
 * Turns an authored tree into objects in the scene. Describe fills in the parameters, GetBlueprint
 * keeps the blueprint made from that, and Instantiate builds a copy and places it under its
 * parent. Clone takes its blueprint from an existing object instead, and sets the present state
 * before placing the copy.
 */
#include "engine/content/template.h"

#include "engine/content/blueprint.h"
#include "engine/content/substitute.h"

namespace engine {

Ref<Object> Template::Instantiate(const Ref<Object>& parent, const std::function<void(Object&)>& prepare) const {
  std::unique_ptr<Object> tree = GetBlueprint().Build();
  if (prepare) prepare(*tree);
  return Blueprint::Place(std::move(tree), parent);
}

Ref<Object> Template::InstantiateAt(Vec2 position, float rotation, const Ref<Object>& parent) const {
  const Object& holder = parent ? *parent : Object::Root();
  return Instantiate(parent, [&](Object& copy) {
    // The anchor point measured from the holder's pivot, which is the origin of the position
    // below. With both anchors at 0.5, the holder's pivot at 0 and a size of 200 by 100, it is
    // (100, 50).
    const Vec2 anchor = (copy.Anchors().min + copy.Anchors().Size() * copy.Pivot() - holder.Pivot()) * holder.Size();
    copy.SetAnchoredPosition(holder.WorldTransform().Inverse().Point(position) - anchor);
    copy.SetLocalRotation(rotation - holder.Rotation());
  });
}

Node Template::Describe(const Node& arguments) const {
  const Node* declared = source.Find("params");
  const Node parameters = declared ? *declared : Node();
  for (const auto& [name, value] : arguments.Entries()) {
    if (!parameters.Find(name)) value.Fail("{} has no parameter \"{}\"", ResourcePath(), name);
  }

  // The template's own variables go in first, and each parameter follows in declared order, so a
  // default can use the variables and the parameters before it.
  Scope scope{nullptr, variables};
  for (const auto& [name, fallback] : parameters.Entries()) {
    const Node* given = arguments.Find(name);
    // A null argument counts as not given: the default applies, or the error if the parameter is
    // required.
    if (given && given->IsNull()) given = nullptr;
    if (!given && fallback.IsText() && fallback.Text() == "required") {
      arguments.Fail("{} needs the parameter \"{}\"", ResourcePath(), name);
    }
    scope.variables.emplace_back(name, given ? *given : Substitute(fallback, scope));
  }

  const Node description = Substitute(WithoutKeys(source, {"params"}), scope);
  // A description without a name takes that of the asset.
  if (description.Find("name")) return description;
  std::vector<Node::Entry> named(description.Entries().begin(), description.Entries().end());
  named.emplace_back("name", source.WithText(AssetName()));
  return source.WithEntries(std::move(named));
}

const Blueprint& Template::GetBlueprint() const {
  // Built on the first call and kept for later copies. No arguments are passed, so a template with
  // a required parameter fails here.
  if (!blueprint) blueprint = Blueprint::From(Describe(source.WithEntries({})));
  return *blueprint;
}

Ref<Object> Instantiate(std::string_view path, const Ref<Object>& parent) {
  return Assets::Load<Template>(path)->Instantiate(parent);
}

Ref<Object> Clone(const Object& original, const Ref<Object>& parent) {
  std::unique_ptr<Object> copy = Blueprint::Of(original).Build(&original);
  copy->SetName(original.Name());
  copy->SetActive(original.IsActive());
  copy->SetAnchors(original.Anchors());
  copy->SetPivot(original.Pivot());
  copy->SetAnchoredPosition(original.AnchoredPosition());
  copy->SetSizeDelta(original.SizeDelta());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetScale(original.Scale());
  return Blueprint::Place(std::move(copy), parent);
}

}  // namespace engine
