// ParticleBurst: a one-shot puff of particles — a hit splash, a wand sparkle. Play() throws
// `count` particles at once from the object's position in directions spread evenly over a
// sphere; they then fly in world space (moving the emitter later does not drag them), fall
// with `gravity`, fade to transparent and all vanish when `lifetime` is over.
//
// The render system steps the particles once a frame on game time (Time::time(), so a
// timeScale of 0 freezes them). The burst is a pure function of its seed, its fields, where
// it was played and the game time since: a renderer, a test and a replay see the same
// particles. Sizes and speeds are world units, not affected by the transform's scale.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Particle {
  Vector3 position{0, 0, 0};  // world units
  Vector3 velocity{0, 0, 0};  // world units per second
  float size = 0;             // diameter, world units
  Color color;                // the burst's colour, alpha fading to 0 over the lifetime
  float age = 0;              // game seconds since Play
};

class ParticleBurst : public Behaviour {
 public:
  std::string_view TypeName() const override { return "ParticleBurst"; }

  int count = 20;  // particles per Play, 0..kMaxCount
  Color color = Color::White();
  float startSpeed = 3;       // world units per second; each particle gets 50..100 % of it
  float lifetime = 1;         // game seconds
  float startSize = 0.2f;     // world units
  float gravity = 0;          // downward pull, world units per second squared
  bool playOnEnable = false;  // Play each time the burst is switched on
  // A fixed seed makes every Play throw the same particles; 0 takes a new seed from
  // engine::Random on each Play (repeatable under --seed).
  std::uint32_t randomSeed = 0;

  static constexpr int kMaxCount = 1000;

  template <class S>
  static void Fields(S& f) {
    f("count", &ParticleBurst::count)("color", &ParticleBurst::color)(
        "startSpeed", &ParticleBurst::startSpeed)("lifetime", &ParticleBurst::lifetime)(
        "startSize", &ParticleBurst::startSize)("gravity", &ParticleBurst::gravity)(
        "playOnEnable", &ParticleBurst::playOnEnable)("randomSeed", &ParticleBurst::randomSeed);
  }

  // Throws a new burst from where the object is now, replacing any live particles. Ignored
  // (logged once) while the burst is switched off.
  void Play();
  // Removes every live particle at once.
  void Stop();
  // True from Play until the lifetime is over or Stop.
  bool isPlaying() const { return !particles_.empty(); }
  // The live particles as of the last render step (or Play); valid until the next one.
  const std::vector<Particle>& particles() const { return particles_; }
  // The seed the last Play used.
  std::uint64_t seed() const { return seed_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // Brings the particles to game time `now` (seconds).
  void Simulate(double now);

  std::vector<Vector3> startVelocities_;
  std::vector<Particle> particles_;
  Vector3 origin_{0, 0, 0};
  double playTime_ = 0;
  std::uint64_t seed_ = 0;
  bool warnedOff_ = false;
  bool warnedCount_ = false;
};

}  // namespace engine
