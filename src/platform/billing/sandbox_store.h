#pragma once

namespace platform {

// The desktop has no app store. Its stand-in sells what design/sandbox_store.yaml lists, and charges nothing.
class SandboxStore {
 public:
  enum class Fault {
    None,
    Slow,       // every answer takes seconds
    Broken,     // the services fail to start
    Absent,     // there is no store to connect to
    Declines,   // payments fail
    Silent,     // the game does not hear of a payment
    Forgetful,  // the store does not hear the game's confirmation
  };

  // For tests.
  static void SetFault(Fault fault);
};

}  // namespace platform
