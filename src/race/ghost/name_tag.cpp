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

bool NameTag::IsShown() const { return target && canvas->Alpha() > 0; }

void NameTag::Rise(const std::vector<engine::Rect>& below, const engine::Rect& room) {
  constexpr float kGap = 6;
  const engine::Rect rect = Owner().LocalRect().Moved(Owner().LocalPosition());
  // The nearest place that way that covers none of them: each move passes at least one, so there are at most as many.
  const auto clear = [&](float way) {
    float shift = 0;
    for (size_t moves = 0; moves <= below.size(); ++moves) {
      const engine::Rect moved = rect.Moved({0, shift});
      // Touching is not covering, or a tag just above one would be moved again.
      const auto covered = std::ranges::find_if(below, [&](const engine::Rect& other) {
        return moved.min.x < other.max.x + kGap && moved.max.x + kGap > other.min.x &&
               moved.min.y < other.max.y + kGap && moved.max.y + kGap > other.min.y;
      });
      if (covered == below.end()) break;
      shift = way > 0 ? covered->max.y + kGap - rect.min.y : covered->min.y - kGap - rect.max.y;
    }
    return shift;
  };
  // Up, unless that leaves the room.
  float wanted = clear(1);
  if (rect.min.y + wanted > room.max.y) wanted = clear(-1);
  Owner().SetLocalPosition(Owner().LocalPosition() + Vec2{0, wanted});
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

// Cars that drive close together would have their tags on top of each other, so later tags stack on earlier ones.
void NameTagManager::OnAfterFrame() {
  int lane = 0;
  std::vector<engine::Rect> placed;
  for (const auto& tag : tags) {
    if (!tag) continue;
    tag->Follow(*engine::Camera::Main(), Owner(), lane++);
    if (!tag->IsShown()) continue;
    tag->Rise(placed, Owner().LocalRect());
    placed.push_back(tag->Owner().LocalRect().Moved(tag->Owner().LocalPosition()));
  }
}
