#pragma once

#include <memory>
#include <vector>

#include "engine/content/layers.h"
#include "engine/core/color.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace engine {

class Painter;
class RenderTexture;

// Looks along +z from its object, so that a more negative z shows more of the plane z = 0.
// Screen points are pixels of its target and viewport points run from 0 to 1, both from the bottom left.
class Camera : public Component {
 public:
  static void Describe(Schema<Camera>& schema);
  ~Camera() override;

  // The first enabled camera tagged "MainCamera", if any.
  static Ref<Camera> Main();
  // Those with a render texture first, then by order.
  static std::vector<Camera*> InDrawingOrder();

  Vec2 WorldToScreen(Vec2 point, float z = 0) const;
  Vec2 ScreenToWorld(Vec2 point, float z = 0) const;
  Vec2 WorldToViewport(Vec2 point, float z = 0) const;
  Vec2 ViewportToWorld(Vec2 point, float z = 0) const { return ScreenToWorld(point * TargetSize(), z); }
  Rect VisibleRect(float z = 0) const;

  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float halfHeight) { orthographicSize = halfHeight; }
  void SetBackground(Color value) { background = value; }
  void SetLayers(LayerMask mask) { layers = mask; }

  // Null is the screen.
  const std::shared_ptr<RenderTexture>& Target() const { return target; }
  void SetTarget(std::shared_ptr<RenderTexture> texture) { target = std::move(texture); }
  Vec2 TargetSize() const;

  // What to clear its target to before drawing.
  Color Background() const { return target ? background : background.WithAlpha(1); }
  void Draw(Painter& painter) const;

 private:
  void OnLoaded() override;
  void OnEnable() override;
  void OnDisable() override;

  bool Sees(float z) const;
  View ViewAt(float z) const;

  float fieldOfView = 25;      // upright, in degrees
  float orthographicSize = 0;  // above 0: half the height shown, at every depth
  Color background{0, 0, 0, 0};
  LayerMask layers = LayerMask::All();
  int order = 0;
  Vec2 textureSize;  // of the render texture that it is authored with
  std::shared_ptr<RenderTexture> target;
};

}  // namespace engine
