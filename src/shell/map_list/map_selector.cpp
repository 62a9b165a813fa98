/*
 * Turns a map's index into a scroll position that centres its row, and stores the position in the
 * preferences whenever the list scrolls. A map asked for while the list is hidden waits in
 * scrollToMap until OnEnable's timer runs.
 */
#include "shell/map_list/map_selector.h"

#include "engine/content/schema.h"
#include "engine/storage/prefs.h"
#include "engine/ui/scroll_view.h"
#include "server/analytics.h"
#include "shell/foundation/timer.h"

ENGINE_COMPONENT(map_selector);

void map_selector::Describe(engine::Schema<map_selector>& schema) {
  schema.Field("scroll", &map_selector::scroll)
      .Field("offset", &map_selector::offset)
      .Field("itemSize", &map_selector::itemSize)
      .Field("space", &map_selector::space)
      .Action("OnScrollPositionChange", &map_selector::OnScrollPositionChange);
}

void map_selector::OnEnable() {
  Analytics::Log("LevelScreen_Open");
  Timer::Invoke(
      *this, [this] { ScrollImmediate(); }, 0.01f);
}

void map_selector::ScrollImmediate(int map) {
  scrollToMap = map;
  if (Owner().IsActiveInTree()) ScrollImmediate();
}

void map_selector::ScrollImmediate() {
  const float viewHeight = scroll->Viewport().Size().y;
  // The exchange uses the request up, so a later call without one goes to map 0. With offset 10,
  // itemSize 100 and space 20, map 2 has its middle at 50 + 10 + 240 = 300.
  const float middle = itemSize / 2 + offset + (itemSize + space) * std::exchange(scrollToMap, 0);
  scroll->Stop();
  // Position 1 is the top, hence the subtraction. Content 1000 high in a view of 400 can travel
  // 600; a middle of 300 gives 100 / 600, so position 5/6.
  scroll->SetVerticalPosition(1 -
                              engine::InverseLerp(0, scroll->Content().Size().y - viewHeight, middle - viewHeight / 2));
}

void map_selector::OnScrollPositionChange(engine::Vec2 position) {
  engine::Prefs::SetFloat("AdventureScroll", position.y);
}
