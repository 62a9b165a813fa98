/*
 * Holds a list of tips, loaded as an asset from "Data/Tips", to which blank entries can be added.
 */
#pragma once

#include "engine/content/assets.h"

// Advice for a player whose run went wrong.
class TipData : public engine::Asset {
 public:
  static void Describe(engine::Schema<TipData>& schema);
  static engine::Ref<TipData> Instance() { return engine::Assets::Load<TipData>("Data/Tips"); }

  const std::vector<std::string>& Tips() const { return tips; }
  const std::string& GetRandomTip() const;
  // The blank entry can be drawn by GetRandomTip like the others.
  void AddEmpty() { tips.emplace_back(); }

 private:
  std::vector<std::string> tips;
};
