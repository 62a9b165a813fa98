/*
 * Watches a ghost car against the mode's finish conditions and reports its finish to the hub once.
 * OnCreate must run before Initialize, because the name tag is hung on the body that it looks up.
 */
#include "race/ghost/deferred_opponent.h"

#include "race/game_manager.h"
#include "race/ghost/ghost.h"
#include "race/ghost/name_tag.h"

void DeferredOpponent::OnCreate() { target = Get<Ghost>()->Body(); }

void DeferredOpponent::Initialize(wire::ChampionshipObject run) {
  championshipData = std::move(run);
  ghost = Get<Ghost>();
  ShowName(championshipData.user.data.name);
}

bool DeferredOpponent::ReachedFinishLine() const {
  return GameManager::RaceEnded() ? championshipData.data.finished : finishMethodCalled;
}

float DeferredOpponent::RecordingTime() const {
  if (GameManager::RaceEnded()) return championshipData.data.runtime;
  return GameManager::ActiveManager() ? GameManager::ActiveManager()->RecordingTime() : 0;
}

void DeferredOpponent::ShowName(const std::string& name) {
  displayName = name;
  NameTagManager::Instance->CreateNameTag(target, name, true);
}

void DeferredOpponent::OnFrame() {
  if (finishMethodCalled || !GameManager::RaceRunning() || !GameManager::Instance->FinishConditionsMet(*this)) return;
  // Set before the report, so ReachedFinishLine already answers true while the hub handles it, and
  // later frames stop at the check above.
  finishMethodCalled = true;
  GameManager::Instance->OnFinishLineReached(*this);
}
