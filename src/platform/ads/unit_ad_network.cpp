/*
 * Simulates a network that hands out each ad as an object: Load answers with a LoadedAd or an
 * error, and the ad then reports through its own events. Banners are views of their own, built at
 * once and placed by anchor.
 */
#include "platform/ads/unit_ad_network.h"

#include "engine/content/template.h"

namespace platform {
namespace {

const std::string kNoAd = "no ad is available";

}  // namespace

void LoadedAd::Show(std::function<void(double)> rewarded) {
  // An ad can be shown once. A second call fails, and so does any call after one that failToShow
  // stopped, since the flag is set first.
  if (std::exchange(shown, true) || AdStage::CurrentFaults().failToShow) {
    return AdStage::Later(this, [this] { onFailedToShow.Raise("the ad cannot be shown"); });
  }
  // The close handler may destroy this ad, yet the reward can still follow it.
  static const engine::Referent network;
  const auto close = [self = engine::Ref(this)] {
    if (self) self->onClosed.Raise();
  };
  AdStage::Present(
      kind, &network, [rewarded] { rewarded(AdStage::kReward); }, close);
}

BannerView::BannerView(const std::string& unitId, Size size, Position position)
    : canvas(engine::Instantiate("ads/banner")), strip(canvas->Child(0)) {
  canvas->SetName("Banner " + unitId);
  canvas->KeepAcrossScenes();
  if (size == Size::FullWidth) strip->SetSize({canvas->Size().x, strip->Size().y});
  MoveTo(position);
}

BannerView::~BannerView() {
  // The canvas may already have been destroyed by other means.
  if (canvas) canvas->Destroy();
}

void BannerView::Load(const AdRequest&) {
  AdStage::Later(this,
                 [this] { AdStage::CurrentFaults().failToLoad ? onFailedToLoad.Raise(kNoAd) : onLoaded.Raise(); });
}

void BannerView::Show() { strip->SetActive(true); }

void BannerView::MoveTo(Position position) {
  constexpr engine::Vec2 kPlaces[] = {{0.5f, 0}, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {1, 1}};
  // The table is indexed by the value of Position, so its order must match that enum. Anchors and
  // pivot share one point: {1, 0} puts that corner of the strip on the same corner of the canvas.
  const engine::Vec2 place = engine::At(kPlaces, static_cast<int>(position));
  strip->SetAnchors({place, place});
  strip->SetPivot(place);
}

void UnitAdNetwork::Initialize(const engine::Referent* listener, std::function<void()> done) {
  AdStage::Later(listener, std::move(done));
}

void UnitAdNetwork::Load(AdKind kind, const std::string&, const AdRequest&, const engine::Referent* listener,
                         LoadAnswer answer) {
  AdStage::Later(listener, [kind, answer = std::move(answer)] {
    // On success the listener's callback receives ownership of the ad.
    AdStage::CurrentFaults().failToLoad ? answer(nullptr, kNoAd) : answer(std::make_unique<LoadedAd>(kind), "");
  });
}

}  // namespace platform
