#include "platform/ads/ad_stage.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace platform {
namespace {

using engine::Ref;

class AdAnswers : public engine::System {
 public:
  engine::Event<> next;
  AdStage::Faults faults;

 private:
  // Raises what was in due and moves next into its place. An answer queued after this step in
  // frame 5 moves to due in frame 6 and runs in frame 7; one queued by a running answer goes into
  // the emptied next and waits its turn.
  void HandleInput() override { std::exchange(due, std::exchange(next, {})).Raise(); }

  engine::Event<> due;
};

class PlaceholderAd : public engine::Component {
 public:
  static void Describe(engine::Schema<PlaceholderAd>& schema) {
    schema.Field("countdown", &PlaceholderAd::countdown)
        .Field("secondsText", &PlaceholderAd::secondsText)
        .Field("progress", &PlaceholderAd::progress)
        .Field("earned", &PlaceholderAd::earned)
        .Field("plain", &PlaceholderAd::plain)
        .Action("Close", &PlaceholderAd::Close);
  }

  void Play(AdKind kind, std::function<void(bool watched)> whenClosed) {
    onClosed = std::move(whenClosed);
    plain->SetActive(kind == AdKind::Interstitial);
    if (kind == AdKind::Rewarded) StartRoutine(CountDown());
  }

 private:
  engine::Routine CountDown() {
    constexpr float kSeconds = 3;
    countdown->SetActive(true);
    // Rounding up shows 3, 2, 1 and never 0: with 1.5 seconds left the text is 2 and the bar is
    // half full.
    for (float left = kSeconds; left > 0; left -= engine::Time::RealDelta()) {
      secondsText->SetText(std::to_string(engine::CeilToInt(left)));
      progress->SetFillAmount(1 - left / kSeconds);
      co_await engine::NextFrame();
    }
    countdown->SetActive(false);
    earned->SetActive(true);
  }

  void Close() {
    Owner().Destroy();
    // The earned view doubles as the watched flag, since CountDown turns it on at its end.
    onClosed(earned->IsActive());
  }

  Ref<engine::Object> countdown, earned, plain;
  Ref<engine::Text> secondsText;
  Ref<engine::Image> progress;
  std::function<void(bool)> onClosed;
};

ENGINE_SYSTEM(AdAnswers, Game);
ENGINE_COMPONENT(PlaceholderAd);

}  // namespace

AdStage::Faults& AdStage::CurrentFaults() { return engine::Runtime::Get<AdAnswers>().faults; }

void AdStage::Later(const engine::Referent* listener, std::function<void()> answer) {
  engine::Runtime::Get<AdAnswers>().next.Add(listener, std::move(answer));
}

void AdStage::Present(AdKind kind, const engine::Referent* listener, std::function<void()> rewarded,
                      std::function<void()> closed) {
  const Ref<engine::Object> view = engine::Instantiate("ads/placeholder");
  view->KeepAcrossScenes();
  view->Get<PlaceholderAd>()->Play(kind, [listener = Ref(listener), rewarded, closed](bool watched) {
    // Read when the ad closes, not when it opens. The reward is normally queued before the close;
    // this fault swaps the two.
    const bool afterClose = CurrentFaults().rewardAfterClose;
    if (watched && !afterClose) Later(listener.OrNull(), rewarded);
    Later(listener.OrNull(), closed);
    if (watched && afterClose) Later(listener.OrNull(), rewarded);
  });
}

}  // namespace platform
