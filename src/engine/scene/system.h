#pragma once

#include <memory>
#include <vector>

namespace engine {

// A service that takes part in the frame loop. The Runtime makes one of each registered kind and calls the hooks,
// listed here in the order of a frame, on each system in turn.
class System {
 public:
  // Systems start and are called in this order, and stop in the reverse.
  enum class Order { Storage, Content, Net, Window, Render, Audio, Physics, Ui, Game };

  struct Kind {
    Order order;
    std::unique_ptr<System> (*create)();
  };
  static std::vector<Kind>& Kinds();

  virtual ~System() = default;

  // Feed Input here; read it from HandleInput on.
  virtual void PollInput() {}
  virtual void HandleInput() {}
  virtual void BeforeSteps() {}
  // Once per physics step, after the components' OnPhysicsStep.
  virtual void Solve() {}
  virtual void AfterSteps() {}
  // After the frame's routines: the moment for task results.
  virtual void Deliver() {}
  virtual void Layout() {}
  virtual void Draw() {}
  virtual void Present() {}

  // Between the old scene's destruction and the new one's creation.
  virtual void SceneUnloaded() {}
  // After the components' OnFocus.
  virtual void FocusChanged(bool /*focused*/) {}
};

template <class T>
struct SystemRegistration {
  explicit SystemRegistration(System::Order order) {
    System::Kinds().push_back({order, []() -> std::unique_ptr<System> { return std::make_unique<T>(); }});
  }
};

}  // namespace engine

// ENGINE_SYSTEM(PhysicsSystem, Physics); in the class's .cpp file.
#define ENGINE_SYSTEM(Type, order) \
  static const ::engine::SystemRegistration<Type> kRegistered##Type(::engine::System::Order::order)
