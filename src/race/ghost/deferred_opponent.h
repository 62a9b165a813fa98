#pragma once

#include "engine/scene/component.h"
#include "race/player.h"
#include "server/wire_records.h"

class Ghost;

// Makes a ghost car a racer. While the race runs it answers from what is seen, and afterwards from the server's record.
class DeferredOpponent : public engine::Component, public Player {
 public:
  void Initialize(wire::ChampionshipObject run);

  std::string DisplayName() const override { return displayName; }
  engine::Vec2 Position() const override { return target ? target->Position() : engine::Vec2{}; }
  bool IsLocalPlayer() const override { return false; }
  bool ReachedFinishLine() const override;
  float RecordingTime() const override;
  void ShowName(const std::string& name) override;

  wire::ChampionshipObject championshipData;
  engine::Ref<Ghost> ghost;

 private:
  void OnCreate() override;
  void OnFrame() override;

  std::string displayName = "TestUser";
  engine::Ref<engine::Object> target;
  bool finishMethodCalled = false;
};
