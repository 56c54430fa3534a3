#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Texture.h"

namespace engine::fx {

// A number picked for each new particle: a constant, or uniform between two bounds.
struct MinMax {
  float min = 0;
  float max = 0;
  MinMax() = default;
  MinMax(float value) : min(value), max(value) {}
  MinMax(float low, float high) : min(low), max(high) {}
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// A colour picked for each new particle: one colour, or a random mix of two (straight alpha).
struct ColorRange {
  glm::vec4 min{1, 1, 1, 1};
  glm::vec4 max{1, 1, 1, 1};
  ColorRange() = default;
  ColorRange(glm::vec4 color) : min(color), max(color) {}
  ColorRange(glm::vec4 a, glm::vec4 b) : min(a), max(b) {}
  glm::vec4 Pick(Random& random) const;
};

// Values over a particle's life (0 at birth, 1 at death), linear between keys sorted by time. No keys:
// the value is 1 (white for colours) throughout, so an empty curve changes nothing.
template <class T>
struct LifeCurve {
  std::vector<std::pair<float, T>> keys;
  T At(float t) const;
  bool empty() const { return keys.empty(); }
};
using FloatCurve = LifeCurve<float>;
using ColorGradient = LifeCurve<glm::vec4>;

// A number of particles at once, `time` seconds into each cycle of the system; repeated `cycles`
// times, `interval` seconds apart.
struct Burst {
  float time = 0;
  int count = 1;
  int cycles = 1;
  float interval = 0.1f;
};

// Where particles are born and which way they go, in the system's own space (y up). The shape's axis
// is +y turned by `rotation` degrees.
struct EmitShape {
  enum class Type {
    Point,   // at the origin, along the axis give or take `angle` degrees (180: every way)
    Box,     // anywhere in the box, along the axis give or take `angle`
    Circle,  // in the ring between radius × (1 - thickness) and radius, within `arc`; outward
    Cone,    // on a base of width 2 × radius across the axis, fanning out to `angle` at its ends
    Edge,    // on a line of `length` across the axis, along the axis give or take `angle`
  };
  Type type = Type::Point;
  glm::vec3 box{1, 1, 0};  // full size
  float radius = 1;
  float thickness = 1;  // 0: on the rim only
  float arc = 360;      // degrees, counter-clockwise from the axis' right
  float angle = 0;
  float length = 2;
  float rotation = 0;
  // Edge only: the line is a wave, y = amplitude × sin(2π x / wavelength + speed × time).
  float waveAmplitude = 0;
  float wavelength = 4;
  float waveSpeed = 0;
};

enum class SimulationSpace {
  Local,  // particles move with the system's node
  World,  // particles stay where they were born when the node moves
};

// How particles meet the picture behind them: the three particle shaders. None draws nothing.
enum class ParticleShader { None, Additive, AlphaBlended, SoftAdditive };

// Everything that decides what a system emits and how its particles live. Games change these freely
// while it plays; the setters of ParticleSystem do the same with bad numbers made harmless.
struct ParticleSettings {
  // --- main
  float duration = 5;  // seconds of one cycle
  bool looping = true;
  bool prewarm = false;  // a looping system starts as if it had run for one cycle
  float startDelay = 0;
  bool playOnAwake = true;  // plays whenever its node becomes active
  MinMax startLifetime = 5;
  MinMax startSpeed = 5;
  MinMax startSize = 1;
  MinMax startRotation = 0;       // degrees, counter-clockwise
  bool alignToDirection = false;  // start rotation counts from the direction of flight
  MinMax angularVelocity = 0;     // degrees a second
  ColorRange startColor;
  float gravity = 0;           // units a second², downward
  glm::vec3 force{0, 0, 0};    // a constant acceleration (wind), in the simulation space
  float drag = 0;              // share of speed lost a second
  float sway = 0;              // units of gentle side-to-side drift
  float swayFrequency = 0.5f;  // cycles a second
  SimulationSpace space = SimulationSpace::Local;
  int maxParticles = 1000;

  // --- emission
  float rateOverTime = 10;  // particles a second
  std::vector<Burst> bursts;
  EmitShape shape;

  // --- over lifetime
  ColorGradient colorOverLifetime;  // multiplies the start colour
  FloatCurve sizeOverLifetime;      // multiplies the start size

  // --- texture sheet: the texture is split into columns × rows frames, read left to right, top down
  int sheetColumns = 1;
  int sheetRows = 1;
  bool randomFrame = false;  // each particle shows one frame picked at birth
  float sheetCycles = 0;     // else, times the frames play through over a life

  // --- drawing
  ParticleShader shader = ParticleShader::Additive;
  std::shared_ptr<gfx::Texture> texture;  // null: soft dot
  float stretch = 0;                      // > 0: drawn stretched along the flight, length += speed × stretch
  float aspect = 1;                       // height over width of each particle
};

// One live particle, in the system's simulation space.
struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  glm::vec4 color{1};
  float age = 0;
  float lifetime = 1;
  float size = 1;
  float rotation = 0;  // degrees
  float angularVelocity = 0;
  float swayPhase = 0;
  int frame = 0;
};

// A particle emitter on a node. Child systems (ParticleSystems in the node's subtree) start, stop and
// clear together with it by default. Chance comes from the runtime's generator, so a run repeats.
//
// Deactivating the node clears the particles at once; activating it plays again when playOnAwake is set.
class ParticleSystem final : public gfx::Drawable {
 public:
  ParticleSettings settings;

  // Starts emitting; a system that already plays goes on undisturbed.
  void Play(bool withChildren = true);
  // Stops emitting; the particles live out their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes every particle now.
  void Clear(bool withChildren = true);
  // Emits this many particles now, playing or not.
  void Emit(int count);
  // Emitting, or a stopped cycle whose particles still live. A finished non-looping system is not.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  // What the game changes while a story plays; numbers that are negative or not finite count as 0.
  void SetRateOverTime(float rate);
  void SetMaxParticles(int count);
  // A lifetime of 0 or less ends every new particle at once.
  void SetStartLifetime(float seconds);
  void SetStartColor(glm::vec4 color);
  // Keeps the start colours' red, green and blue.
  void SetStartAlpha(float alpha);
  void SetShader(ParticleShader shader);

  // The systems this one plays with: itself first, then its subtree depth first.
  std::vector<ParticleSystem*> WithChildren();
  // Runs the simulation forward (the frame does this with its frame time).
  void Simulate(float seconds);

  void Draw(gfx::DrawList& list) override;
  bool HasContent() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Restart();
  void Advance(float seconds);
  void Spawn(int count, float shapeTime);
  void Age(float seconds);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  float shapeClock_ = 0;
  int cycle_ = 0;
  std::vector<int> burstsFired_;  // repeats of each burst fired in this cycle
  // Geometry of the last draw, kept to spare allocations.
  std::vector<glm::vec2> positions_, uvs_;
  std::vector<glm::vec4> colors_;
  std::vector<uint16_t> indices_;
};

}  // namespace engine::fx
