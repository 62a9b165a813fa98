/*
 * Stateless helpers for objects, colours, positions and texts, apart from random_not_duplicate,
 * whose last result is shared by its callers. The corner functions all rest on ToCorner, which
 * turns a corner number into an offset from the sprite's middle: get_corner adds it and
 * position_from_corner takes it away. Positions are returned, not applied, so the caller moves the
 * object itself. An unknown corner or direction leaves the position as it was.
 */
#include "shell/foundation/helper.h"

#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/crypto.h"
#include "engine/ui/graphic.h"
#include "platform/device.h"

using engine::Vec2;
using engine::Vec3;

namespace {

Vec3 Moved(Vec3 point, Vec2 offset) { return {point.x + offset.x, point.y + offset.y, point.z}; }

// From the middle of the object's sprite to one of its corners.
Vec2 ToCorner(const helper::Go& go, int corner) {
  // In the order of the CORNER_ values, which begin at 1, hence the `corner - 1` below.
  constexpr Vec2 kDirections[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  if (!engine::HasIndex(kDirections, corner - 1)) return {};
  return kDirections[corner - 1] * go->Get<engine::SpriteRenderer>()->WorldBounds().Size() / 2;
}

}  // namespace

// For 1 to 3 the draw is 0, 1, 2 or 3, and the clamp turns 0 into 1.
int helper::random(int min, int max) { return engine::Clamp(engine::Random::Int(min - 1, max + 1), min, max); }

int helper::random_not_duplicate(int min, int max) {
  // With `min` equal to `max` a repeat can't be avoided, and the `min < max` test keeps the loop
  // from running forever.
  int drawn = random(min, max);
  while (drawn == last_random && min < max) drawn = random(min, max);
  return last_random = drawn;
}

helper::Go helper::get_child(const Go& parent, std::string_view child_name) {
  for (const Go& child : parent->Children()) {
    if (child->Name() == child_name) return child;
  }
  return {};
}

helper::Go helper::get_child_contains(const Go& parent, std::string_view child_name) {
  for (const Go& child : parent->Children()) {
    if (engine::Contains(child->Name(), child_name)) return child;
  }
  return {};
}

helper::Go helper::GUI_top(const Go& go) {
  // The copy has to be made while the original still exists. Callers must go on with the returned
  // object, as the one they passed is destroyed.
  const Go copy = engine::Clone(*go, go->Parent());
  copy->SetActive(true);
  go->Destroy();
  return copy;
}

engine::Color helper::color_from_hex(std::string_view hex_color) {
  return engine::Color::Parse(hex_color).value_or(engine::Color{0, 0, 0, 0});
}

// A graphic's alpha fades its outline and shadow too.
void helper::reset_full_alpha(const Go& go) {
  if (const auto graphic = go->Get<engine::Graphic>()) graphic->SetAlpha(1);
}

Vec3 helper::screen_to_world_point_perspective(const Go& target_UI) {
  const engine::Camera& camera = *engine::Camera::Main();
  const float z = camera.Owner().Z() + 10;
  return Moved({0, 0, z}, camera.ScreenToWorld(target_UI->Position(), z));
}

Vec3 helper::get_corner(const Go& go, int corner) {
  // A sprite 4 wide and 2 high at (10, 5) has its top left corner at (8, 6).
  return Moved({0, 0, go->Z()}, go->Position() + ToCorner(go, corner));
}

Vec3 helper::position_from_corner(const Go& go, Vec3 corner_position, int corner) {
  // The result takes its z from `corner_position`, not from the object.
  return Moved(corner_position, -ToCorner(go, corner));
}

Vec3 helper::shift_object(Vec3 position, float distance, int direction) {
  constexpr Vec2 kDirections[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  return engine::HasIndex(kDirections, direction - 1) ? Moved(position, kDirections[direction - 1] * distance)
                                                      : position;
}

std::string helper::format_thousand_space(double num) {
  std::string text = engine::Format("{:.0f}", std::abs(std::round(num)));
  // Works from the right, so "1234567" becomes "1234 567" and then "1 234 567". The sign is left
  // off until the end, or "-123456" would come out as "- 123 456".
  for (int at = engine::Count(text) - 3; at > 0; at -= 3) text.insert(at, " ");
  return std::round(num) < 0 ? "-" + text : text;
}

// A word in capitals throughout is taken for an acronym and left alone.
std::string helper::Capitalize(std::string_view text) {
  std::vector<std::string> words = engine::Split(text, ' ');
  for (std::string& word : words) {
    // An empty word also stops here; substr(1) below would throw for it.
    if (word == engine::ToUpper(word)) continue;
    // Decoded so that a first letter of several bytes is raised whole.
    const std::u32string letters = engine::DecodeUtf8(word);
    word = engine::ToUpper(engine::EncodeUtf8(letters.substr(0, 1))) +
           engine::ToLower(engine::EncodeUtf8(letters.substr(1)));
  }
  return engine::Join(words, " ");
}

std::string helper::encode64(std::string_view text) { return engine::ToBase64(text); }
std::string helper::decode64(std::string_view text) { return engine::FromBase64(text); }

bool helper::is_amazon() {
  const std::string model = engine::ToLower(platform::Device::Model());
  return engine::ToLower(platform::Device::Manufacturer()) == engine::ToLower("Amazon") &&
         (engine::Contains(model, engine::ToLower("AFT")) || engine::Contains(model, engine::ToLower("KF")));
}
