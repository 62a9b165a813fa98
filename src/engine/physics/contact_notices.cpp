/*
 * Turns the touching pairs found after a step into Enter, Stay and Exit calls. Report and Renew
 * mark pairs as reported; Deliver ends those without a mark, announces the rest and clears the
 * marks for the next step. Forget ends a collider's contacts, even in the middle of a delivery.
 * Ended contacts pass through `ended`, and only announced ones get an Exit.
 */
#include "engine/physics/contact_notices.h"

#include "engine/physics/collider.h"

namespace engine {

void ContactNotices::Report(Collider& first, Collider& second, Vec2 point, Vec2 normal) {
  for (Contact& contact : contacts) {
    const bool same = contact.first == &first && contact.second == &second;
    if (!same && !(contact.first == &second && contact.second == &first)) continue;
    // A pair keeps the point and normal of its first report in a step; later ones change nothing.
    if (std::exchange(contact.reported, true)) return;
    contact.point = point;
    contact.normal = same ? normal : -normal;
    return;
  }
  contacts.push_back({&first, &second, point, normal});
}

void ContactNotices::Renew(bool (*stillTouches)(const Collider&, const Collider&)) {
  for (Contact& contact : contacts) {
    if (!contact.reported && contact.first && contact.second) {
      contact.reported = stillTouches(*contact.first, *contact.second);
    }
  }
}

// Handlers may remove colliders meanwhile: Forget then only empties entries, and their ends follow the others.
void ContactNotices::Deliver() {
  std::ranges::copy_if(contacts, std::back_inserter(ended), [](const Contact& contact) { return !contact.reported; });
  std::erase_if(contacts, [](const Contact& contact) { return !contact.reported || !contact.first; });
  DeliverEnded();

  delivering = true;
  for (Contact& contact : contacts) {
    // Cleared before the skip below, so that a pair not found in the next step ends.
    contact.reported = false;
    // A pair with a side not yet running stays unannounced, so it still gets Enter, not Stay, once
    // both run.
    if (!contact.first || !contact.second || !contact.first->IsRunning() || !contact.second->IsRunning()) continue;
    const Phase phase = std::exchange(contact.announced, true) ? Phase::Stay : Phase::Enter;
    // A copy, because Forget may empty the entry while handlers run.
    Notify(Contact(contact), phase);
  }
  delivering = false;
  DeliverEnded();
}

void ContactNotices::Forget(const Collider& collider) {
  for (Contact& contact : contacts) {
    if (contact.first == &collider || contact.second == &collider) ended.push_back(std::exchange(contact, {}));
  }
  if (!delivering) DeliverEnded();
}

void ContactNotices::DeliverEnded() {
  delivering = true;
  // An Exit handler may cause more endings; these land in the emptied `ended`, not in the list
  // being walked.
  while (!ended.empty()) {
    for (const Contact& contact : std::exchange(ended, {})) {
      if (contact.announced && contact.first && contact.second) Notify(contact, Phase::Exit);
    }
  }
  delivering = false;
}

void ContactNotices::Notify(const Contact& contact, Phase phase) {
  // Taken first, because a handler that switches a collider off parts it from its body.
  const std::array bodies{contact.first->AttachedBody(), contact.second->AttachedBody()};
  // With a normal of (1, 0) from first to second, the first is told (-1, 0) and the second (1, 0).
  const std::array sides{Collision{*contact.first, *contact.second, contact.point, -contact.normal},
                         Collision{*contact.second, *contact.first, contact.point, contact.normal}};
  for (size_t side = 0; side < sides.size(); ++side) {
    Object& object = sides[side].own.Owner();
    NotifyObject(object, sides[side], phase);
    if (bodies[side] && &bodies[side]->Owner() != &object) NotifyObject(bodies[side]->Owner(), sides[side], phase);
  }
}

void ContactNotices::NotifyObject(Object& object, const Collision& collision, Phase phase) {
  constexpr std::array kTriggerCalls{&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
  constexpr std::array kCollisionCalls{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                       &Component::OnCollisionExit};
  const bool trigger = collision.own.IsTrigger() || collision.other.IsTrigger();
  const auto call = static_cast<size_t>(phase);
  // By index, with the size read each round, because a handler may change the list.
  for (size_t i = 0; i < object.AllComponents().size(); ++i) {
    Component& component = *object.AllComponents()[i];
    if (!component.IsRunning()) continue;
    Guarded([&] {
      trigger ? (component.*kTriggerCalls[call])(collision.other) : (component.*kCollisionCalls[call])(collision);
    });
  }
}

}  // namespace engine
