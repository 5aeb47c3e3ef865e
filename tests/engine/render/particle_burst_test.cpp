/*
 * Tests a ParticleBurst in a running test world: spread, speed, fading, fall, seeding, and what
 * switching off or an out-of-range count does. Each test sets the public fields, calls Play(),
 * steps time with tw, then reads particles() or the frame the render system built. Play() throws
 * the whole burst at once, so its particles share one age; Stop() or deactivation empties it.
 */
#include "engine/render/particle_burst.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

class ParticleBurstTest : public RenderTest {
 protected:
  ParticleBurst& MakeBurst(const Vector3& at = {1, 2, 3}) {
    auto* b = Make("Burst", at).AddComponent<ParticleBurst>();
    b->count = 200;
    b->startSpeed = 4;
    b->lifetime = 1;
    b->color = {1, 0.8f, 0.2f, 0.8f};
    return *b;
  }
  // Where each particle is, relative to the point the burst was played at.
  static std::vector<Vector3> Offsets(const ParticleBurst& b, const Vector3& origin) {
    std::vector<Vector3> out;
    for (const Particle& p : b.particles()) out.push_back(p.position - origin);
    return out;
  }
  static std::vector<Vector3> Velocities(const ParticleBurst& b) {
    std::vector<Vector3> out;
    for (const Particle& p : b.particles()) out.push_back(p.velocity);
    return out;
  }
  static void ExpectSame(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected,
                         std::string_view what) {
    // ASSERT leaves just this helper, not the calling test. It keeps the loop from indexing past
    // the end of expected when actual is longer.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) ExpectNear(actual[i], expected[i], 1e-4f, what);
  }
};

TEST_F(ParticleBurstTest, ABurstFliesOutEvenlyFadesAndEndsAfterItsLifetime) {
  ParticleBurst& b = MakeBurst();
  b.Play();
  ASSERT_EQ(b.particles().size(), 200u);
  EXPECT_TRUE(b.isPlaying());
  for (const Particle& p : b.particles()) {
    ExpectNear(p.position, {1, 2, 3}, 1e-6f, "thrown from the object");
    EXPECT_FLOAT_EQ(p.color.a, 0.8f);
  }

  // Half way through the lifetime, at age 0.5, each particle must be between 4 * 0.5 * 0.5 = 1 and
  // 4 * 0.5 = 2 units out, with alpha 0.8 * 0.5 = 0.4.
  tw.Advance(0.5);
  Vector3 meanDirection{0, 0, 0};
  for (const Particle& p : b.particles()) {
    EXPECT_NEAR(p.age, 0.5f, 1e-4f) << "aged by game time";
    const float travelled = glm::length(p.position - Vector3(1, 2, 3));
    EXPECT_GE(travelled, 4 * 0.5f * p.age - 1e-4f) << "at least half the start speed";
    EXPECT_LE(travelled, 4 * p.age + 1e-4f);
    EXPECT_NEAR(p.color.a, 0.8f * (1 - p.age), 1e-5f) << "fading with age";
    EXPECT_FLOAT_EQ(p.size, b.startSize);
    meanDirection += glm::normalize(p.position - Vector3(1, 2, 3));
  }
  // Evenly spread directions nearly cancel: the mean of 200 random ones is typically about 1 /
  // sqrt(200) = 0.07 long, that of a half sphere about 0.5.
  EXPECT_LT(glm::length(meanDirection / 200.f), 0.15f) << "spread over the whole sphere";
  EXPECT_EQ(system().lastFrame().particles.size(), 200u);
  EXPECT_EQ(system().lastFrame().particles[0].burst, b.id());

  const std::vector<Vector3> before = Offsets(b, {1, 2, 3});
  Time::SetTimeScale(0);
  tw.Frames(10);
  EXPECT_EQ(Offsets(b, {1, 2, 3}), before) << "paused game time freezes the burst";
  Time::SetTimeScale(1);

  // 0.5 s plus 0.55 s is 1.05 s, just past the lifetime of 1 s; the ten paused frames add nothing.
  tw.Advance(0.55);
  EXPECT_FALSE(b.isPlaying());
  EXPECT_TRUE(b.particles().empty());
  EXPECT_TRUE(system().lastFrame().particles.empty());
}

