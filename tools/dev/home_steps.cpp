// `xp AMOUNT`: earns XP as a race does, away from the menu, and returns to it.

#include "dev/script.h"
#include "economy/wallet/money_handler.h"
#include "engine/scene/scenes.h"

namespace dev {
namespace {

void EarnXP(Game& game, const Words& words) {
  engine::Scenes::Load("Policy");
  game.WaitForScene("Policy");
  MoneyHandler::AddMoney(0, 0, engine::RoundToInt(words.Number(0)));
  engine::Scenes::Load("Home");
  game.WaitForScene("Home");
}

const Registered<Step> kEarnXP("xp", EarnXP);

}  // namespace
}  // namespace dev
