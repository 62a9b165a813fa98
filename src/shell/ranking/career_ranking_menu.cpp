/*
 * Shows a ranking through a fixed window of rows and fetches records by rank as the user pages.
 * Enabling the panel starts a loop that calls Initialize until a first reply arrives. After that
 * the paging and jump methods go through CacheAndJump, which either shows cached records or starts
 * FetchAndJump. The isWorking flag keeps paging from starting a second request, and validInitID
 * lets a late reply be recognised and dropped. JumpToRank turns cached records into rows, while
 * OnFrame derives the messages, buttons and rank line from the shared state.
 */
#include "shell/ranking/career_ranking_menu.h"

#include "engine/content/schema.h"
#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/net/http.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/time_sprint/time_sprint_track_button.h"
#include "server/api.h"
#include "server/user_manager.h"
#include "shell/foundation/timer.h"
#include "shell/ranking/career_ranking_row.h"

using engine::Ref;

ENGINE_COMPONENT(CareerRankingMenu);

void CareerRankingMenu::Describe(engine::Schema<CareerRankingMenu>& schema) {
  schema.Inherit<MenuPanel>()
      .Optional("backPanel", &CareerRankingMenu::backPanel)
      .Field("waitPanel", &CareerRankingMenu::waitPanel)
      .Optional("waitSpinner", &CareerRankingMenu::waitSpinner)
      .Optional("offlineMessage", &CareerRankingMenu::offlineMessage)
      .Optional("emptyMessage", &CareerRankingMenu::emptyMessage)
      .Field("titleText", &CareerRankingMenu::titleText)
      .Field("rankText", &CareerRankingMenu::rankText)
      .Optional("rankLine", &CareerRankingMenu::rankLine)
      .Field("rankTitle", &CareerRankingMenu::rankTitle)
      .Field("nameTitle", &CareerRankingMenu::nameTitle)
      .Field("carTitle", &CareerRankingMenu::carTitle)
      .Field("engineTitle", &CareerRankingMenu::engineTitle)
      .Field("timeTitle", &CareerRankingMenu::timeTitle)
      .Field("distanceTitle", &CareerRankingMenu::distanceTitle)
      .Field("starsTitle", &CareerRankingMenu::starsTitle)
      .Field("rows", &CareerRankingMenu::rows)
      .Field("jumpToTopButton", &CareerRankingMenu::jumpToTopButton)
      .Field("pageUpButton", &CareerRankingMenu::pageUpButton)
      .Field("jumpToPlayerButton", &CareerRankingMenu::jumpToPlayerButton)
      .Field("pageDownButton", &CareerRankingMenu::pageDownButton)
      .Field("jumpToBottomButton", &CareerRankingMenu::jumpToBottomButton)
      .Field("enabledColor", &CareerRankingMenu::enabledColor)
      .Field("disabledColor", &CareerRankingMenu::disabledColor)
      .Optional("initializeAllowed", &CareerRankingMenu::initializeAllowed)
      .Action("PageUp", &CareerRankingMenu::PageUp)
      .Action("PageDown", &CareerRankingMenu::PageDown)
      .Action("JumpToTop", &CareerRankingMenu::JumpToTop)
      .Action("JumpToBottom", &CareerRankingMenu::JumpToBottom)
      .Action("JumpToPlayer", &CareerRankingMenu::JumpToPlayer)
      .Action("Close", &CareerRankingMenu::Close);
}

std::string CareerRankingMenu::Record::ToString() const {
  return engine::Format("UserName: {0}, Rank: {1}", UserName, Rank);
}

void CareerRankingMenu::Open(const std::string& title, const std::string& rankingID, const Ref<MenuPanel>& back,
                             RankingType type) {
  engine::Log::Info("Open ranks with id: {}", rankingID);
  Clear();
  IsInitialized = false;
  // Set before the panel is enabled, because the routine that OnEnable starts requests its records
  // by this id.
  levelID = rankingID;
  // Opening another board over a shown one starts afresh, as a first opening would.
  if (Owner().IsActive()) {
    StopAllRoutines();
    OnDisable();
    OnEnable();
  }
  Owner().SetActive(true);
  titleText->SetText(title);
  rankingType = type;
  if (back) backPanel = back;
  ShowHeadings(type);
}

