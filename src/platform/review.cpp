/*
 * Runs a review in two steps: a request issues a serial, and a launch spends it and opens a sheet
 * that finishes the task when it goes away. The counter and the availability are shared by all
 * managers, while the issued serial belongs to one.
 */
#include "platform/review.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/ui/text.h"

namespace platform {
namespace {

bool available = true;
int64_t lastSerial = 0;

// The desktop's review flow: five stars and two buttons. What the player chooses stays here.
class ReviewSheet : public engine::Component {
 public:
  static void Describe(engine::Schema<ReviewSheet>& schema) {
    schema.Field("stars", &ReviewSheet::stars)
        .Field("thanks", &ReviewSheet::thanks)
        .Action("Rate", &ReviewSheet::Rate)
        .Action("Close", &ReviewSheet::Close);
  }

  void Ask(engine::TaskSource<ReviewManager::Error> answer) { done = std::move(answer); }

 private:
  // `Rate(3)` lights the stars at 0, 1 and 2; `Rate(0)` clears them and hides the thanks.
  void Rate(int count) {
    for (int i = 0; i < engine::Count(stars); ++i) {
      stars[i]->FindChild("On")->SetActive(i < count);
    }
    thanks->SetActive(count > 0);
  }

  void Close() {
    Owner().Destroy();
    // The exchange empties `done`, so the `OnDestroy` that follows does not finish the task a
    // second time.
    if (done) std::exchange(done, std::nullopt)->Finish(ReviewManager::Error::NoError);
  }

  // Covers a sheet that goes away without `Close`; its task would otherwise never end.
  void OnDestroy() override {
    if (done) std::exchange(done, std::nullopt)->Finish(ReviewManager::Error::NoError);
  }

  std::vector<engine::Ref<engine::Object>> stars;
  engine::Ref<engine::Object> thanks;
  std::optional<engine::TaskSource<ReviewManager::Error>> done;
};

ENGINE_COMPONENT(ReviewSheet);

}  // namespace

void ReviewManager::SetAvailable(bool value) { available = value; }

engine::Task<ReviewManager::InfoResult> ReviewManager::RequestReviewFlow() {
  const engine::TaskSource<InfoResult> answer;
  if (!available) {
    answer.Finish(InfoResult{{}, Error::ServiceUnavailable});
  } else {
    // Replaces an unused serial: after requests 1 and 2, launching with 1 gives `ReviewInfoUsed`.
    issued = ++lastSerial;
    answer.Finish(InfoResult{ReviewInfo{*issued}, Error::NoError});
  }
  return answer.GetTask();
}

engine::Task<ReviewManager::Error> ReviewManager::LaunchReviewFlow(ReviewInfo info) {
  const engine::TaskSource<Error> answer;
  if (!available) {
    answer.Finish(Error::ServiceUnavailable);
  } else if (issued != info.serial) {
    answer.Finish(Error::ReviewInfoUsed);
  } else {
    // Spent before the sheet opens, so the same info cannot open another.
    issued.reset();
    const engine::Ref<engine::Object> sheet = engine::Instantiate("platform/review_sheet");
    sheet->KeepAcrossScenes();
    sheet->Get<ReviewSheet>()->Ask(answer);
  }
  return answer.GetTask();
}

}  // namespace platform
