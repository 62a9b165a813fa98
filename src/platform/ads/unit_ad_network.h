#pragma once

#include <memory>

#include "engine/core/event.h"
#include "platform/ads/ad_stage.h"

namespace engine {
class Object;
}

// An ad network that is addressed by unit ids, and hands out an object for each loaded ad. Simulated.
namespace platform {

struct AdRequest {
  std::string keyword;
};

// Good for one showing. Letting go of it destroys it.
class LoadedAd : public engine::Referent {
 public:
  explicit LoadedAd(AdKind kind) : kind(kind) {}

  bool CanShow() const { return !shown; }
  void Show(std::function<void(double amount)> rewarded = {});

  engine::Event<> onClosed;
  engine::Event<const std::string&> onFailedToShow;

 private:
  AdKind kind;
  bool shown = false;
};

class BannerView : public engine::Referent {
 public:
  enum class Size { Standard, FullWidth };
  enum class Position { Bottom, BottomLeft, BottomRight, Center, Top, TopLeft, TopRight };

  BannerView(const std::string& unitId, Size size, Position position);
  BannerView(const BannerView&) = delete;
  ~BannerView() override;

  void Load(const AdRequest& request);
  void Show();
  void MoveTo(Position position);

  engine::Event<> onLoaded;
  engine::Event<const std::string&> onFailedToLoad;

 private:
  engine::Ref<engine::Object> canvas;
  engine::Ref<engine::Object> strip;
};

// Answers come on the main thread, and never to a listener that is gone.
class UnitAdNetwork {
 public:
  // No ad comes with the reason.
  using LoadAnswer = std::function<void(std::unique_ptr<LoadedAd> ad, const std::string& error)>;

  static void Initialize(const engine::Referent* listener, std::function<void()> done);
  static void Load(AdKind kind, const std::string& unitId, const AdRequest& request, const engine::Referent* listener,
                   LoadAnswer answer);
};

}  // namespace platform
