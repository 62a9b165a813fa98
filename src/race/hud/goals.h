#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

// Shows for a moment how many stars an adventure run is for.
class goals_obj : public engine::Component {
 public:
  static void Describe(engine::Schema<goals_obj>& schema);

  int stars = 0;

 private:
  void OnFirstFrame() override;

  engine::Ref<engine::Object> stars_container;
};

// The distance to the flag of the next star.
class goal_remaining_obj : public engine::Component {
 public:
  static inline engine::Ref<goal_remaining_obj> Instance;

  static void Describe(engine::Schema<goal_remaining_obj>& schema);

  engine::Ref<engine::Object> player, finishPoint1Star, finishPoint2Star, finishPoint3Star;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  bool MustHide() const;

  int stars = 0;
  engine::Ref<engine::Text> distance_txt, stars_count_txt;
  engine::Ref<engine::Object> parent;
};
