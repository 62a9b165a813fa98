#pragma once

// The rule by which a mode keeps a player's best run of a track or a level.
struct BestRun {
  bool finished = false;
  float time = 0;
  int car = -1;
  int paint = -1;
  int wheel = -1;

  // A finished run is a new best when none is held, or when it is faster than the one held.
  static bool IsNew(bool finished, float time, bool held, float heldTime) {
    return finished && (!held || time < heldTime);
  }

  // Puts this run, with its car, in the record's place when it is a new best; true when it did.
  template <class Record>
  bool KeepIn(Record& record, bool held) const {
    if (!IsNew(finished, time, held, record.time)) return false;
    record.time = time;
    record.car = car;
    record.paint = paint;
    record.wheel = wheel;
    return true;
  }
};
