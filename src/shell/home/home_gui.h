#pragma once

#include "economy/wallet/money_handler.h"
#include "engine/scene/component.h"

// The root of Home's interface. It sees to it that the first map and the first car are owned.
class home_GUI : public engine::Component {
 public:
  static inline engine::Ref<home_GUI> Instance;

  engine::Ref<engine::Object> child() const { return Owner().Child(0); }
  // Redraws the garage's prices and the map list.
  void refresh();
  void show_popup_gift();
  void AwardDailyBonus(int amount, std::string_view dayText, int day, MoneyHandler::MoneyType type);

 private:
  void OnCreate() override;
  void OnFirstFrame() override { refresh(); }
};

// Lets only one of its objects live.
class GUI_manager : public engine::Component {
 public:
  static inline engine::Ref<GUI_manager> Instance;

 private:
  void OnCreate() override;
};
