#pragma once

#include "engine/content/assets.h"
#include "engine/render/sprite.h"
#include "store/inapp_item.h"

// Something that the player can hold, whatever kind it is.
class ITradeable {
 public:
  virtual ~ITradeable() = default;

  virtual engine::Ref<engine::Sprite> Sprite() const = 0;
  virtual ::InappItem InappItem() const = 0;
  virtual int Amount() const = 0;
  virtual void SetAmount(int amount) = 0;

  // Grants more, or takes some away, without overflowing.
  void AddAmount(int amount);
};

// An authored item.
class TradeableObject : public engine::Asset, public ITradeable {
 public:
  // The item's asset, drawn at random for an id that names a whole kind, such as GEM. Empty when there is none.
  static engine::Ref<TradeableObject> GetTradeableObject(::InappItem item, bool showErrors = true);

 protected:
  // Every asset of a kind, listed at the first call of each run of the game.
  template <class Kind>
  static const std::vector<engine::Ref<Kind>>& Catalogue(std::string_view folder) {
    static std::vector<engine::Ref<Kind>> all;
    if (all.empty() || !all.front()) all = engine::Assets::LoadAll<Kind>(folder);
    return all;
  }
};
