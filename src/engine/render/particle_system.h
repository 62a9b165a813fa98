#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

// Emits, moves and draws particles. Play, Stop, Clear and IsAlive take in the systems of the object's descendants.
class ParticleSystem : public Drawable {
 public:
  static void Describe(Schema<ParticleSystem>& schema);

  // Starts a system that is not emitting over again; its living particles go on.
  void Play();
  // Ends the emission; the living particles finish.
  void Stop();
  void Clear();
  // Emits `count` particles of this system at once.
  void Emit(int count);

  // Emitting.
  bool IsPlaying() const { return playing; }
  // Emitting, or some particle still lives.
  bool IsAlive() const;
  int ParticleCount() const { return Count(particles); }
  void SetRate(float perSecond) { rate = perSecond; }
  const std::vector<Ref<Sprite>>& Sprites() const { return sprites; }
  // Draws with `to` wherever it drew with `from`, the living particles too.
  void ReplaceSprite(const Sprite& from, const Ref<Sprite>& to);

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    Color color;
    const Sprite* sprite = nullptr;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnAfterFrame() override;
  bool IsInView(const View&) const override { return !particles.empty(); }
  bool DrawsNothing() const override { return particles.empty(); }
  void Draw(Painter& painter, const View& view) override;

  void Start();
  void EmitFor(float seconds);
  Particle& Spawn();
  void Move(Particle& particle, float seconds) const;
  float Roll(Vec2 range) { return random.Float(range.x, range.y); }

  // A Vec2 that is not a place or a direction is the range that each particle draws its own value from.
  std::vector<Ref<Sprite>> sprites;  // each particle takes one; none makes plain squares
  std::vector<Color> colors;         // likewise
  bool playOnEnable = true;
  bool loop = true;
  float duration = 1;
  float delay = 0;
  float rate = 0;            // per second
  std::vector<Vec2> bursts;  // time within the duration, count
  int limit = 500;
  Vec2 box;     // particles start anywhere within this box around the object,
  Vec2 radius;  // and this far along their direction
  float direction = 90;
  float spread = 360;  // the whole fan, in degrees
  Vec2 lifetime{1, 1};
  Vec2 speed;
  Vec2 size{1, 1};  // width in units
  Vec2 rotation;
  Vec2 spin;
  bool faceMotion = false;
  Vec2 gravity;
  float drag = 0;
  // Evenly spaced keys from birth to death.
  std::vector<float> sizeOverLife;
  std::vector<float> alphaOverLife;
  std::vector<Color> colorOverLife;
  bool worldSpace = true;  // false: living particles move with the object
  bool unscaled = false;   // runs on real time
  bool additive = false;

  std::vector<Particle> particles;
  RandomStream random{++lastSeed};
  bool playing = false;
  float time = 0;
  float owed = 0;
  Vec2 lastPosition;
  static inline uint64_t lastSeed = 0;
};

}  // namespace engine
