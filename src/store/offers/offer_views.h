#pragma once

#include "engine/scene/component.h"
#include "store/sku_descriptor.h"

namespace engine {
class Text;
}

class SpecialOfferCarPoster;
class SpecialOfferPoster;

// What the store's cards and the popup show alike of an offer: its title, price, contents and countdown.
class OfferView : public engine::Component {
 public:
  using Label = engine::Ref<engine::Text>;
  using OptionalText = std::optional<std::string>;

  // One fewer beside a car.
  static constexpr int maxItems = 3;

  static void Describe(engine::Schema<OfferView>& schema);

  const Label& TimeText() const { return timeText; }
  void SetTimeText(Label text) { timeText = std::move(text); }

 protected:
  static constexpr auto kUnknownTime = "--:--:--";

  void Show(const SKUDescriptor& record, const OptionalText& title);
  const std::string& Sku() const { return offer.identifier; }
  bool IsDailyDeal() const;
  // Empty for an offer that the screen does not list.
  std::string ValueIndication() const;

 private:
  void OnFrame() override;
  // Stands in for the countdown of an offer that does not expire.
  virtual std::string EndlessText() const = 0;
  void ShowItems();

  Label titleText, priceText, timeText;
  std::vector<engine::Ref<SpecialOfferPoster>> posters;
  engine::Ref<SpecialOfferCarPoster> carPoster;
  SKUDescriptor offer;
};

// An offer's card in the store.
class StoreOffer : public OfferView {
 public:
  static void Describe(engine::Schema<StoreOffer>& schema);

  // Without a record it keeps what it shows.
  void SetupOffer(const std::optional<SKUDescriptor>& record, const OptionalText& title = {});
  void Buy();
  void Log();

 private:
  std::string EndlessText() const override { return kUnknownTime; }

  Label valueText;
};

// The contents of Home's offer popup.
class SpecialOfferPopup : public OfferView {
 public:
  static void Describe(engine::Schema<SpecialOfferPopup>& schema);

  // Without a record it hides.
  void SetupOffer(const std::optional<SKUDescriptor>& record, const OptionalText& title = {},
                  const OptionalText& additionalInfo = {});
  void OnInfoButtonPressed() { InfoClickedEvent.Raise(); }

  engine::Event<> InfoClickedEvent;

 private:
  std::string EndlessText() const override { return {}; }

  Label infoText, valueText1, valueText2;
  engine::Ref<engine::Object> infoArea;
};
