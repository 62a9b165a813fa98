#pragma once

#include "engine/scene/component.h"
#include "shell/persistence/generic_save_data.h"

namespace engine {
class Template;
class Text;
}  // namespace engine

// Shows a poster for each item of a reward. It grants nothing itself. Its template is rewards/reward_popup.
class GenericRewardPopup : public engine::Component {
 public:
  using Reward = std::vector<std::pair<InappItem, int>>;

  static constexpr auto defaultTitle = "REWARD EARNED";

  static void Describe(engine::Schema<GenericRewardPopup>& schema);

  void Open(const Reward& reward, std::string title, std::function<void()> onClosed = {});
  void Open(const GenericSaveData::WeeklyChallengeRewardData& reward, std::function<void()> onClosed = {});
  void Close();

 private:
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Object> layout;
  engine::Ref<engine::Template> itemPosterTemplate, carPosterTemplate;

  std::function<void()> onClosed;
};
