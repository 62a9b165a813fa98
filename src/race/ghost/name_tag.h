#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Group;
class Template;
class Text;
}  // namespace engine

// A name that follows a car across the screen, and waits at the edge while the car is out of sight.
class NameTag : public engine::Component {
 public:
  // A fading tag vanishes near this object.
  static inline engine::Ref<engine::Object> FadeReference;

  static void Describe(engine::Schema<NameTag>& schema);

  void ChangeName(std::string name);
  void ChangeTarget(engine::Ref<engine::Object> value) { target = std::move(value); }
  void ChangeColor(engine::Color color);
  void ChangeFade(bool value) { fade = value; }

 private:
  friend class NameTagManager;

  void Follow(const engine::Camera& camera, const engine::Object& area, int lane);
  // Where it would cover `below`, it rises above it, or sinks under it at the top of `room`.
  void Rise(const std::vector<engine::Rect>& below, const engine::Rect& room);
  bool IsShown() const;

  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Group> canvas;
  engine::Vec2 Offset{10, 100};
  engine::Ref<engine::Object> target;
  bool fade = false;
};

// Makes a level's name tags and keeps them inside its own rectangle.
class NameTagManager : public engine::Component {
 public:
  static inline engine::Ref<NameTagManager> Instance;

  static void Describe(engine::Schema<NameTagManager>& schema);

  engine::Ref<NameTag> CreateNameTag(engine::Ref<engine::Object> target, std::string name, bool fade,
                                     std::optional<engine::Color> color = {});

 private:
  void OnCreate() override { Instance = this; }
  // After the camera has moved, or the tags would trail by a frame.
  void OnAfterFrame() override;

  engine::Ref<engine::Template> tagTemplate;
  std::vector<engine::Ref<NameTag>> tags;
};
