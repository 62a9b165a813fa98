/*
 * Runs one particle system from frame to frame and draws it. Start resets the clock, after which
 * each OnAfterFrame moves the living particles, has EmitFor add the new ones while the system
 * plays, and drops those past their lifetime. Emit and EmitFor both create particles through
 * Spawn, and both hold to `limit` themselves. Draw changes no particle: it works out size, colour
 * and angle from each one's age and velocity.
 */
#include "engine/render/particle_system.h"

#include "engine/content/schema.h"
#include "engine/core/time.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// A longer move in one frame is a jump, which leaves no trail.
constexpr float kLongestTrail = 5;

template <class T>
T Sample(const std::vector<T>& keys, float share, T fallback) {
  if (keys.empty()) return fallback;
  const float place = Clamp01(share) * static_cast<float>(keys.size() - 1);
  const int index = TruncateToInt(place);
  // Three keys at a share of 0.75 give place 1.5, halfway between the second and the third. At a
  // share of 1 the index is already the last key, so the next one is held to it too.
  return Lerp(keys[index], keys[std::min(index + 1, Count(keys) - 1)], place - static_cast<float>(index));
}

}  // namespace

ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Schema<ParticleSystem>& schema) {
  using Self = ParticleSystem;
  schema.Optional("sprites", &Self::sprites)
      .Optional("colors", &Self::colors)
      .Optional("playOnEnable", &Self::playOnEnable)
      .Optional("loop", &Self::loop)
      .Optional("duration", &Self::duration)
      .Optional("delay", &Self::delay)
      .Optional("rate", &Self::rate)
      .Optional("bursts", &Self::bursts)
      .Optional("limit", &Self::limit)
      .Optional("box", &Self::box)
      .Optional("radius", &Self::radius)
      .Optional("direction", &Self::direction)
      .Optional("spread", &Self::spread)
      .Optional("lifetime", &Self::lifetime)
      .Optional("speed", &Self::speed)
      .Optional("size", &Self::size)
      .Optional("rotation", &Self::rotation)
      .Optional("spin", &Self::spin)
      .Optional("faceMotion", &Self::faceMotion)
      .Optional("gravity", &Self::gravity)
      .Optional("drag", &Self::drag)
      .Optional("sizeOverLife", &Self::sizeOverLife)
      .Optional("alphaOverLife", &Self::alphaOverLife)
      .Optional("colorOverLife", &Self::colorOverLife)
      .Optional("worldSpace", &Self::worldSpace)
      .Optional("unscaled", &Self::unscaled)
      .Optional("additive", &Self::additive)
      .Action("Play", &Self::Play)
      .Action("Stop", &Self::Stop)
      .Inherit<Drawable>();
}

// Particles keep plain pointers to their sprites, so changing the list alone would leave the
// living ones drawing `from`. With an empty `to` they turn into plain squares.
void ParticleSystem::ReplaceSprite(const Sprite& from, const Ref<Sprite>& to) {
  for (Ref<Sprite>& sprite : sprites) {
    if (sprite == &from) sprite = to;
  }
  for (Particle& particle : particles) {
    if (particle.sprite == &from) particle.sprite = to.OrNull();
  }
}

void ParticleSystem::Play() {
  for (const auto& system : Owner().GetAllInTree<ParticleSystem>()) system->Start();
}

void ParticleSystem::Stop() {
  for (const auto& system : Owner().GetAllInTree<ParticleSystem>()) system->playing = false;
}

void ParticleSystem::Clear() {
  for (const auto& system : Owner().GetAllInTree<ParticleSystem>()) system->particles.clear();
}

bool ParticleSystem::IsAlive() const {
  return std::ranges::any_of(Owner().GetAllInTree<ParticleSystem>(),
                             [](const auto& system) { return system->playing || !system->particles.empty(); });
}

void ParticleSystem::Emit(int count) {
  for (; count > 0 && Count(particles) < limit; --count) Spawn();
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
  Drawable::OnDisable();
  playing = false;
  particles.clear();
}

void ParticleSystem::Start() {
  if (std::exchange(playing, true)) return;
  // A negative time is the delay still to run: neither bursts at 0 or later nor the rate emit
  // before it reaches 0.
  time = -delay;
  owed = 0;
  // Otherwise the way the object went while stopped would count as its move in the first frame.
  lastPosition = Owner().WorldTransform().origin;
}

