#pragma once

#include <vector>

#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class Object;
struct Collision;

// Remembers which pairs of colliders touch, and tells their components when that begins, lasts and ends.
class ContactNotices {
 public:
  // After a step: report every pair that touches, as often as it is found, then deliver.
  void Report(Collider& first, Collider& second, Vec2 point = {}, Vec2 normal = {});
  // Reports again those pairs of the step before for which `stillTouches` holds.
  void Renew(bool (*stillTouches)(const Collider&, const Collider&));
  void Deliver();

  // Ends the contacts of a collider that goes away.
  void Forget(const Collider& collider);

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Contact {
    Ref<Collider> first;
    Ref<Collider> second;
    Vec2 point;
    // From the first collider to the second.
    Vec2 normal;
    bool reported = true;
    bool announced = false;
  };

  void DeliverEnded();
  static void Notify(const Contact& contact, Phase phase);
  static void NotifyObject(Object& object, const Collision& collision, Phase phase);

  std::vector<Contact> contacts;
  std::vector<Contact> ended;
  bool delivering = false;
};

}  // namespace engine