// Keeps the id, title and headings of the board that was set last.
void CareerRankingMenu::Open(const Ref<MenuPanel>& back) {
  Owner().SetActive(true);
  if (back) backPanel = back;
}

void CareerRankingMenu::Open() { Owner().SetActive(true); }

void CareerRankingMenu::Close() { Owner().SetActive(false); }

void CareerRankingMenu::Clear() {
  // Here -1 means not known yet. The cached records stay; Initialize replaces them.
  playerRank = -1;
  playerFinishedLevel = false;
  showingMinRank = showingMaxRank = -1;
  playerCount = -1;
  rankText->SetText("");
}

void CareerRankingMenu::ShowHeadings(RankingType type) {
  // An unhandled type is logged and leaves the headings as they were.
  if (type != RankingType::Challenge && type != RankingType::Adventure && type != RankingType::Career) {
    return engine::Log::Error("Unhandled ranking type: {}", engine::EnumName(type));
  }
  rankTitle->SetActive(true);
  nameTitle->SetActive(true);
  for (const auto& heading : {carTitle, engineTitle, timeTitle}) heading->SetActive(type == RankingType::Challenge);
  distanceTitle->SetActive(type == RankingType::Adventure);
  starsTitle->SetActive(type == RankingType::Career);
}

void CareerRankingMenu::SetRecord(const Record& record) {
  // A record without a user is not cached, so its rank goes on counting as missing. Otherwise a
  // newer record replaces the older one of the same rank.
  if (record.UserID.empty()) return;
  if (!records) records.emplace();
  (*records)[record.Rank] = record;
}

void CareerRankingMenu::RemoveRecord(int rank) {
  if (records) records->erase(rank);
}

int CareerRankingMenu::WindowSize() const { return engine::Count(rows); }

void CareerRankingMenu::OnEnable() {
  TimeSprintTrackButton::NewRecordGameIndex = -1;
  for (const auto& row : rows) row->InitializeEmpty();
  rankText->SetText("");
  StartRoutine(FirstRequestLoop());
}

// A reply that arrives after this belongs to no shown board.
void CareerRankingMenu::OnDisable() {
  IsInitialized = false;
  lastRequestFailed = false;
  isWorking = false;
  // Initialize and FetchAndJump compare this id with their own copy once a reply is in; a changed
  // id makes them return without touching the state.
  validInitID = engine::Random::Guid();
}

// Repeats until one request succeeds. Each round waits for permission, then for network and login,
// lets Initialize finish and pauses three seconds before it looks at the result.
engine::Routine CareerRankingMenu::FirstRequestLoop() {
  if (IsInitialized) co_return;
  while (true) {
    co_await engine::Until([this] { return initializeAllowed; });
    co_await engine::Until([] { return engine::Http::IsReachable() && UserManager::IsLoggedIn(); });
    StartRoutine(Initialize());
    co_await engine::Until([this] { return !isWorking; });
    co_await engine::Seconds(3);
    if (IsInitialized) co_return;
  }
}

engine::Routine CareerRankingMenu::Initialize() {
  // Taking a new id also disowns any request still under way from before.
  const std::string id = validInitID = engine::Random::Guid();
  Clear();
  IsInitialized = false;
  isWorking = true;
  records.emplace();
  std::optional<API::GetLevelRanksResponse> reply;
  // With no API the reply stays empty and is handled like a failed request.
  if (API::Instance) {
    const auto task = API::Instance->GetLevelRanks(levelID, -recordsBeforeUser, recordsAfterUser);
    reply = co_await task;
  }
  // isWorking is left alone here, since it now belongs to whoever changed the id.
  if (validInitID != id) co_return;
  lastRequestFailed = !reply;
  if (!reply) {
    IsInitialized = false;
    isWorking = false;
    co_return;
  }
  playerRank = reply->rank;
  playerFinishedLevel = playerRank > 0;
  playerCount = reply->total;
  for (const API::LevelRankObject& rank : reply->ranks)
    SetRecord({rank.user_id, rank.name, rank.runtime, rank.rank, rank.car, rank.engine});
  IsInitialized = true;
  // Must be cleared before the jumps below, because CacheAndJump returns at once while it is set.
  isWorking = false;
  if (HasRank()) {
    JumpToPlayer();
  } else {
    CacheAndJump(1, recordsPerPageRequest + 1, 1);
  }
  LayoutNextFrame();
}

