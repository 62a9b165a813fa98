/*
 * Keeps the tree of objects, in which each parent owns its children and components. Changes of
 * activity and lifetime go to LifeCycle, while Attach and Detach do the linking. MarkChanged runs
 * up to the root and MarkStale down the branch, after which Refresh works out size and transform
 * anew. Doomed objects stay in their parent's list until LifeCycle frees them, so lookups among
 * children pass over them.
 */
#include "engine/scene/object.h"

#include "engine/scene/component.h"
#include "engine/scene/life_cycle.h"

namespace engine {
namespace {

template <class Test>
Ref<Object> FindActive(Test test) {
  Ref<Object> found;
  Object::Root().Walk(Include::Active, [&](Object& object) {
    if (test(object)) found = &object;
    return !found;
  });
  return found;
}

}  // namespace

Object::Object(Interned name) : name(name) {}
Object::~Object() = default;

Ref<Object> Object::Create(std::string name, const Ref<Object>& parent) {
  Object& object = (parent ? *parent : Root()).Attach(std::make_unique<Object>(name));
  // Activity comes from the parent, so the object must be in the tree first.
  LifeCycle::Update(object);
  return &object;
}

Object& Object::Root() {
  static Object root("");
  // Has no parent to take activity from, and the whole tree's activity starts here.
  root.activeInTree = true;
  return root;
}

Ref<Object> Object::Find(std::string_view name) {
  return FindActive([&](const Object& object) { return object.name == name; });
}

Ref<Object> Object::FindWithTag(std::string_view tag) {
  return FindActive([&](const Object& object) { return object.tag == tag; });
}

std::string Object::Path() const { return Parent() ? parent->Path() + "/" + name : name.Text(); }

void Object::SetActive(bool activate) {
  if (active == activate) return;
  active = activate;
  LifeCycle::Update(*this);
}

void Object::Destroy() { LifeCycle::Doom(*this); }

void Object::MarkChanged() {
  // Always up to the top: a branch that the paint left out keeps its mark, and must not stop it.
  for (Object* object = this; object; object = object->parent) object->changed = true;
  ++marksRaised;
}

void Object::DestroyChildren() {
  // Destroy only marks and queues, so the list does not change under the loop.
  for (const auto& child : children) child->Destroy();
}

void Object::KeepAcrossScenes() {
  if (Parent()) return parent->KeepAcrossScenes();
  kept = true;
}

Ref<Object> Object::Parent() const { return parent == &Root() ? nullptr : parent; }

void Object::SetParent(const Ref<Object>& newParent) {
  Object& target = newParent ? *newParent : Root();
  if (&target == parent) return;
  // Checked before Detach, so a throw leaves the tree as it was.
  if (target.IsWithin(*this)) throw Error("{} cannot become its own descendant", Path());
  // Asked while the old parent is still linked. An object given a parent drops its own mark, since
  // KeepAcrossScenes puts the mark on the topmost object.
  kept = !newParent && IsKeptAcrossScenes();
  LifeCycle::Update(target.Attach(Detach()));
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> present;
  for (const auto& child : children) {
    if (!child->doomed) present.emplace_back(child.get());
  }
  return present;
}

int Object::ChildCount() const {
  return static_cast<int>(std::ranges::count(children, false, [](const auto& child) { return child->doomed; }));
}

Ref<Object> Object::Child(int index) const {
  int position = 0;
  for (const auto& child : children) {
    // Doomed children take no number: with A, a doomed B and C, index 1 is C.
    if (!child->doomed && position++ == index) return child.get();
  }
  throw Error("{} has no child {}", Path(), index);
}

// For "hud/score" it finds the child "hud" and asks it for "score". Only the first living child of
// a name is tried, even if a later namesake has the rest of the path.
Ref<Object> Object::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : children) {
    if (child->doomed || child->name != path.substr(0, slash)) continue;
    return slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1));
  }
  return {};
}

// A place in the stored list, doomed siblings included, as Detach needs it. The root has no parent
// and must not be asked.
int Object::SiblingIndex() const {
  const auto& siblings = parent->children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  auto& siblings = parent->children;
  const auto from = siblings.begin() + SiblingIndex();
  const auto to = siblings.begin() + Clamp(index, 0, Count(siblings) - 1);
  // The siblings between close up in order: in A B C D, moving 1 to 3 gives A C D B, and 3 to 1
  // gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  parent->MarkChanged();
}

void Object::SetPosition(Vec2 position) {
  SetLocalPosition(parent ? parent->WorldTransform().Inverse().Point(position) : position);
}

float Object::Rotation() const { return Wrap(parent ? parent->Rotation() + rotation : rotation, 360); }

void Object::SetRotation(float degrees) { SetLocalRotation(parent ? degrees - parent->Rotation() : degrees); }

// True just for a component that goes while its object stays.
bool Object::IsDoomed(const Component& component) { return component.doomed && !component.owner->doomed; }

void Object::Add(std::unique_ptr<Component> component) { LifeCycle::Update(Attach(std::move(component))); }

Component& Object::Attach(std::unique_ptr<Component> component) {
  component->owner = this;
  // Joining a doomed object, it is doomed without being queued: Update will not create it, and it
  // is freed with the object.
  component->doomed = doomed;
  MarkChanged();
  return *components.emplace_back(std::move(component));
}

Object& Object::Attach(std::unique_ptr<Object> child) {
  Object& attached = *children.emplace_back(std::move(child));
  attached.parent = this;
  attached.MarkStale();
  MarkChanged();
  if (doomed) attached.Destroy();
  return attached;
}

std::unique_ptr<Object> Object::Detach() {
  const auto slot = parent->children.begin() + SiblingIndex();
  std::unique_ptr<Object> self = std::move(*slot);
  // Before the link is cut, or the mark would not reach the old ancestors.
  parent->MarkChanged();
  std::exchange(parent, nullptr)->children.erase(slot);
  return self;
}

// Measured from the parent's pivot: anchors both at 1, a parent pivot of 0.5 and a parent 200 wide
// give (1 - 0.5) * 200 = 100.
Vec2 Object::AnchorPoint() const {
  return parent ? (anchors.min + anchors.Size() * pivot - parent->pivot) * parent->Size() : Vec2{};
}

Vec2 Object::AnchorSpan() const { return parent ? anchors.Size() * parent->Size() : Vec2{}; }

void Object::MarkStale() {
  // Refresh reads the parent's transform, so below a stale object all is stale already and the
  // walk can stop. OnMoved thus comes once until the next read.
  if (std::exchange(stale, true)) return;
  for (const auto& child : children) child->MarkStale();
  for (const auto& component : components) component->OnMoved();
}

void Object::Refresh() const {
  // Anchors from 0 to 1 in a parent 200 wide, with a sizeDelta of -20, give 180.
  size = AnchorSpan() + sizeDelta;
  world = Affine::From(LocalPosition(), rotation, scale);
  if (parent) world = parent->WorldTransform() * world;
  stale = false;
}

}  // namespace engine
