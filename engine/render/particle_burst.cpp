#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

float Finite(float v, float otherwise) {
  return std::isfinite(v) ? v : otherwise;
}

}  // namespace

void ParticleBurst::Play() {
  if (!isActiveAndEnabled()) {
    if (!warnedOff_) {
      warnedOff_ = true;
      Log::Warning("Play on the switched-off particle burst of '{}' is ignored", gameObject().name);
    }
    return;
  }
  seed_ = randomSeed != 0 ? randomSeed : Random::NextBits();
  origin_ = transform().position();
  playTime_ = Time::time();

  const int n = std::clamp(count, 0, kMaxCount);
  if (n != count && !warnedCount_) {
    warnedCount_ = true;
    Log::Warning("particle burst of '{}': count {} is outside 0..{}; {} thrown", gameObject().name,
                 count, kMaxCount, n);
  }
  const float speed = std::max(Finite(startSpeed, 0), 0.f);
  // The burst draws from its own seed and puts the shared sequence back, so playing it does
  // not shift what the rest of the game draws (beyond the one seed).
  const Random::State shared = Random::GetState();
  Random::Seed(seed_);
  startVelocities_.clear();
  startVelocities_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Uniform on the sphere: a uniform height and a uniform angle around it.
    const float y = Random::Range(-1.f, 1.f);
    const float angle = Random::Range(0.f, 2 * math::kPi);
    const float ring = std::sqrt(std::max(0.f, 1 - y * y));
    const Vector3 direction{ring * std::cos(angle), y, ring * std::sin(angle)};
    startVelocities_.push_back(direction * (speed * Random::Range(0.5f, 1.f)));
  }
  Random::SetState(shared);
  Simulate(playTime_);
}

void ParticleBurst::Stop() {
  startVelocities_.clear();
  particles_.clear();
}

void ParticleBurst::Simulate(double now) {
  const float life = Finite(lifetime, 0);
  const float age = static_cast<float>(std::max(0.0, now - playTime_));
  if (startVelocities_.empty() || age >= life) {
    Stop();
    return;
  }
  const Vector3 pull{0, -Finite(gravity, 0), 0};
  const float size = std::max(Finite(startSize, 0), 0.f);
  Color c = color;
  c.a = color.a * (1 - age / life);
  particles_.resize(startVelocities_.size());
  for (std::size_t i = 0; i < startVelocities_.size(); ++i) {
    // Closed form rather than stepping, so the result does not depend on the frame rate.
    const Vector3& v0 = startVelocities_[i];
    particles_[i] =
        Particle{origin_ + v0 * age + pull * (0.5f * age * age), v0 + pull * age, size, c, age};
  }
}

void ParticleBurst::OnEnable() {
  gameObject().world().GetSystem<RenderSystem>().Add(*this);
  if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
  Stop();
  gameObject().world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
