#pragma once

#include <map>
#include <optional>

#include "engine/core/color.h"
#include "engine/scene/routine.h"
#include "shell/home/menu_panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CareerRankingRow;

// The leaderboard: a window of consecutive ranks of one server board, as many as it has rows. Ranks are cached by
// number, so that paging within what was fetched asks the server nothing.
class CareerRankingMenu : public MenuPanel {
 public:
  static constexpr int recordsBeforeUser = 94;
  static constexpr int recordsAfterUser = 49;
  static constexpr int recordsPerPageRequest = 118;
  static constexpr int clearRecordsThreshold = 1500;

  struct Record {
    std::string UserID;
    std::string UserName;
    float Time = -1;
    int Rank = -1;
    int Car = -1;
    int Engine = -1;

    std::string ToString() const;
  };

  // The first request of the current board succeeded.
  static inline bool IsInitialized = false;
  static inline std::optional<std::map<int, Record>> records;
  static inline std::string userID;
  static inline std::string levelID;

  static void Describe(engine::Schema<CareerRankingMenu>& schema);

  engine::Ref<MenuPanel> BackPanel() const override { return backPanel; }
  void Hide() override { Close(); }

  void Open(const std::string& title, const std::string& rankingID, const engine::Ref<MenuPanel>& back,
            RankingType type);
  // Shows the last board again; a given panel replaces the way back.
  void Open(const engine::Ref<MenuPanel>& back);
  void Open();
  void Close();
  void Clear();

  // Ignored without a user id.
  static void SetRecord(const Record& record);
  static void RemoveRecord(int rank);

  void PageUp();
  void PageDown();
  void JumpToTop();
  void JumpToBottom();
  void JumpToPlayer();
  // Shows the window from `target`, first fetching ranks min..max when some of it is not cached.
  void CacheAndJump(int min, int max, int target);
  void JumpToRank(int first);

  void SetButtonInteractable(const engine::Ref<engine::Button>& button, bool interactable);
  void ForceUpdateLayouts();

  bool InitializeAllowed() const { return initializeAllowed; }
  void SetInitializeAllowed(bool allowed) { initializeAllowed = allowed; }

  int PlayerRank() const { return playerRank; }
  int PlayerCount() const { return playerCount; }
  int ShowingMinRank() const { return showingMinRank; }
  int ShowingMaxRank() const { return showingMaxRank; }
  RankingType Type() const { return rankingType; }
  bool IsWorking() const { return isWorking; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  engine::Routine FirstRequestLoop();
  engine::Routine Initialize();
  engine::Routine FetchAndJump(int min, int max, int target);
  int WindowSize() const;
  bool HasRank() const { return playerRank > 0; }
  void ShowHeadings(RankingType type);
  void UpdateRankLine();
  void UpdateButtons();
  void LayoutNextFrame();

  engine::Ref<MenuPanel> backPanel;
  engine::Ref<engine::Object> waitPanel;
  // Inside the wait panel: one turns while a request may yet come back, the other says that none did.
  engine::Ref<engine::Object> waitSpinner, offlineMessage;
  // Over the rows of a board that nobody is on yet.
  engine::Ref<engine::Object> emptyMessage;
  engine::Ref<engine::Text> titleText, rankText;
  // What shows and hides with the rank text; the text's own object when none.
  engine::Ref<engine::Object> rankLine;
  engine::Ref<engine::Object> rankTitle, nameTitle, carTitle, engineTitle, timeTitle, distanceTitle, starsTitle;
  std::vector<engine::Ref<CareerRankingRow>> rows;
  engine::Ref<engine::Button> jumpToTopButton, pageUpButton, jumpToPlayerButton, pageDownButton, jumpToBottomButton;
  engine::Color enabledColor, disabledColor;
  bool initializeAllowed = true;

  bool isWorking = false;
  bool lastRequestFailed = false;
  int playerRank = -1;
  bool playerFinishedLevel = false;
  int showingMinRank = -1;
  int showingMaxRank = -1;
  int playerCount = -1;
  RankingType rankingType = RankingType::Challenge;
  std::string validInitID;
};
