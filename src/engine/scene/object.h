#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/interned.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace engine {

class Blueprint;
class Component;

// Whether a search looks into inactive objects.
enum class Include { Active, Inactive };

// A node of the scene tree. Look-ups pass over objects that are about to be destroyed.
class Object final : public Referent {
 public:
  explicit Object(Interned name);
  Object(const Object&) = delete;
  ~Object() override;

  // An empty active object; without a parent, at the top of the scene.
  static Ref<Object> Create(std::string name, const Ref<Object>& parent = {});
  // The nameless holder of all top-level objects.
  static Object& Root();
  // The first active match in the whole scene.
  static Ref<Object> Find(std::string_view name);
  static Ref<Object> FindWithTag(std::string_view tag);
  template <class T>
  static Ref<T> FindComponent(Include include = Include::Active) {
    return Root().GetInTree<T>(include);
  }

  const std::string& Name() const { return name; }
  void SetName(std::string_view value) { name = value; }
  // "Canvas/TopBar/Store"
  std::string Path() const;
  const std::string& Tag() const { return tag; }
  void SetTag(std::string_view value) { tag = value; }
  int Layer() const { return layer; }
  void SetLayer(int value) { layer = value; }

  // Its own switch; in the tree it is active when all its ancestors are too.
  bool IsActive() const { return active; }
  bool IsActiveInTree() const { return activeInTree; }
  void SetActive(bool activate);
  // Takes effect at the end of the frame; layout, drawing, input and frame calls drop the object at once.
  void Destroy();
  void DestroyChildren();
  bool IsDoomed() const { return doomed; }
  bool IsLive() const { return activeInTree && !doomed; }
  // Lets this object's top-level ancestor survive scene loads.
  void KeepAcrossScenes();
  bool IsKeptAcrossScenes() const { return kept || (parent && parent->IsKeptAcrossScenes()); }

  // Empty at the top of the scene.
  Ref<Object> Parent() const;
  // Keeps the local placement.
  void SetParent(const Ref<Object>& newParent);
  bool IsWithin(const Object& ancestor) const { return this == &ancestor || (parent && parent->IsWithin(ancestor)); }
  std::vector<Ref<Object>> Children() const;
  int ChildCount() const;
  // Throws when out of range.
  Ref<Object> Child(int index) const;
  // By direct names, "Mask/TrackName"; empty when there is none.
  Ref<Object> FindChild(std::string_view path) const;
  int SiblingIndex() const;
  // Later siblings are drawn in front.
  void SetSiblingIndex(int index);
  void BringToFront() { SetSiblingIndex(std::numeric_limits<int>::max()); }

  // For tree walks that change nothing. These hold doomed entries too.
  std::span<const std::unique_ptr<Object>> AllChildren() const { return children; }
  std::span<const std::unique_ptr<Component>> AllComponents() const { return components; }

