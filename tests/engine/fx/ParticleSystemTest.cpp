/*
 * Drives the particle system through a simulated clock and compares particle counts, ages,
 * positions and colours with values worked out by hand. Tests build their scene under a `Frames`
 * root, often through `Emitter`, then change the settings and advance time with `Step` or `Run`
 * before reading the particles. Some call `Emit` or `Simulate` instead, to get particles or pass
 * time without running frames. Exact counts hold because lifetimes either outlast the run or end
 * well inside it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "support/Frames.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::fx::EmitShape;
using engine::fx::ParticleSystem;
using engine::fx::SimulationSpace;
using vorlane::test::Frames;

// NaN compares false with everything, so a plain `value <= 0` test would let it through; infinity
// passes that test too. Both need a case of their own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A system that emits `rate` long-lived particles a second and nothing else.
Ref<ParticleSystem> Emitter(Node& parent, float rate, float lifetime = 100) {
  // The default lifetime of 100 s outlasts the runs here, so the live count equals the number of
  // births. One cycle lasts a second, which lets a run of a few seconds cross several cycles.
  auto system = parent.AddChild("emitter").Add<ParticleSystem>();
  system->settings.rateOverTime = rate;
  system->settings.startLifetime = lifetime;
  system->settings.duration = 1;
  return system;
}

TEST(ParticleSystem, EmitsAtItsRateUpToItsMaximum) {
  Frames frames;
  auto steady = Emitter(frames.root(), 10);
  auto capped = Emitter(frames.root(), 100);
  // At 100 a second the cap of 15 is reached after about 0.15 s, long before the first check.
  capped->SetMaxParticles(15);
  frames.Run(1);
  EXPECT_EQ(steady->particleCount(), 10);
  EXPECT_EQ(capped->particleCount(), 15);
  frames.Run(1.5);
  // 2.5 s in total at 10 a second.
  EXPECT_EQ(steady->particleCount(), 25) << "looping: the rate goes on over cycles";
  EXPECT_EQ(capped->particleCount(), 15);
  steady->SetRateOverTime(40);
  // Half a second at 40 adds 20 to the 25 already alive; the new rate is not applied to time
  // already past.
  frames.Run(0.5);
  EXPECT_EQ(steady->particleCount(), 45) << "a new rate takes effect while playing";
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetime) {
  Frames frames;
  auto system = Emitter(frames.root(), 20, 0.5f);
  frames.Run(2);
  // The tolerance of one allows for a birth or a death landing on either side of a frame boundary.
  EXPECT_NEAR(system->particleCount(), 10, 1) << "20 a second living half a second";
  for (auto& p : system->particles()) EXPECT_LT(p.age, 0.5f);
  system->Stop();
  EXPECT_TRUE(system->isPlaying()) << "stopped emitting, particles still alive";
  // Longer than the 0.5 s lifetime, so even a particle born just before the stop is dead by the
  // end.
  frames.Run(0.6);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
}

TEST(ParticleSystem, BurstsFireOncePerCycleAndANonLoopingSystemEnds) {
  Frames frames;
  auto system = Emitter(frames.root(), 0, 0.2f);
  system->settings.looping = false;
  // Seven at 0 s and seven more at 0.5 s. With a lifetime of 0.2 s the two groups never overlap,
  // so a count of 14 would mean that the first had outlived its time.
  system->settings.bursts = {{.time = 0, .count = 7, .cycles = 2, .interval = 0.5f}};
  system->Play();  // awake already played it; playing again does not restart it
  frames.Step();
  EXPECT_EQ(system->particleCount(), 7);
  frames.Run(0.5);
  EXPECT_EQ(system->particleCount(), 7) << "the first seven died, the repeat at 0.5 s was born";
  EXPECT_TRUE(system->isPlaying());
  // Now about 1.5 s in: past the one-second duration and past 0.7 s, when the second group dies.
  // Both must be over before the system counts as finished.
  frames.Run(1);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  system->Play();
  frames.Step();
  EXPECT_EQ(system->particleCount(), 7) << "a finished system plays again from the start";

  auto looping = Emitter(frames.root(), 0, 100);
  looping->settings.bursts = {{.time = 0.25f, .count = 3}};
  // Bursts fall at 0.25, 1.25 and 2.25 s; the run ends before the fourth at 3.25 s.
  frames.Run(3.1);
  EXPECT_EQ(looping->particleCount(), 9) << "one burst in each of three cycles";
}

TEST(ParticleSystem, ChildrenPlayStopAndClearTogether) {
  Frames frames;
  Node& root = frames.root().AddChild("effect");
  auto parent = root.Add<ParticleSystem>();
  // Both systems have this off, so the child can only be playing later because its parent's `Play`
  // reached it.
  parent->settings.playOnAwake = false;
  parent->settings.startLifetime = 100;
  Node& childNode = root.AddChild("child");
  auto child = childNode.Add<ParticleSystem>();
  child->settings.playOnAwake = false;
  child->settings.startLifetime = 100;
  frames.Step();
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());

  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  frames.Run(1);
  EXPECT_GT(child->particleCount(), 0);
  parent->Stop();
  EXPECT_FALSE(child->isEmitting());
  // With a lifetime of 100 s nothing dies of age in the next half second, so an unchanged count
  // shows both that births ended and that nothing was removed.
  int alive = child->particleCount();
  frames.Run(0.5);
  EXPECT_EQ(child->particleCount(), alive) << "stopping lets the particles live on";
  parent->Clear();
  EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);

  parent->Play(false);
  EXPECT_FALSE(child->isPlaying()) << "without children only the system itself";
  EXPECT_EQ(parent->WithChildren().size(), 2u);
}

TEST(ParticleSystem, HidingClearsAndShowingPlaysAgain) {
  Frames frames;
  auto system = Emitter(frames.root(), 30);
  frames.Run(1);
  ASSERT_EQ(system->particleCount(), 30);
  // No frame runs between this and the checks: hiding and showing act within the call itself.
  system->node().SetActive(false);
  EXPECT_EQ(system->particleCount(), 0) << "hidden particles vanish at once";
  EXPECT_FALSE(system->isPlaying());
  system->node().SetActive(true);
  EXPECT_TRUE(system->isPlaying()) << "play on awake starts it whenever it is shown";
  frames.Run(1);
  // Exactly 30 again: the count starts from nothing, with no particles left over from before
  // hiding.
  EXPECT_EQ(system->particleCount(), 30);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  // Each run has its own `Frames`, so the seed is the only thing that differs. The random speed
  // and circle position both feed into x, and the floats are compared exactly and in order.
  auto run = [](uint64_t seed) {
    Frames frames(seed);
    auto system = Emitter(frames.root(), 50);
    system->settings.startSpeed = {1, 3};
    system->settings.shape = {.type = EmitShape::Type::Circle, .radius = 2};
    frames.Run(0.5);
    std::vector<float> xs;
    for (auto& p : system->particles()) xs.push_back(p.position.x);
    return xs;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, ShapesPlaceParticlesWhereTheySay) {
  Frames frames;
  // The high rate gives many samples from a single step, and zero speed leaves each particle where
  // it was born.
  auto box = Emitter(frames.root(), 600);
  box->settings.startSpeed = 0;
  box->settings.shape = {.type = EmitShape::Type::Box, .box = {4, 2, 0}};
  auto rim = Emitter(frames.root(), 600);
  rim->settings.startSpeed = 1;
  // Zero thickness leaves only the rim, so each distance from the centre is the radius. The speed
  // is not zero here because the direction of the velocity is checked too.
  rim->settings.shape = {.type = EmitShape::Type::Circle, .radius = 3, .thickness = 0};
  auto wave = Emitter(frames.root(), 600);
  wave->settings.startSpeed = 0;
  wave->settings.shape = {.type = EmitShape::Type::Edge, .length = 8, .waveAmplitude = 1, .wavelength = 4};
  frames.Step();
  float minX = 0, maxX = 0;
  for (auto& p : box->particles()) {
    EXPECT_LE(std::abs(p.position.x), 2.0f);
    EXPECT_LE(std::abs(p.position.y), 1.0f);
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  // The bounds above would also hold if every particle sat at the centre; this asks for some near
  // both ends of the 4-unit width.
  EXPECT_LT(minX, -1.5f);
  EXPECT_GT(maxX, 1.5f);
  for (auto& p : rim->particles()) {
    EXPECT_NEAR(glm::length(glm::vec2(p.position)), 3, 1e-3);
    EXPECT_GT(glm::dot(glm::vec2(p.position), glm::vec2(p.velocity)), 0) << "outward";
  }
  // The wave is amplitude × sin(2πx / wavelength): with 1 and 4, a particle at x = 1 sits at y =
  // 1.
  for (auto& p : wave->particles()) EXPECT_NEAR(p.position.y, std::sin(2 * 3.14159265f * p.position.x / 4), 1e-3);
}

TEST(ParticleSystem, GravityPullsAndWorldSpaceParticlesStayBehind) {
  Frames frames;
  auto local = Emitter(frames.root(), 0);
  auto world = Emitter(frames.root(), 0);
  for (auto* system : {&*local, &*world}) {
    system->settings.startSpeed = 0;
    system->settings.gravity = 2;
    system->Emit(1);
  }
  world->settings.space = SimulationSpace::World;
  // The first particle was emitted before the space changed, so it is dropped and replaced by one
  // born in world space.
  world->Clear();
  world->Emit(1);
  frames.Run(1);
  EXPECT_NEAR(local->particles()[0].velocity.y, -2, 0.01);
  local->node().SetLocalPosition({5, 0, 0});
  world->node().SetLocalPosition({5, 0, 0});
  // Drawn in the node's space: a local particle moves with the node, a world one stays at x = 0.
  EXPECT_NEAR(local->particles()[0].position.x, 0, 1e-4);
  // World particles keep world coordinates. Taken into the space of the node now at x = 5, a
  // particle at x = 0 reads as -5.
  EXPECT_NEAR(glm::vec3(glm::inverse(world->node().WorldMatrix()) * glm::vec4(world->particles()[0].position, 1)).x, -5,
              1e-4);
}

TEST(ParticleSystem, BadNumbersEndAtOnceInsteadOfSpinning) {
  for (float bad : {0.0f, -1.0f, kNaN, kInfinity}) {
    Frames frames;
    auto system = Emitter(frames.root(), 10);
    system->SetStartLifetime(bad);
    frames.Run(0.5);
    EXPECT_EQ(system->particleCount(), 0) << "lifetime " << bad;

    auto rate = Emitter(frames.root(), 10);
    rate->SetRateOverTime(bad);
    frames.Run(0.5);
    EXPECT_EQ(rate->particleCount(), 0) << "rate " << bad;
    // The setter stores 0 for each bad value, infinity included, rather than keeping it for the
    // simulation to meet.
    EXPECT_EQ(rate->settings.rateOverTime, 0) << "rate " << bad;

    auto cycle = Emitter(frames.root(), 10);
    // Written straight into the settings, past any setter, so playing itself has to cope with the
    // value. Even the burst at time 0 must leave nothing alive.
    cycle->settings.duration = bad;
    cycle->settings.bursts = {{.time = 0, .count = 5}};
    frames.Run(0.5);
    EXPECT_FALSE(cycle->isPlaying()) << "duration " << bad;
    EXPECT_EQ(cycle->particleCount(), 0) << "duration " << bad;

    rate->Simulate(bad);  // no step, no hang
    // Only the bad channels become 0; the two good ones keep their 1.
    rate->SetStartColor({bad, 1, 1, bad});
    EXPECT_EQ(rate->settings.startColor.min, glm::vec4(0, 1, 1, 0)) << "colour " << bad;
  }
  Frames frames;
  auto system = Emitter(frames.root(), 10);
  system->SetMaxParticles(-3);
  frames.Run(0.5);
  EXPECT_EQ(system->particleCount(), 0);

  // Spans that would take for ever are cut short.
  auto huge = Emitter(frames.root(), 10, 1);
  huge->settings.duration = 1e9f;
  huge->settings.prewarm = true;
  // A billion repeats with no interval all fall due at the same moment.
  huge->settings.bursts = {{.time = 0, .count = 2, .cycles = 1'000'000'000, .interval = 0}};
  huge->SetMaxParticles(50);
  huge->Play();
  huge->Simulate(1e30f);
  EXPECT_TRUE(huge->isPlaying());
  // 10 a second living one second. The burst particles have died, and a cycle of 1e9 s brings no
  // new burst.
  EXPECT_EQ(huge->particleCount(), 10) << "a second's worth live";
}

TEST(ParticleSystem, ColourAndSizeFollowTheirCurvesOverALife) {
  engine::fx::ColorGradient fade{{{0, {1, 1, 1, 0}}, {0.5f, {1, 0.5f, 0, 1}}, {1, {1, 1, 1, 0}}}};
  // Halfway between the first two keys: green 1 to 0.5 gives 0.75, blue 1 to 0 gives 0.5, alpha 0
  // to 1 gives 0.5.
  EXPECT_EQ(fade.At(0.25f), glm::vec4(1, 0.75f, 0.5f, 0.5f));
  // Past the last key the last colour holds.
  EXPECT_EQ(fade.At(2), glm::vec4(1, 1, 1, 0));
  EXPECT_EQ(engine::fx::FloatCurve{}.At(0.3f), 1) << "no keys change nothing";
  Frames frames;
  auto system = Emitter(frames.root(), 0);
  system->settings.startColor = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  system->Emit(200);
  for (auto& p : system->particles()) {
    // One random amount must drive all channels: red is 1 - t and blue is t. Channels drawn
    // separately would not add up to 1.
    EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5) << "a mix of the two colours";
    EXPECT_EQ(p.color.g, 0);
  }
}

}  // namespace
