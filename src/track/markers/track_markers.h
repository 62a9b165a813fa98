#pragma once

#include <map>

#include "engine/core/error.h"
#include "engine/scene/component.h"

// A place in a level that the race rules read. One that the running mode does not need switches its object off at
// its creation, and can still be looked up.
class TrackMarker : public engine::Component {
 public:
  engine::Vec2 Position() const { return Owner().Position(); }

 protected:
  virtual bool IsNeeded() const = 0;
  void Switch() { Owner().SetActive(IsNeeded()); }
};

class NumberedMarker : public TrackMarker {
 public:
  static void Describe(engine::Schema<NumberedMarker>& schema);

  int PositionID() const { return positionID; }

 protected:
  virtual int HighestID() const { return 5; }

  int positionID = 0;

 private:
  void OnLoaded() override;
};

// Each kind has a registry by id, in which the marker created last wins.
template <class Kind>
class KeyedMarker : public NumberedMarker {
 public:
  // Throws for an id that no marker has.
  static engine::Ref<Kind> GetByID(int id) {
    if (!registry.contains(id)) throw engine::Error("the level lacks a marker with the id {}", id);
    return registry.at(id);
  }

 protected:
  void Register() {
    registry[positionID] = static_cast<Kind*>(this);
    Switch();
  }

  static inline std::map<int, engine::Ref<Kind>> registry;

 private:
  void OnCreate() override { Register(); }
  void OnDestroy() override { registry.erase(positionID); }
};

template <class Kind>
class SingleMarker : public TrackMarker {
 public:
  static inline engine::Ref<Kind> Instance;

 private:
  void OnCreate() override {
    Instance = static_cast<Kind*>(this);
    Switch();
  }
};

// A weekly challenge may ask for its markers before they have registered.
template <class Kind>
class WeeklyMarker : public KeyedMarker<Kind> {
 public:
  static engine::Ref<Kind> GetByID(int id) {
    const auto& registry = KeyedMarker<Kind>::registry;
    if (!registry.contains(id) || !registry.at(id)) ForceInitialize();
    return KeyedMarker<Kind>::GetByID(id);
  }

 private:
  static void ForceInitialize() {
    for (const engine::Ref<Kind>& marker : engine::Object::Root().GetAllInTree<Kind>()) marker->Register();
  }
};

// The two ends of a race section.
class TrackStart : public KeyedMarker<TrackStart> {
  bool IsNeeded() const override;
};

class TrackEnd : public KeyedMarker<TrackEnd> {
  bool IsNeeded() const override;
};

class AdventureTrackStart : public SingleMarker<AdventureTrackStart> {
  bool IsNeeded() const override;
};

// A star flag. Only that of the next star to earn shows.
class AdventureTrackEnd : public KeyedMarker<AdventureTrackEnd> {
 public:
  static int FlagCount() { return engine::Count(registry); }

 private:
  int HighestID() const override { return 2; }
  bool IsNeeded() const override;
};

class LmsTrackStart : public SingleMarker<LmsTrackStart> {
  bool IsNeeded() const override;
};

// A flag of the flag course; the last is its finish.
class LmsTrackNode : public KeyedMarker<LmsTrackNode> {
 public:
  static int NodeCount() { return engine::Count(registry); }

 private:
  int HighestID() const override { return 3; }
  bool IsNeeded() const override;
};

class WeeklyChallengeTrackStart : public WeeklyMarker<WeeklyChallengeTrackStart> {
  bool IsNeeded() const override;
};

class WeeklyChallengeTrackEnd : public WeeklyMarker<WeeklyChallengeTrackEnd> {
  bool IsNeeded() const override;
};
