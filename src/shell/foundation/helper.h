#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/object.h"

// Small functions that the screens and effects share.
class helper {
 public:
  using Go = engine::Ref<engine::Object>;
  using Vec3 = engine::Vec3;

  enum { CORNER_TOP_LEFT = 1, CORNER_TOP_RIGHT, CORNER_BOTTOM_LEFT, CORNER_BOTTOM_RIGHT };
  enum { SHIFT_LEFT = 1, SHIFT_RIGHT, SHIFT_TOP, SHIFT_BOTTOM };
  enum class PUZZLE_POSITION {
    LEFT_TOP_4,
    RIGHT_TOP_4,
    LEFT_BOTTOM_4,
    RIGHT_BOTTOM_4,
    TOP_3,
    BOTTOM_3,
    CENTER_3_VERTICAL,
    LEFT_3,
    RIGHT_3,
    CENTER_3_HORIZONTAL,
    NONE,
  };

  static inline int last_random = 0;
  static inline int amount_pixed_border = 0;

  // From `min` to `max` inclusive, with `min` twice as likely as the others.
  static int random(int min, int max);
  // Differs from the last result that any caller got, where the range allows.
  static int random_not_duplicate(int min, int max);

  // Among the direct children.
  static Go get_child(const Go& parent, std::string_view child_name);
  static Go get_child_contains(const Go& parent, std::string_view child_name);
  static Go GUI() { return engine::Object::Find("Canvas"); }
  // Replaces the object by a copy in front of its siblings.
  static Go GUI_top(const Go& go);

  // Clear for a text that is no colour.
  static engine::Color color_from_hex(std::string_view hex_color);
  static engine::Color clone_color(engine::Color source) { return source; }
  static engine::Color clone_color_full_alpha(engine::Color source) { return source.WithAlpha(1); }
  static void reset_full_alpha(const Go& go);

  static Vec3 set_vector3_x(Vec3 vector, float x) { return {x, vector.y, vector.z}; }
  static Vec3 set_vector3_y(Vec3 vector, float y) { return {vector.x, y, vector.z}; }
  static Vec3 set_vector3_z(Vec3 vector, float z) { return {vector.x, vector.y, z}; }
  static Vec3 screen_to_world_point_perspective(const Go& target_UI);

  // The corners of the object's sprite.
  static Vec3 get_corner(const Go& go, int corner);
  static Vec3 get_corner_top_left(const Go& go) { return get_corner(go, CORNER_TOP_LEFT); }
  static Vec3 get_corner_top_right(const Go& go) { return get_corner(go, CORNER_TOP_RIGHT); }
  static Vec3 get_corner_bottom_left(const Go& go) { return get_corner(go, CORNER_BOTTOM_LEFT); }
  static Vec3 get_corner_bottom_right(const Go& go) { return get_corner(go, CORNER_BOTTOM_RIGHT); }

  // The centre that puts that corner of the object's sprite on `corner_position`.
  static Vec3 position_from_corner(const Go& go, Vec3 corner_position, int corner);
  static Vec3 position_from_corner_top_left(const Go& go, Vec3 at) {
    return position_from_corner(go, at, CORNER_TOP_LEFT);
  }
  static Vec3 position_from_corner_top_right(const Go& go, Vec3 at) {
    return position_from_corner(go, at, CORNER_TOP_RIGHT);
  }
  static Vec3 position_from_corner_bottom_left(const Go& go, Vec3 at) {
    return position_from_corner(go, at, CORNER_BOTTOM_LEFT);
  }
  static Vec3 position_from_corner_bottom_right(const Go& go, Vec3 at) {
    return position_from_corner(go, at, CORNER_BOTTOM_RIGHT);
  }

  static Vec3 shift_object(Vec3 position, float distance, int direction);
  static Vec3 shift_position_left(Vec3 from, float distance) { return shift_object(from, distance, SHIFT_LEFT); }
  static Vec3 shift_position_right(Vec3 from, float distance) { return shift_object(from, distance, SHIFT_RIGHT); }
  static Vec3 shift_position_top(Vec3 from, float distance) { return shift_object(from, distance, SHIFT_TOP); }
  static Vec3 shift_position_bottom(Vec3 from, float distance) { return shift_object(from, distance, SHIFT_BOTTOM); }

  static float round_1_decimal(float f) { return engine::Round(f * 10) / 10; }
  static std::string format_short_money(int num) { return std::to_string(num); }
  // "1 200 000"
  static std::string format_thousand_space(double num);
  static std::string Capitalize(std::string_view text);
  static std::string encode64(std::string_view text);
  static std::string decode64(std::string_view text);

  // The game behaves as its Android app does, on any system.
  static bool is_editor() { return false; }
  static bool is_ios() { return false; }
  static bool is_android() { return true; }
  static bool is_amazon();
  static void LOG_EDITOR(std::string_view) {}
};