void CareerRankingMenu::PageUp() {
  // With 10 rows, 50 records per request and rank 41 on top, the target is 31 and the range -9 to
  // 41, which CacheAndJump trims to 1 to 41.
  CacheAndJump(showingMinRank - recordsPerPageRequest, showingMinRank, showingMinRank - WindowSize());
}

void CareerRankingMenu::PageDown() {
  // With the same sizes and rank 41 on top, the next page starts at 51 and the request covers 51
  // to 101.
  const int next = showingMinRank + WindowSize();
  CacheAndJump(next, next + recordsPerPageRequest, next);
}

void CareerRankingMenu::JumpToTop() { CacheAndJump(1, recordsPerPageRequest + 1, 1); }

void CareerRankingMenu::JumpToBottom() {
  // Fills the window up to the last player: 95 players and 10 rows give 86. With fewer players
  // than rows this drops below 1, and CacheAndJump raises it to 1.
  const int first = playerCount - WindowSize() + 1;
  if (playerCount > recordsPerPageRequest) {
    CacheAndJump(playerCount - recordsPerPageRequest, playerCount, first);
  } else {
    CacheAndJump(1, playerCount, first);
  }
}

void CareerRankingMenu::JumpToPlayer() {
  // Puts the player near the middle: rank 57 with 10 rows starts at 52. Rank 2 gives -3, which
  // CacheAndJump raises to 1.
  const int first = playerRank - WindowSize() / 2;
  CacheAndJump(first, first + WindowSize(), first);
}

// Takes a range to request, min to max, and the rank to show first, target. The range matters only
// if part of the target window is not cached.
void CareerRankingMenu::CacheAndJump(int min, int max, int target) {
  if (levelID.empty() || isWorking) return;
  if (!records) records.emplace();
  // The cache is emptied as a whole before the lookup, so the wanted window is then fetched anew.
  if (engine::Count(*records) >= clearRecordsThreshold) records->clear();
  const int window = WindowSize();
  // At least the window size, so the clamps have a valid upper bound even while playerCount is -1
  // or 0.
  const int last = std::max(playerCount, window);
  target = std::clamp(target, 1, last);
  bool cached = true;
  for (int rank = target; rank < target + window && cached; ++rank) cached = records->contains(rank);
  if (cached) return JumpToRank(target);
  const int from = std::clamp(min, 1, last);
  // The end is kept from falling below the start: an empty board gives JumpToBottom a max of 0,
  // which becomes 1.
  StartRoutine(FetchAndJump(from, std::max({max, 1, from}), target));
}

engine::Routine CareerRankingMenu::FetchAndJump(int from, int to, int target) {
  // Takes over the current id instead of making a new one, so the fetch belongs to the board
  // already loaded and is dropped along with it.
  const std::string id = validInitID;
  isWorking = true;
  std::optional<API::GetLevelRanksResponse> reply;
  if (API::Instance) {
    const auto task = API::Instance->GetLevelRanks(levelID, from, to);
    reply = co_await task;
  }
  if (validInitID != id) co_return;
  if (!reply) {
    // A failed fetch leaves the shown rows and the known player count as they were.
    engine::Log::Error("Rank data is null!");
    isWorking = false;
    co_return;
  }
  // A total of zero is not taken over, so the earlier count stands.
  if (reply->total > 0) {
    playerCount = reply->total;
    UpdateRankLine();
  }
  for (const API::LevelRankObject& rank : reply->ranks)
    SetRecord({rank.user_id, rank.name, rank.runtime, rank.rank, rank.car, rank.engine});
  isWorking = false;
  JumpToRank(target);
}

