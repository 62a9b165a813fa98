#include "race/ghost/name_tag.h"

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/render/camera.h"
#include "engine/ui/group.h"
#include "engine/ui/text.h"

using engine::Clamp;
using engine::Vec2;

ENGINE_COMPONENT(NameTag);
ENGINE_COMPONENT(NameTagManager);

void NameTag::Describe(engine::Schema<NameTag>& schema) {
  schema.Field("nameText", &NameTag::nameText).Field("canvas", &NameTag::canvas).Optional("Offset", &NameTag::Offset);
}

void NameTag::ChangeName(std::string name) { nameText->SetText(std::move(name)); }
void NameTag::ChangeColor(engine::Color color) { nameText->SetColor(color); }

void NameTag::Follow(const engine::Camera& camera, const engine::Object& area, int lane) {
  constexpr float minOpacityDistance = 6, maxOpacityDistance = 16;
  constexpr float kLaneEntry = 400, kLaneGap = 12;
  if (!target) return;
  const Vec2 wanted =
      area.WorldTransform().Inverse().Point(camera.WorldToScreen(target->Position(), target->Z())) + Offset;
  const engine::Rect room = area.LocalRect();
  const Vec2 inside{Clamp(wanted.x, room.min.x, room.max.x), Clamp(wanted.y, room.min.y, room.max.y)};
  // Tags that wait at a side would cover each other, so each slides into a lane of its own.
  const Vec2 waiting{inside.x, room.max.y - static_cast<float>(lane) * (Owner().Size().y + kLaneGap)};
  Owner().SetLocalPosition(Lerp(inside, waiting, engine::Clamp01(std::abs(wanted.x - inside.x) / kLaneEntry)));
  if (!fade || !FadeReference) return;
  const float distance = Distance(target->Position(), FadeReference->Position());
  canvas->SetAlpha(engine::InverseLerp(minOpacityDistance, maxOpacityDistance, distance));
}

void NameTagManager::Describe(engine::Schema<NameTagManager>& schema) {
  schema.Field("tagTemplate", &NameTagManager::tagTemplate);
}

engine::Ref<NameTag> NameTagManager::CreateNameTag(engine::Ref<engine::Object> target, std::string name, bool fade,
                                                   std::optional<engine::Color> color) {
  const auto tag = tagTemplate->Instantiate(&Owner())->Get<NameTag>();
  tag->ChangeTarget(std::move(target));
  tag->ChangeName(std::move(name));
  tag->ChangeFade(fade);
  if (color) tag->ChangeColor(*color);
  return tags.emplace_back(tag);
}

void NameTagManager::OnAfterFrame() {
  int lane = 0;
  for (const auto& tag : tags) {
    if (tag) tag->Follow(*engine::Camera::Main(), Owner(), lane++);
  }
}
