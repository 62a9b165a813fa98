/*
 * Sets up planks that hang from ropes or balance, and keeps their caps, joints and ropes in line
 * whenever a size changes. Schema values pass through the same setters as later calls. A setter
 * first changes the plank, then places the parts that depend on it, and for a hanging plank
 * redraws the ropes last.
 */
#include "track/props/swings.h"

#include "engine/content/schema.h"

using namespace engine;

namespace {

void SetLocalX(Object& object, float x) { object.SetLocalPosition({x, object.LocalPosition().y}); }

}  // namespace

// Fields are read in the order of their schema, so a setter comes after the parts that it moves.
void Plank::Describe(Schema<Plank>& schema) {
  // The width setter is virtual, so reading the width of a derived prop runs its override, which
  // needs that prop's own parts to be read already.
  schema.Field("swing", &Plank::swing)
      .Field("swingBody", &Plank::swingBody)
      .Optional("width", &Plank::SetSwingWidth)
      .Optional("mass", &Plank::SetMass);
}

// Only the x scale changes, and a width of 1 becomes 2.
void Plank::SetSwingWidth(float width) { swing->SetScale({std::max(width, 2.0f), swing->Scale().y}); }

void PlankCaps::Describe(Schema<PlankCaps>& schema) {
  schema.Field("capLeft", &PlankCaps::capLeft).Field("capRight", &PlankCaps::capRight);
}

void PlankCaps::SetWidth(Object& plank, float width) const {
  // The width includes both caps: 10 with caps of 1.5 leaves a plank of 7. A width below that of
  // the caps leaves a plank of 0.
  plank.SetScale({std::max(width - capLeft->Scale().x - capRight->Scale().x, 0.0f), plank.Scale().y});
  RepositionCaps(plank);
}

void PlankCaps::RepositionCaps(const Object& plank) const {
  // Centres lie half a plank and half a cap apart. A plank of 7 at 0 with caps of 1.5 puts them at
  // -4.25 and 4.25. The positions are local, so plank and caps need the same parent.
  SetLocalX(*capLeft, plank.LocalPosition().x - (plank.Scale().x + capLeft->Scale().x) / 2);
  SetLocalX(*capRight, plank.LocalPosition().x + (plank.Scale().x + capRight->Scale().x) / 2);
}

ENGINE_COMPONENT(Swing);

void Swing::Describe(Schema<Swing>& schema) {
  // Everything that UpdateRopes touches, reverseChain included, is read before the inherited
  // width, whose setter already draws the ropes.
  schema.Field("rope1", &Swing::rope1)
      .Field("rope2", &Swing::rope2)
      .Field("connector1", &Swing::connector1)
      .Field("connector2", &Swing::connector2)
      .Field("swingLeft", &Swing::swingLeft)
      .Field("swingRight", &Swing::swingRight)
      .Field("joint1", &Swing::joint1)
      .Field("joint2", &Swing::joint2)
      .Optional("reverseChain", &Swing::reverseChain)
      .Inherit<Plank>()
      .Optional("jointDistance", &Swing::SetJointDistance)
      .Optional("jointHeight", &Swing::SetJointHeight);
}

void Swing::OnCreate() {
  // UpdateRopes passes world positions, so the ropes must not be drawn relative to their own
  // objects.
  rope1->SetWorldSpace(true);
  rope2->SetWorldSpace(true);
}

void Swing::SetJointDistance(float distance) {
  // A distance of 6 puts the connectors at -3 and 3, and a negative one puts both at 0.
  SetLocalX(*connector1, -std::max(distance, 0.0f) / 2);
  SetLocalX(*connector2, std::max(distance, 0.0f) / 2);
  UpdateRopes();
}

void Swing::SetJointHeight(float height) {
  for (const Ref<Object>& connector : {connector1, connector2}) {
    connector->SetLocalPosition({connector->LocalPosition().x, std::max(height, 1.0f)});
  }
  UpdateRopes();
}

void Swing::SetSwingWidth(float width) {
  Plank::SetSwingWidth(width);
  // The width is read back after the plank has applied its minimum, so a request for 1 gives
  // anchors at -1 and 1.
  joint1->SetAnchor({-SwingWidth() / 2, joint1->Anchor().y});
  joint2->SetAnchor({SwingWidth() / 2, joint2->Anchor().y});
  UpdateRopes();
}

void Swing::UpdateRopes() {
  const auto draw = [&](LineRenderer& rope, Vec2 lower, Vec2 upper) {
    rope.SetPoints(reverseChain ? std::vector{upper, lower} : std::vector{lower, upper});
  };
  draw(*rope1, swingLeft->Position(), connector1->Position());
  draw(*rope2, swingRight->Position(), connector2->Position());
}

ENGINE_COMPONENT(SwingCapped);

void SwingCapped::Describe(Schema<SwingCapped>& schema) {
  // The caps and offsets come before the inherited fields, because the width setter uses them.
  schema.Field("caps", &SwingCapped::caps)
      .Optional("leftOffset", &SwingCapped::leftOffset)
      .Optional("rightOffset", &SwingCapped::rightOffset)
      .Inherit<Swing>();
}

// The ropes' ends move first, so that the joints hold where the ropes are drawn.
void SwingCapped::SetSwingWidth(float width) {
  caps.SetWidth(*swing, width);
  UpdateLowerConnections();
  joint1->SetAnchor(swingLeft->LocalPosition());
  joint2->SetAnchor(swingRight->LocalPosition());
  UpdateRopes();
}

void SwingCapped::UpdateLowerConnections() {
  // SwingWidth counts the caps here, so the offsets start from their outer edges: a width of 10
  // and an offset of 0.5 give -4.5 on the left.
  swingLeft->SetLocalPosition(leftOffset - Vec2{SwingWidth() / 2, 0});
  swingRight->SetLocalPosition(rightOffset + Vec2{SwingWidth() / 2, 0});
}

ENGINE_COMPONENT(BalanceSwing);

void BalanceSwing::Describe(Schema<BalanceSwing>& schema) {
  schema.Inherit<Plank>().Optional("offset", &BalanceSwing::SetSwingOffset);
}

void BalanceSwing::SetSwingOffset(float offset) { SetLocalX(*swing, offset); }

ENGINE_COMPONENT(BalanceSwingCapped);

void BalanceSwingCapped::Describe(Schema<BalanceSwingCapped>& schema) {
  // The inherited width and offset setters both move the caps, so the caps are read first.
  schema.Field("caps", &BalanceSwingCapped::caps).Inherit<BalanceSwing>();
}

void BalanceSwingCapped::SetSwingOffset(float offset) {
  // The plank moves first, because the caps are placed from its new position.
  BalanceSwing::SetSwingOffset(offset);
  caps.RepositionCaps(*swing);
}
