// Components for authors to drop on an object while trying something out. No finished scene carries them.

#include "economy/counters/shop_gui.h"
#include "engine/content/schema.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

using engine::Component;
using engine::Log;

// Carries three texts and does nothing with them at run time.
class notes : public Component {
 public:
  static void Describe(engine::Schema<notes>& schema) {
    schema.Optional("note", &notes::note).Optional("note1", &notes::note1).Optional("note2", &notes::note2);
  }

 private:
  std::string note, note1, note2;
};

// Logs its height above the ground.
class test : public Component {
  void OnFirstFrame() override {
    // The ray reaches 1000 units down; if it meets nothing in that range, nothing is logged.
    const auto hit = engine::Physics::CastRay(Owner().Position(), engine::Physics::kDown, 1000);
    if (hit) Log::Info("{}: {}", Owner().Name(), hit->distance);
  }
};

class test_1 : public Component {
  void OnFirstFrame() override { Log::Info(Get<shop_GUI>() ? Owner().Name() + " (shop_GUI)" : "null"); }
};

// Removes the shop_GUI but leaves its object, which must carry one.
class test_2 : public Component {
  void OnFirstFrame() override { Get<shop_GUI>()->DestroyComponent(); }
};

// Needs a first child with a rigid body.
class test_3 : public Component {
  void OnFirstFrame() override { Owner().Child(0)->Get<engine::RigidBody>()->SetMass(30); }
};

// Gives its object a trigger around all the colliders of its parent's tree.
class auto_bound_test : public Component {
  void OnFirstFrame() override {
    const auto colliders = Owner().Parent()->GetAllInTree<engine::Collider>();
    // The bounds start at a point taken from the tree, because starting from an empty rectangle at
    // the origin would stretch the box to (0, 0).
    const engine::Vec2 first = engine::At(colliders, 0)->Owner().Position();
    engine::Rect bounds{first, first};
    // Boxes from (0, 0) to (2, 1) and from (3, -1) to (4, 2) together give (0, -1) to (4, 2).
    for (const auto& collider : colliders) {
      const engine::Rect own = collider->WorldBounds();
      bounds = bounds.Including(own.min).Including(own.max);
    }
    // Added only after the colliders were gathered, so the new box is not measured with them.
    engine::BoxCollider& box = *Owner().Add<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(bounds.Size());
    // The offset counts from the object: a centre at (2, 0.5) and an object at (1, 0) give (1,
    // 0.5).
    box.SetOffset(bounds.Center() - Owner().Position());
  }
};

struct result {
  bool is_success = false;
  std::string message;
};

// With no code of its own, this and the next component do nothing beyond being attachable by name.
class Incident : public Component {};
class FindCameraInEditor : public Component {};

ENGINE_COMPONENT(notes);
ENGINE_COMPONENT(test);
ENGINE_COMPONENT(test_1);
ENGINE_COMPONENT(test_2);
ENGINE_COMPONENT(test_3);
ENGINE_COMPONENT(auto_bound_test);
ENGINE_COMPONENT(Incident);
ENGINE_COMPONENT(FindCameraInEditor);

}  // namespace