void CareerRankingMenu::JumpToRank(int first) {
  const int window = WindowSize();
  showingMinRank = first < 1 ? 1 : std::min(first, playerCount);
  showingMaxRank = showingMinRank + window - 1;
  // Near the end the window slides back to stay full: 100 players, 10 rows and first 98 show 91 to
  // 100. Four players show 1 to 4. With none the range becomes 1 to 0, which leaves both paging
  // directions disabled.
  if (showingMaxRank > playerCount) {
    showingMaxRank = playerCount;
    showingMinRank = std::max(1, playerCount - window + 1);
  }
  for (int i = 0; i < window; ++i) {
    const Record* record = nullptr;
    // A rank that is missing from the cache gets an empty row instead of ending the loop, so no
    // row keeps an old record.
    if (records && records->contains(showingMinRank + i)) record = &records->at(showingMinRank + i);
    if (record && !record->UserID.empty()) {
      rows[i]->Initialize(record->Rank, record->UserName, record->Time, record->UserID == userID, record->Car,
                          record->Engine, rankingType);
    } else {
      rows[i]->InitializeEmpty();
    }
  }
  LayoutNextFrame();
}

void CareerRankingMenu::LayoutNextFrame() {
  // The panel is held by reference and tested, because it may be gone by the next frame.
  Timer::InvokeNextFrame(*this, [panel = Ref<CareerRankingMenu>(this)] {
    if (panel) panel->ForceUpdateLayouts();
  });
}

void CareerRankingMenu::ForceUpdateLayouts() {
  for (const auto& row : rows) row->ForceUpdateLayouts();
}

void CareerRankingMenu::SetButtonInteractable(const Ref<engine::Button>& button, bool interactable) {
  button->SetInteractable(interactable);
  // Inactive images are tinted too, so they have the right colour if they are shown later.
  for (const auto& image : button->Owner().GetAllInTree<engine::Image>(engine::Include::Inactive))
    image->SetColor(interactable ? enabledColor : disabledColor);
}

void CareerRankingMenu::OnFrame() {
  // A player reset gives the user a new id.
  if (UserManager::User() && userID != UserManager::User()->id) userID = UserManager::User()->id;
  const bool ready = IsInitialized && !isWorking;
  waitPanel->SetActive(!ready);
  // Needs a finished request, so a board that is still loading is not reported as empty.
  if (emptyMessage) emptyMessage->SetActive(ready && playerCount <= 0);
  if (offlineMessage) {
    const bool signedOut = !UserManager::IsLoggedIn() && !UserManager::LoginInProgress();
    // Requiring !ready keeps a loaded board free of the message when the connection drops while
    // nothing is being fetched.
    const bool offline = !ready && (!engine::Http::IsReachable() || lastRequestFailed || signedOut);
    offlineMessage->SetActive(offline);
    if (waitSpinner) waitSpinner->SetActive(!offline);
  }
  UpdateButtons();
  UpdateRankLine();
}

void CareerRankingMenu::UpdateButtons() {
  const bool ready = IsInitialized && !isWorking;
  // Jumping to the player is offered only while their rank lies outside the shown window.
  const bool playerOutside = HasRank() && (playerRank < showingMinRank || playerRank > showingMaxRank);
  // Tinting walks the button's tree: only on a change.
  const auto set = [this](const Ref<engine::Button>& button, bool interactable) {
    if (button->IsInteractable() != interactable) SetButtonInteractable(button, interactable);
  };
  set(jumpToTopButton, ready && showingMinRank > 1);
  set(pageUpButton, ready && showingMinRank > 1);
  set(jumpToPlayerButton, ready && playerOutside);
  set(pageDownButton, ready && showingMaxRank < playerCount);
  set(jumpToBottomButton, ready && showingMaxRank < playerCount);
}

// Without the optional rankLine, the object of the rank text is switched instead.
void CareerRankingMenu::UpdateRankLine() {
  (rankLine ? *rankLine : rankText->Owner()).SetActive(HasRank());
  rankText->SetText(HasRank() ? engine::Format("RANK: {0}/{1}", playerRank, playerCount) : "");
}
