/*
 * Maps world points at a given depth to pixels and back, and paints what a camera sees. The
 * conversions and `Draw` all rest on `ViewAt`. `Draw` collects the visible drawables, sorts them
 * from back to front, lets them work out what they hide, and then paints them in two passes.
 */
#include "engine/render/camera.h"

#include "engine/content/schema.h"
#include "engine/input/screen.h"
#include "engine/render/drawable.h"
#include "engine/render/painter.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

// The least distance that `ViewAt` works with, so that it never divides by zero there; `Sees`
// leaves out what is nearer.
constexpr float kNearest = 0.01f;

// In the order of enabling and not owned: a camera takes itself out when disabled or destroyed.
std::vector<Camera*> cameras;

}  // namespace

ENGINE_COMPONENT(Camera);

void Camera::Describe(Schema<Camera>& schema) {
  schema.Optional("fieldOfView", &Camera::fieldOfView)
      .Optional("orthographicSize", &Camera::orthographicSize)
      .Optional("background", &Camera::background)
      .Optional("layers", &Camera::layers)
      .Optional("order", &Camera::order)
      .Optional("textureSize", &Camera::textureSize);
}

Camera::~Camera() { std::erase(cameras, this); }

void Camera::OnLoaded() {
  if (textureSize == Vec2{}) return;
  target = std::make_shared<RenderTexture>(RoundToInt(textureSize.x), RoundToInt(textureSize.y));
}

void Camera::OnEnable() { cameras.push_back(this); }
void Camera::OnDisable() { std::erase(cameras, this); }

Ref<Camera> Camera::Main() {
  for (Camera* camera : cameras) {
    if (camera->Owner().Tag() == "MainCamera") return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::InDrawingOrder() {
  std::vector<Camera*> sorted = cameras;
  std::erase_if(sorted, [](const Camera* camera) { return !camera->IsRunning(); });
  // False sorts first, so cameras with a target lead. Ties keep the order of enabling.
  std::ranges::stable_sort(sorted, {}, [](const Camera* camera) { return std::pair(!camera->target, camera->order); });
  return sorted;
}

Vec2 Camera::TargetSize() const { return target ? target->Size() : Screen::Size(); }

bool Camera::Sees(float z) const { return orthographicSize > 0 || z - Owner().Z() >= kNearest; }

View Camera::ViewAt(float z) const {
  const float distance = std::max(z - Owner().Z(), kNearest);
  // At a distance of 10, 90 degrees show 10 units above the centre; on a target 600 pixels high
  // that makes 30 pixels a unit.
  const float halfHeight = orthographicSize > 0 ? orthographicSize : distance * std::tan(Radians(fieldOfView / 2));
  const Vec2 size = TargetSize();
  const float scale = size.y / 2 / halfHeight;
  const Affine& place = Owner().WorldTransform();
  const Affine centred = Affine::From(size / 2, -place.xAxis.Angle(), {scale, scale});
  // Right to left: the world is moved so that the camera is at the origin, then turned against its
  // angle, scaled and centred. The object's own scale plays no part.
  return {centred * Affine{.origin = -place.origin}, size};
}

Vec2 Camera::WorldToScreen(Vec2 point, float z) const { return ViewAt(z).toPixels.Point(point); }
Vec2 Camera::ScreenToWorld(Vec2 point, float z) const { return ViewAt(z).toPixels.Inverse().Point(point); }
// The box around what is seen, which is larger than that when the camera is turned.
Rect Camera::VisibleRect(float z) const { return ViewAt(z).toPixels.Inverse().Bounds({{}, TargetSize()}); }

Vec2 Camera::WorldToViewport(Vec2 point, float z) const {
  const Vec2 pixel = WorldToScreen(point, z);
  return {pixel.x / TargetSize().x, pixel.y / TargetSize().y};
}

void Camera::Draw(Painter& painter) const {
  struct Seen {
    Drawable* drawable;
    float z;
    View view;
  };
  std::vector<Seen> seen;
  const View ground = ViewAt(0);
  const bool seesGround = Sees(0);
  for (Drawable* drawable : Drawable::Enabled()) {
    const Object& object = drawable->Owner();
    if (!layers.Has(object.Layer())) continue;
    const float z = object.Z();
    if (z == 0 ? !seesGround : !Sees(z)) continue;
    const View& view = z == 0 ? ground : ViewAt(z);
    if (drawable->IsInView(view) && drawable->IsRunning()) seen.push_back({drawable, z, view});
  }
  // Within an order the farthest come first. The sort is not stable, so `age` settles ties.
  std::ranges::sort(seen, {},
                    [](const Seen& one) { return std::tuple(one.drawable->order, -one.z, one.drawable->age); });

  Skyline skyline(ground.size.x);
  // From the nearest back, since each needs to know what those in front of it hide.
  for (auto one = seen.rbegin(); one != seen.rend(); ++one) one->drawable->Cover(one->view, skyline);
  for (const Seen& one : seen) Guarded([&] { one.drawable->DrawFirst(painter, one.view); });
  for (const Seen& one : seen) Guarded([&] { one.drawable->Draw(painter, one.view); });
}

}  // namespace engine