  // On an active object the component is created and enabled inside this call.
  template <class T, class... Args>
  Ref<T> Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    const Ref<T> added = component.get();
    Add(std::move(component));
    return added;
  }
  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components) {
      if (T* match = Match<T>(*component)) return match;
    }
    return {};
  }
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> present = Get<T>();
    return present ? present : Add<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> found;
    for (const auto& component : components) {
      if (T* match = Match<T>(*component)) found.emplace_back(match);
    }
    return found;
  }
  // On this object or the nearest ancestor.
  template <class T>
  Ref<T> GetInParents() const {
    const Ref<T> own = Get<T>();
    return own || !parent ? own : parent->GetInParents<T>();
  }
  // On this object or below it, depth first.
  template <class T>
  Ref<T> GetInTree(Include include = Include::Active) {
    Ref<T> found;
    Walk(include, [&](Object& object) { return !(found = object.Get<T>()); });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInTree(Include include = Include::Active) {
    std::vector<Ref<T>> found;
    Walk(include, [&](Object& object) {
      for (const Ref<T>& match : object.GetAll<T>()) found.push_back(match);
      return true;
    });
    return found;
  }
  // Visits this object and those below it while `visit` returns true. `visit` must not change the tree.
  template <class Visit>
  bool Walk(Include include, Visit&& visit) {
    if (!visit(*this)) return false;
    for (const auto& child : children) {
      const bool wanted = !child->doomed && (child->active || include == Include::Inactive);
      if (wanted && !child->Walk(include, visit)) return false;
    }
    return true;
  }

  // Whether anything that may change how this object or one below it is drawn has changed since the interface last
  // painted it afresh: a field, an activation, a child or component coming or going, or a widget's own mark.
  bool HasChanged() const { return changed; }
  // Raises the mark here and on every ancestor.
  void MarkChanged();
  // Lowered by the interface's paint once it has painted the branch afresh.
  void ClearChanged() { changed = false; }
  // How many marks were raised anywhere so far: a frame that raises none changes nothing that the interface paints.
  static uint64_t MarksRaised() { return marksRaised; }

  // Placement. Under a canvas the world is the screen in pixels, y up. Rotations are degrees and read 0..360.
  Vec2 Position() const { return WorldTransform().origin; }
  void SetPosition(Vec2 world);
  float Rotation() const;
  void SetRotation(float world);
  Vec2 LocalPosition() const { return AnchorPoint() + anchoredPosition; }
  void SetLocalPosition(Vec2 local) { SetAnchoredPosition(local - AnchorPoint()); }
  float LocalRotation() const { return Wrap(rotation, 360); }
  void SetLocalRotation(float degrees) { Change(rotation, degrees); }
  Vec2 Scale() const { return scale; }
  void SetScale(Vec2 value) { Change(scale, value); }
  void SetScale(float value) { SetScale({value, value}); }
  Vec2 WorldScale() const { return parent ? parent->WorldScale() * scale : scale; }
  // Depth for the perspective camera, added up along the ancestors.
  float Z() const { return parent ? parent->Z() + z : z; }
  void SetZ(float world) { Change(z, parent ? world - parent->Z() : world); }
  const Affine& WorldTransform() const {
    if (stale) Refresh();
    return world;
  }
  // The object's x and y axes in the world, of length 1.
  Vec2 Right() const { return Vec2{1, 0}.Rotated(Rotation()); }
  Vec2 Up() const { return Right().Perpendicular(); }

  // The rectangle. Anchors are fractions of the parent's rectangle; the size is their span plus SizeDelta, and the
  // pivot lies AnchoredPosition away from them.
  Rect Anchors() const { return anchors; }
  void SetAnchors(Rect value) { Change(anchors, value); }
  Vec2 Pivot() const { return pivot; }
  void SetPivot(Vec2 value) { Change(pivot, value); }
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 value) { Change(anchoredPosition, value); }
  Vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vec2 value) { Change(sizeDelta, value); }
  Vec2 Size() const {
    if (stale) Refresh();
    return size;
  }
  void SetSize(Vec2 value) { SetSizeDelta(value - AnchorSpan()); }
  Rect LocalRect() const { return {-pivot * Size(), (Vec2{1, 1} - pivot) * Size()}; }
  Rect WorldRect() const { return WorldTransform().Bounds(LocalRect()); }

 private:
  friend class Blueprint;
  friend class LifeCycle;

  template <class T>
  static T* Match(Component& component) {
    T* match = dynamic_cast<T*>(&component);
    return match && !IsDoomed(component) ? match : nullptr;
  }
  template <class Value>
  void Change(Value& field, const Value& value) {
    if (field == value) return;
    field = value;
    MarkStale();
    MarkChanged();
  }

  static bool IsDoomed(const Component& component);
  void Add(std::unique_ptr<Component> component);
  // These three change the tree and tell no component.
  Component& Attach(std::unique_ptr<Component> component);
  Object& Attach(std::unique_ptr<Object> child);
  std::unique_ptr<Object> Detach();
  Vec2 AnchorPoint() const;
  Vec2 AnchorSpan() const;
  void MarkStale();
  void Refresh() const;

  Object* parent = nullptr;
  std::vector<std::unique_ptr<Object>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool active = true;
  bool activeInTree = false;
  bool doomed = false;
  bool kept = false;
  bool changed = true;
  static inline uint64_t marksRaised = 0;

  // While an object is stale, so are all below it.
  mutable bool stale = true;
  mutable Affine world;
  mutable Vec2 size;

  Vec2 anchoredPosition;
  float rotation = 0;
  float z = 0;
  Vec2 scale{1, 1};
  Rect anchors{{0.5f, 0.5f}, {0.5f, 0.5f}};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta;

  // Objects built from one blueprint share its name.
  Interned name;
  Interned tag;
  int layer = 0;
  // What it was built from, for Clone.
  std::shared_ptr<const Blueprint> blueprint;
};

}  // namespace engine
