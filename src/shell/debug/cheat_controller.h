/*
 * Pairs private authored fields with public static flags, so that a reader needs no instance. The
 * statics start at off or zero, and enabling an instance overwrites them.
 */
#pragma once

#include "engine/core/date.h"
#include "engine/scene/component.h"

// Turns its authored settings into the debug flags that the game reads. Without --debug they all stay off.
class CheatController : public engine::Component {
 public:
  // A signed span of time in parts that are easy to author; ToDuration adds them up, and Validate
  // limits them first.
  struct SerializeableTimeSpan {
    static void Describe(engine::Schema<SerializeableTimeSpan>& schema);
    void Validate();
    engine::Duration ToDuration() const;

    int years = 0;
    int days = 0;
    int hours = 0;
  };

  static inline bool InfiniteFuel = false;
  static inline bool UnlockVehicles = false;
  static inline bool UnlockLevels = false;
  static inline bool UnlockUpgrades = false;
  static inline bool UseFixedUpgrades = false;
  static inline int EngineUpgrade = 0;
  static inline int WheelUpgrade = 0;
  static inline int SuspensionUpgrade = 0;
  static inline int ControlUpgrade = 0;
  static inline bool DisableCrash = false;
  static inline bool UseServerTimeOffset = false;
  static inline engine::Duration ServerTimeOffset;

  static void Describe(engine::Schema<CheatController>& schema);

 private:
  void OnLoaded() override;
  void OnEnable() override;

  // These defaults apply where the data leaves a setting out, since the schema marks each one
  // optional. With debug on, money, fuel and the unlocks are therefore cheated unless the data
  // turns them off.
  bool _infiniteMoney = true;
  bool _infiniteFuel = true;
  bool _unlockVehicles = true;
  bool _unlockLevels = true;
  bool _unlockUpgrades = true;
  bool _useFixedUpgrades = true;
  int _engineUpgrade = 0;
  int _wheelUpgrade = 0;
  int _suspensionUpgrade = 0;
  int _controlUpgrade = 0;
  bool _disableCrash = false;
  bool _useServerTimeOffset = false;
  SerializeableTimeSpan _serverTimeOffset;
};
