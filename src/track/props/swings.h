/*
 * Declares the hanging and balancing planks, with and without end caps. Code that holds a Plank
 * can read and set its width without knowing the kind, since both calls are virtual and the capped
 * kinds answer with the plank and caps together. The hanging kinds also redraw their ropes on each
 * frame, because the plank moves on its body while the connectors hold the upper ends.
 */
#pragma once

#include "engine/physics/joints.h"
#include "engine/render/line_renderer.h"

// A plank on a body, one unit wide and stretched by its scale. The setters keep a prop's parts in step.
class Plank : public engine::Component {
 public:
  static void Describe(engine::Schema<Plank>& schema);

  virtual float SwingWidth() const { return swing->Scale().x; }
  virtual void SetSwingWidth(float width);
  float Mass() const { return swingBody->Mass(); }
  // A mass below 1 is raised to 1.
  void SetMass(float mass) { swingBody->SetMass(std::max(mass, 1.0f)); }

 protected:
  engine::Ref<engine::Object> swing;
  engine::Ref<engine::RigidBody> swingBody;
};

// The end pieces of a plank, which count towards its width.
struct PlankCaps {
  static void Describe(engine::Schema<PlankCaps>& schema);

  float Width(const engine::Object& plank) const { return capLeft->Scale().x + capRight->Scale().x + plank.Scale().x; }
  void SetWidth(engine::Object& plank, float width) const;
  // Must follow any change to the plank's local x or its x scale, since the caps do not follow by
  // themselves.
  void RepositionCaps(const engine::Object& plank) const;

  engine::Ref<engine::Object> capLeft;
  engine::Ref<engine::Object> capRight;
};

// A plank that hangs from two ropes.
class Swing : public Plank {
 public:
  static void Describe(engine::Schema<Swing>& schema);

  // The absolute value makes the order of the connectors irrelevant.
  float JointDistance() const { return std::abs(connector2->LocalPosition().x - connector1->LocalPosition().x); }
  void SetJointDistance(float distance);
  // One connector is enough, as SetJointHeight gives both the same height.
  float JointHeight() const { return connector1->LocalPosition().y; }
  void SetJointHeight(float height);
  void SetSwingWidth(float width) override;
  void UpdateRopes();

 protected:
  // The lower ends of the ropes, while the connectors are the upper ones.
  engine::Ref<engine::Object> swingLeft, swingRight;
  engine::Ref<engine::DistanceJoint> joint1, joint2;

 private:
  void OnCreate() override;
  void OnFrame() override { UpdateRopes(); }

  engine::Ref<engine::LineRenderer> rope1, rope2;
  engine::Ref<engine::Object> connector1, connector2;
  // Swaps the end at which each rope's line begins, without moving the rope.
  bool reverseChain = false;
};

// Hangs from points set off from the outer edges of its caps, so its joints take their anchors
// from those points instead of half the width.
class SwingCapped : public Swing {
 public:
  static void Describe(engine::Schema<SwingCapped>& schema);

  float SwingWidth() const override { return caps.Width(*swing); }
  void SetSwingWidth(float width) override;
  void UpdateLowerConnections();

 private:
  PlankCaps caps;
  // Where the ropes hold, from the plank's ends.
  engine::Vec2 leftOffset, rightOffset;
};

// A seesaw.
class BalanceSwing : public Plank {
 public:
  static void Describe(engine::Schema<BalanceSwing>& schema);

  float SwingOffset() const { return swing->LocalPosition().x; }
  virtual void SetSwingOffset(float offset);
};

class BalanceSwingCapped : public BalanceSwing {
 public:
  static void Describe(engine::Schema<BalanceSwingCapped>& schema);

  float SwingWidth() const override { return caps.Width(*swing); }
  // Replaces the plain plank's minimum of 2 with the caps' own: the plank may shrink to 0, and the
  // caps keep their size.
  void SetSwingWidth(float width) override { caps.SetWidth(*swing, width); }
  void SetSwingOffset(float offset) override;

 private:
  PlankCaps caps;
};