TEST_F(ParticleBurstTest, GravityPullsParticlesDownAlongTheFallingCurve) {
  ParticleBurst& b = MakeBurst({0, 10, 0});
  // Gravity alone moves the particles: at age 1 they are at y = 10 - 4.9 = 5.1. The lifetime of 3
  // keeps them alive for the check.
  b.startSpeed = 0;
  b.gravity = 9.8f;
  b.lifetime = 3;
  b.Play();
  tw.Advance(1);
  for (const Particle& p : b.particles()) {
    EXPECT_NEAR(p.position.y, 10 - 0.5f * 9.8f * p.age * p.age, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.8f * p.age, 1e-4f);
  }
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSameParticlesWithoutDisturbingTheGame) {
  ParticleBurst& a = MakeBurst({0, 0, 0});
  a.randomSeed = 77;
  ParticleBurst& b = MakeBurst({5, 0, 0});
  b.randomSeed = 77;
  a.Play();
  tw.Frames(7);
  const std::vector<Vector3> first = Offsets(a, {0, 0, 0});
  ASSERT_FALSE(first.empty());
  b.Play();
  tw.Frames(7);
  ExpectSame(Offsets(b, {5, 0, 0}), first, "another burst, same seed, same age");
  // The earlier burst is still alive, 14 frames old, and the sizes must match too, so Play() has
  // to replace old particles, not add to them.
  a.Play();
  tw.Frames(7);
  ExpectSame(Offsets(a, {0, 0, 0}), first, "replaying a seeded burst repeats it");

  // Both restart together, so their ages match and the seed is the only difference once the
  // origins are subtracted.
  a.Play();
  b.randomSeed = 78;
  b.Play();
  tw.Frames(7);
  EXPECT_NE(Offsets(b, {5, 0, 0}), Offsets(a, {0, 0, 0})) << "another seed, other particles";

  // A seeded burst leaves the shared sequence where it was.
  Random::Seed(5);
  // If the seeded Play() below drew even one number, the next Value() would no longer be this
  // first one.
  const float expected = Random::Value();
  Random::Seed(5);
  a.Play();
  EXPECT_EQ(Random::Value(), expected);

  // Unseeded bursts take their seeds from engine::Random, so a run under one seed repeats.
  a.randomSeed = 0;
  // A randomSeed of 0 counts as unseeded, and seed() reports the one drawn.
  Random::Seed(9);
  a.Play();
  const std::uint64_t drawn = a.seed();
  const std::vector<Vector3> unseeded = Velocities(a);
  tw.Frames(3);
  Random::Seed(9);
  a.Play();
  EXPECT_EQ(a.seed(), drawn);
  EXPECT_EQ(Velocities(a), unseeded);
  a.Play();
  EXPECT_NE(a.seed(), drawn) << "each unseeded play differs";
}

TEST_F(ParticleBurstTest, SwitchingOffClearsABurstAndPlayOnEnableThrowsANewOne) {
  ParticleBurst& b = MakeBurst();
  b.Play();
  b.gameObject().SetActive(false);
  EXPECT_FALSE(b.isPlaying());
  tw.Frames(1);
  EXPECT_TRUE(system().lastFrame().particles.empty());

  b.Play();
  EXPECT_FALSE(b.isPlaying()) << "an inactive burst does not play";
  EXPECT_TRUE(Log::Contains("switched-off particle burst of 'Burst'"));

  // Set while the object is inactive, because it takes effect when the object is switched on.
  b.playOnEnable = true;
  b.gameObject().SetActive(true);
  EXPECT_TRUE(b.isPlaying());
  b.Stop();
  EXPECT_FALSE(b.isPlaying());
  EXPECT_TRUE(b.particles().empty());

  b.count = 100000;
  b.Play();
  EXPECT_EQ(b.particles().size(), static_cast<std::size_t>(ParticleBurst::kMaxCount));
  EXPECT_TRUE(Log::Contains("count 100000 is outside"));
  // A negative count throws nothing, and the call also ends the burst left playing by the previous
  // Play().
  b.count = -5;
  b.Play();
  EXPECT_FALSE(b.isPlaying());
}

}  // namespace
}  // namespace engine::testing
