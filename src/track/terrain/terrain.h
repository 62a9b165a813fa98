#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "track/terrain/course.h"

namespace engine {
class MeshRenderer;
}

// A level's ground: its collider and meshes, all made from the map's course. It lies at the world's origin.
class Terrain : public engine::Component {
 public:
  static void Describe(engine::Schema<Terrain>& schema);

  // Lays the renderer's repeating picture along a line, with the picture's pivot on it.
  static void LayStrip(engine::MeshRenderer& renderer, std::span<const engine::Vec2> line);

  const Course& GetCourse() const { return course; }

 private:
  // A darker layer of the ground, which follows the hills loosely.
  struct Stratum {
    static void Describe(engine::Schema<Stratum>& schema);

    float depth = 0;
    engine::Color tint;
  };

  void OnLoaded() override;
  void OnCreate() override;

  void SetCourse(const std::vector<CoursePiece>& pieces) { course = Course(pieces); }
  std::vector<engine::Vec2> StratumLine(float depth) const;

  Course course;
  engine::Ref<engine::MeshRenderer> fill;
  engine::Ref<engine::MeshRenderer> surface;
  // Traces the first stratum.
  engine::Ref<engine::MeshRenderer> seam;
  std::vector<Stratum> strata;
  // Each is authored with its height above the ground.
  std::vector<engine::Ref<engine::Object>> standing;
};