void ParticleSystem::OnAfterFrame() {
  const float seconds = unscaled ? Time::RealDelta() : Time::Delta();
  // Moved before the emission, since EmitFor gives new particles their own part of the frame.
  for (Particle& particle : particles) Move(particle, seconds);
  if (playing) EmitFor(seconds);
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitFor(float seconds) {
  const float from = std::exchange(time, time + seconds);
  const bool wraps = loop && duration > 0 && time >= duration;
  for (const auto& [at, count] : bursts) {
    // The start counts and the end does not, so a burst between two frames fires in one of them.
    // When a loop of 1 second goes from 0.95 to 1.05, bursts before 0.05 belong to its next round
    // and fire as well.
    if ((at >= from && at < time) || (wraps && at < time - duration)) Emit(RoundToInt(count));
  }

  const Vec2 position = Owner().WorldTransform().origin;
  const Vec2 moved = position - std::exchange(lastPosition, position);
  // Only time after the delay, and within the duration unless looping, earns particles. The
  // fraction is carried over: 1.5 owed emits one and leaves 0.5 for the next frame.
  owed += rate * std::max(0.0f, (loop ? time : std::min(time, duration)) - std::max(from, 0.0f));
  const int count = TruncateToInt(owed);
  owed -= static_cast<float>(count);
  // Each was born at its own moment of the frame, so that a fast emitter leaves a trail and not clumps.
  for (int i = 0; i < count && Count(particles) < limit; ++i) {
    // Of four particles, the last was born 0.75 of a frame ago: it is set back by that share of
    // the object's move, then moved on for as long.
    const float earlier = static_cast<float>(i) / static_cast<float>(count);
    Particle& particle = Spawn();
    if (worldSpace && moved.Length() < kLongestTrail) particle.position -= moved * earlier;
    Move(particle, seconds * earlier);
  }

  // Wrapped only now, as the sums above need the time that runs on past the duration.
  if (wraps) time = Wrap(time, duration);
  if (!loop && time > duration) playing = false;
}

// Does not check `limit`, which is up to the caller. The reference holds only until `particles`
// next changes.
ParticleSystem::Particle& ParticleSystem::Spawn() {
  // World particles take the object's place, turn and scale at birth; the others stay in its own
  // space and get them in Draw.
  const Affine space = worldSpace ? Owner().WorldTransform() : Affine{};
  const Vec2 heading = Vec2{1, 0}.Rotated(direction + spread * random.Float(-0.5f, 0.5f));
  const Vec2 start = box * Vec2{random.Float(-0.5f, 0.5f), random.Float(-0.5f, 0.5f)} + heading * Roll(radius);
  return particles.emplace_back(Particle{
      .position = space.Point(start),
      .velocity = space.Direction(heading) * Roll(speed),
      .lifetime = Roll(lifetime),
      .size = Roll(size) * space.xAxis.Length(),
      .rotation = Roll(rotation),
      .spin = Roll(spin),
      .color = colors.empty() ? Color{} : colors[random.Int(0, Count(colors))],
      .sprite = sprites.empty() ? nullptr : sprites[random.Int(0, Count(sprites))].OrNull(),
  });
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
  particle.age += seconds;
  // Dividing keeps a strong drag or a long frame from turning the motion round: drag 10 over 0.5
  // seconds leaves a sixth of the velocity.
  particle.velocity = (particle.velocity + gravity * seconds) / (1 + drag * seconds);
  particle.position += particle.velocity * seconds;
  particle.rotation += particle.spin * seconds;
}

void ParticleSystem::Draw(Painter& painter, const View& view) {
  const Affine space = worldSpace ? view.toPixels : ToPixels(view);
  const Blend blend = additive ? Blend::Additive : Blend::Alpha;
  for (const Particle& particle : particles) {
    const float life = InverseLerp(0, particle.lifetime, particle.age);
    const float width = particle.size * Sample(sizeOverLife, life, 1.0f);
    const float angle = particle.rotation + (faceMotion ? particle.velocity.Angle() : 0);
    const Affine transform = space * Affine::From(particle.position, angle, {width, width});
    Color tint = color * particle.color * Sample(colorOverLife, life, Color{});
    tint.a *= Sample(alphaOverLife, life, 1.0f);
    if (particle.sprite) {
      const Rect bounds = particle.sprite->Bounds();
      // Both axes are divided by the width, so the picture is one unit wide and keeps its
      // proportions: bounds of 2 by 1 become 1 by 0.5.
      painter.Picture(*particle.sprite, transform, {bounds.min / bounds.Size().x, bounds.max / bounds.Size().x}, tint,
                      blend);
    } else {
      painter.Quad(nullptr, {}, transform, {{-0.5f, -0.5f}, {0.5f, 0.5f}}, tint, blend);
    }
  }
}

}  // namespace engine
