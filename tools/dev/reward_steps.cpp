// `busy 14m30s`: plays on for that long as a player who is not idle, the mouse moving every few seconds.

#include "dev/script.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/input/input.h"

namespace dev {
namespace {

void StayBusy(Game& game, const Words& words) {
  const std::optional<engine::Duration> span = engine::Duration::Parse(words[0]);
  if (!span || *span < engine::Duration()) throw engine::Error("busy takes a span such as 5m or 1h30m");
  constexpr double kNudge = 5;
  float x = 40;
  for (double left = span->TotalSeconds(); left > 0; left -= kNudge) {
    x = x == 40 ? 44 : 40;
    engine::Input::FeedTouchMove(engine::Input::kMouse, {x, 40});
    game.Wait(std::min(left, kNudge));
  }
}

const Registered<Step> kStayBusy("busy", StayBusy);

}  // namespace
}  // namespace dev
