/*
 * Runs the physics through small scenes written as YAML, then compares positions, velocities and
 * recorded contacts with values worked out by hand. The fixture spawns floors and bodies into an
 * empty game, and game time passes only when a test waits or runs frames. Contacts reach a
 * listener component as callbacks and are kept as short texts, in order, until the test takes
 * them.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "support/test_game.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Listener : public Component {
 public:
  // Taking also empties the record, so each check sees only what came since the last one.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  // Starts as an empty function so that it can be called without a check. It runs after the entry
  // is recorded, which lets a test change the scene from inside the callback.
  std::function<void()> onTrigger = [] {};

 private:
  void OnCollisionEnter(const Collision& collision) override { Hear("hit", collision.other); }
  void OnCollisionExit(const Collision& collision) override { Hear("left", collision.other); }
  void OnTriggerEnter(Collider& other) override {
    Hear("in", other);
    onTrigger();
  }
  void OnTriggerExit(Collider& other) override { Hear("out", other); }
  void Hear(const std::string& what, Collider& other) { heard.push_back(what + " " + other.Owner().Name()); }

  std::vector<std::string> heard;
};

class PhysicsTest : public testing::Test {
 protected:
  Ref<Object> Floor(const std::string& material = "{}") {
    // The floor's surface is at height 0. The extra points at 0, 1, 2 and 3 make joints for a
    // sliding body to cross.
    return Spawn(Format("{{name: Floor, layer: ground, ChainCollider: {{material: {}, points: {}}}}}", material,
                        "[[-50, 0], [0, 0], [1, 0], [2, 0], [3, 0], [500, 0]]"));
  }
  Ref<RigidBody> Body(const std::string& yaml) { return Spawn(yaml)->GetInTree<RigidBody>(); }

  EmptyGame game;
};

TEST_F(PhysicsTest, AForceActsForExactlyOneStep) {
  const auto body = Body("{RigidBody: {mass: 2, gravityScale: 0}}");
  body->AddForce({100, 0});
  game.Wait(1);
  // A force of 100 on a mass of 2 accelerates by 50 for a single step; acting for the whole second
  // it would give a speed of 50.
  EXPECT_FLOAT_EQ(body->Velocity().x, 100 / 2 * Time::kStep);  // NOLINT(bugprone-integer-division): exact.
}

TEST_F(PhysicsTest, ABodyCountsWholeTurnsWhileItsObjectWraps) {
  const auto body = Body("{RigidBody: {gravityScale: 0, angularDrag: 0}}");
  body->SetAngularVelocity(-400);
  game.Wait(2);
  // -400 degrees a second for two seconds is -800. The object shows the same angle within one
  // turn: -800 + 3 * 360 = 280.
  EXPECT_NEAR(body->Rotation(), -800, 1);
  EXPECT_NEAR(body->Owner().Rotation(), 280, 9);

  body->SetAngularVelocity(0);
  // Placing the object by hand moves the body along, but must not reduce its count of turns to the
  // wrapped angle.
  body->Owner().SetPosition({7, 8});
  game.Wait(0.1);
  EXPECT_EQ(body->Position(), (Vec2{7, 8}));
  EXPECT_NEAR(body->Rotation(), -800, 1);
}

TEST_F(PhysicsTest, BodiesAndPosedObjectsMoveEvenlyFromFrameToFrame) {
  class Walker : public Component {
    void OnPhysicsStep() override { Owner().SetPosition(Owner().Position() + Vec2{30 * Time::kStep, 0}); }
  };
  const auto body = Body("{scale: 2, children: [{RigidBody: {gravityScale: 0}}]}");
  body->SetVelocity({30, 0});
  const Ref<Object> posed = Spawn("{SmoothMotion: {}}");
  posed->Add<Walker>();

  for (const float scale : {1.0f, 0.05f}) {
    Time::SetScale(scale);
    game.RunFrames(5);
    for (int frame = 0; frame < 60; ++frame) {
      // The vector merely holds two separate x positions: the body's in x and the posed object's
      // in y.
      const Vec2 before{body->Owner().Position().x, posed->Position().x};
      game.RunFrames();
      // A speed of 30 at 60 frames a second is 0.5 a frame, or 0.025 in slow motion, whatever
      // number of physics steps falls into the frame.
      EXPECT_NEAR(body->Owner().Position().x - before.x, 0.5f * scale, 1e-3);
      EXPECT_NEAR(posed->Position().x - before.y, 0.5f * scale, 1e-3);
    }
  }
}

TEST_F(PhysicsTest, SuspensionAndCentreOfMassSurviveAChangeOfMass) {
  Floor();
  const auto chassis = Body(R"(
    children:
      - {name: Chassis, at: [0, 1], RigidBody: {mass: 10, centerOfMass: [0, -0.5]}, BoxCollider: {size: [4, 1]},
         WheelJoint: [{wheel: Back, frequency: 3}, {wheel: Front, frequency: 3}]}
      - {name: Back, layer: wheel, at: [-2, 1], RigidBody: {mass: 5}, CircleCollider: 1}
      - {name: Front, layer: wheel, at: [2, 1], RigidBody: {mass: 5}, CircleCollider: 1})");
  // Each wheel carries half the chassis, and the spring's stiffness is the reduced mass of chassis
  // and wheel times (2 * pi * frequency) squared. For a mass of 10 that is 49.05 / 1184, a sag of
  // about 0.041; for 40 it is 196.2 / 1579, about 0.124.
  const auto expectedSag = [](float mass) {
    return mass / 2 * 9.81f / (mass * 5 / (mass + 5) * std::pow(2 * kPi * 3, 2.0f));
  };
  const auto wheel = chassis->Get<WheelJoint>()->Wheel();
  game.Wait(3);
  EXPECT_NEAR(wheel->Position().y - chassis->Position().y, expectedSag(10), 0.003);

  // The new material and size come after the new mass on purpose: neither may bring back a mass or
  // centre derived from the collider's shape. The springs must also adapt, or the sag would not
  // match the formula for 40.
  chassis->SetMass(40);
  chassis->Get<Collider>()->SetMaterial({.friction = 0.1f});
  chassis->Get<BoxCollider>()->SetSize({5, 1});
  // The chassis may have fallen asleep while resting, and would then not settle to its new height.
  chassis->Wake();
  game.Wait(3);
  EXPECT_NEAR(wheel->Position().y - chassis->Position().y, expectedSag(40), 0.003);
  EXPECT_NEAR(chassis->WorldCenterOfMass().y - chassis->Position().y, -0.5, 1e-4);
}

TEST_F(PhysicsTest, ANewMaterialActsOnAContactThatAlreadyExists) {
  Floor();
  const auto box = Body("{layer: obstacle, at: [10, 0.5], RigidBody: {}, BoxCollider: {material: {friction: 0}}}");
  box->SetVelocity({3, 0});
  game.Wait(0.5);
  EXPECT_NEAR(box->Velocity().x, 3, 0.01);
  // The box is already lying on the floor, so the contact has to take up the new friction.
  // Stopping from 3 within half a second needs a deceleration of at least 6.
  box->Get<Collider>()->SetMaterial({.friction = 1});
  game.Wait(0.5);
  EXPECT_NEAR(box->Velocity().x, 0, 0.01);
}

TEST_F(PhysicsTest, ConstraintsHoldAndRelease) {
  Floor();
  const auto ball =
      Body("{layer: obstacle, at: [10, 3], RigidBody: {mass: 3, constraint: freeze-x}, CircleCollider: 1}");
  const auto listener = ball->Owner().Add<Listener>();
  // Free, the ball would leave at 30 / 3 = 10. Only x is frozen, so it still falls from 3 to rest
  // on its radius at 1, and still turns.
  ball->AddForce({30, 0}, ForceMode::Impulse);
  ball->SetAngularVelocity(90);
  game.Wait(2);
  EXPECT_NEAR(ball->Position().x, 10, 0.01);
  EXPECT_NEAR(ball->Position().y, 1, 0.02);
  EXPECT_GT(ball->Rotation(), 30);

  ball->SetConstraint(Constraint::FreezeAll);
  ball->AddForce({30, 30}, ForceMode::Impulse);
  game.Wait(1);
  EXPECT_NEAR(ball->Position().x, 10, 0.01);

  ball->SetConstraint(Constraint::None);
  ball->AddForce({30, 0}, ForceMode::Impulse);
  // The speed is there before any step has run. It is exactly 10, so nothing of the two impulses
  // given while frozen was stored up.
  EXPECT_FLOAT_EQ(ball->Velocity().x, 10);
  game.Wait(1);
  EXPECT_GT(ball->Position().x, 15);
  // One entry for the whole test: changing the constraint must not break and remake the contact.
  EXPECT_THAT(listener->Take(), ElementsAre("hit Floor"));
}

TEST_F(PhysicsTest, AChainIsOneContactAndItsEndIsToldToColliderAndBody) {
  const Ref<Object> floor = Floor("{friction: 0}");
  const auto body = Body("{at: [-2, 0.5], RigidBody: {}, children: [{layer: obstacle, BoxCollider: {}}]}");
  // One listener sits on the body's object and one on the child that has the collider; both must
  // be told the same.
  const std::array listeners{body->Owner().Add<Listener>(), body->Owner().Child(0)->Add<Listener>()};
  body->SetVelocity({5, 0});
  // The box slides from -2 to 8 and crosses every inner point of the chain, which must neither
  // slow it nor report another hit.
  game.Wait(2);
  EXPECT_NEAR(body->Velocity().x, 5, 0.01);
  // The listener reads the other collider's name when the contact ends, so the destroyed floor
  // must still be readable at that moment.
  floor->Destroy();
  game.RunFrames();
  for (const auto& listener : listeners) EXPECT_THAT(listener->Take(), ElementsAre("hit Floor", "left Floor"));
}

TEST_F(PhysicsTest, TriggersNoticeTriggersOnTheLayersTheyMeet) {
  const auto body = Body("{name: Net, layer: collector, RigidBody: {gravityScale: 0}, BoxCollider: {trigger: true}}");
  const auto net = body->Owner().Add<Listener>();
  const auto coin = Spawn("{name: Coin, layer: pickup, at: [3, 0], CircleCollider: {trigger: true}}")->Add<Listener>();
  const auto zone = Spawn("{name: Zone, layer: zone, at: [3, 0], CircleCollider: {trigger: true}}")->Add<Listener>();
  Spawn("{name: Can, layer: pickup, at: [6, 0], CircleCollider: {trigger: true}}");
  // The coin switches its collider off in the middle of the callback, and both sides must still
  // hear the matching exit.
  coin->onTrigger = [&] { coin->Get<Collider>()->SetEnabled(false); };
  body->SetVelocity({10, 0});
  game.Wait(1);
  EXPECT_THAT(net->Take(), ElementsAre("in Coin", "out Coin", "in Can", "out Can"));
  EXPECT_THAT(coin->Take(), ElementsAre("in Net", "out Net"));
  // The zone lies exactly where the coin does, so only its layer keeps the net from noticing it.
  EXPECT_THAT(zone->Take(), IsEmpty());
}

TEST_F(PhysicsTest, AColliderMovedByItsObjectPushesBodiesAndSetsOffTriggers) {
  const Ref<Object> lift = Spawn("{name: Lift, layer: ground, BoxCollider: {size: [4, 1]}}");
  const auto crate = Body("{layer: obstacle, at: [0, 1], RigidBody: {}, BoxCollider: {}}");
  const auto top = Spawn("{layer: switch, at: [2, 3], BoxCollider: {trigger: true}}")->Add<Listener>();
  game.Wait(2);
  // The crate has to be asleep first, so that the rising lift is shown to wake it.
  ASSERT_FALSE(crate->IsAwake());
  for (int frame = 0; frame < 180; ++frame) {
    lift->SetPosition(lift->Position() + Vec2{0, 1.0f / 60});
    game.RunFrames();
  }
  game.Wait(1);
  // 180 frames of 1/60 lift it by 3, from 1 to 4. The trigger stands to the side of the crate,
  // over the end of the lift, so only the lift enters it.
  EXPECT_NEAR(crate->Position().y, 4, 0.05);
  EXPECT_THAT(top->Take(), ElementsAre("in Lift"));
}

TEST_F(PhysicsTest, ATriggerHungOnABodyTravelsWithIt) {
  const auto plank = Body("{RigidBody: {gravityScale: 0}}");
  const Ref<Object> can = Spawn("{name: Can, layer: pickup, at: [0, 2], CircleCollider: {trigger: true}}");
  const auto net = Spawn("{layer: collector, at: [5, 2], BoxCollider: {trigger: true}}")->Add<Listener>();
  game.Wait(0.1);
  // The can's collider already exists without a body when it is hung on the plank. It then travels
  // from x = 0 to 5, into the net.
  can->SetParent(&plank->Owner());
  plank->SetVelocity({5, 0});
  game.Wait(1);
  EXPECT_THAT(net->Take(), ElementsAre("in Can"));
  // Destroying the plank takes its child along, which the net must hear as an exit.
  plank->Owner().Destroy();
  game.Wait(0.1);
  EXPECT_THAT(net->Take(), ElementsAre("out Can"));
}

TEST_F(PhysicsTest, Rays) {
  Floor();
  Spawn("{name: Crate, layer: obstacle, scale: 2, BoxCollider: {}}")->SetPosition({10, 3});
  Spawn("{layer: ground, at: [20, 3], BoxCollider: {trigger: true}}");
  // Without layers the call uses its own default, which passes the crate. The crate's top is at 3
  // + 1 = 4, so a ray from 9 meets it after 5; a ray that starts inside it hits at 0. The trigger
  // at x = 20 is not hit although it is on the ground layer.
  const struct {
    Vec2 from;
    Vec2 direction;
    std::optional<LayerMask> layers;
    std::string name;
    float distance;
  } cases[] = {
      {{10, 9}, Physics::kDown, LayerMask::All(), "Crate", 5},
      {{10, 9}, Physics::kDown, {}, "Floor", 9},
      {{10, 3}, Physics::kDown, LayerMask::All(), "Crate", 0},
      {{20, 9}, Physics::kDown, {}, "Floor", 9},
      {{20, -4}, Physics::kUp, {}, "Floor", 4},
      {{20, -4}, Physics::kDown, {}, "nothing", 0},
  };
  for (const auto& [from, direction, layers, name, distance] : cases) {
    const auto hit = layers ? Physics::CastRay(from, direction, 100, *layers) : Physics::CastRay(from, direction, 100);
    EXPECT_EQ(hit ? hit->collider->Owner().Name() : "nothing", name);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, distance, 1e-3);
    // The normal faces back along the ray, also for the floor seen from below and for a start
    // inside the crate.
    EXPECT_NEAR(Dot(hit->normal, direction), -1, 1e-3);
  }
}

TEST_F(PhysicsTest, CollidersAnswerRaysBeforeAnythingIsCreatedAndLeaveWithTheirObject) {
  class Prober : public Component {
    void OnCreate() override {
      // The level is being activated, and its child's collider must already answer although
      // creation is still under way. Deactivating the level from here must then take the collider
      // out again.
      EXPECT_TRUE(Physics::CastRay({0, 5}, Physics::kDown, 10));
      Owner().SetActive(false);
    }
  };
  const Ref<Object> level = Spawn("{active: false, children: [{layer: ground, BoxCollider: {}}]}");
  level->Add<Prober>();
  level->SetActive(true);
  game.Wait(0.1);
  EXPECT_FALSE(Physics::CastRay({0, 5}, Physics::kDown, 10));
}

TEST_F(PhysicsTest, HingesAndRopesHoldOnToTheWorld) {
  const auto seesaw =
      Body("{RigidBody: {}, BoxCollider: {size: [6, 1]}, HingeJoint: {anchor: [-1, 0], limits: [-20, 20]}}");
  const auto swing = Body(R"(
    children:
      - {name: Hook, at: [20, 5]}
      - {at: [24, 2], RigidBody: {drag: 2}, BoxCollider: {}, DistanceJoint: {to: Hook, slack: true}})");
  game.Wait(10);
  // The hinge is left of the centre, so the heavier right side sinks until the lower limit stops
  // it.
  EXPECT_NEAR(seesaw->Rotation(), -20, 2.5);
  // The rope keeps its starting length, the distance from (24, 2) to (20, 5), which is 5. It comes
  // to rest straight below the hook at height 0, helped by the drag.
  EXPECT_NEAR(Distance(swing->Position(), {20, 0}), 0, 0.05);

  swing->Get<DistanceJoint>()->DestroyComponent();
  swing->Wake();
  game.Wait(1);
  // Without the joint the box falls; the bound is well short of a free fall of 4.9 because the
  // drag still brakes it.
  EXPECT_LT(swing->Position().y, -2);
}

}  // namespace
}  // namespace engine
