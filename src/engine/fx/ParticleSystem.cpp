/*
 * Runs and draws a particle system. Update passes the frame time to Simulate, which cuts it into
 * short steps for Advance; that ages the living particles, then emits new ones by rate and bursts
 * through Spawn. Draw turns the survivors into textured quads and changes no particle. `emitting_`
 * says whether new particles are due, while `playing_` stays true until the last one has died
 * after emission ends. Settings are read afresh at each step, so changes take effect while
 * running, and odd values are guarded against where they are used.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/fx/ParticleArt.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::fx {
namespace {

// Long frames are simulated in steps no longer than this, so that fast particles still meet their
// forces smoothly. Prewarming, which nobody watches, takes coarser steps: it runs when an effect is
// shown and must not hold up that frame.
constexpr float kMaxStep = 1.0f / 30;
constexpr float kPrewarmStep = 1.0f / 10;
// Prewarm and Simulate go at most this far: the picture of a system that has run longer is the same,
// and a huge or endless span must not hold up the frame.
constexpr float kLongestRun = 120;

bool Finite(float value) { return std::isfinite(value); }
// NaN, infinity and negative numbers all become 0, so callers need only deal with finite lengths
// and rates.
float NonNegative(float value) { return Finite(value) && value > 0 ? value : 0; }

// Turns counterclockwise with y up: {0, 1} by 90 degrees becomes {-1, 0}.
glm::vec2 Turn(glm::vec2 v, float degrees) {
  float r = glm::radians(degrees);
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

// Position and direction of one new particle, in the shape's space.
struct Birth {
  glm::vec3 position{0};
  glm::vec2 direction{0, 1};
};

Birth PlaceOnShape(const EmitShape& shape, Random& random, float shapeTime) {
  Birth birth;
  // The angle is half the opening: 20 gives directions from -20 to 20 degrees around up.
  auto spread = [&](float angle) { return Turn({0, 1}, angle > 0 ? random.Range(-angle, angle) : 0.0f); };
  switch (shape.type) {
    case EmitShape::Type::Point:
      birth.direction = spread(shape.angle);
      break;
    case EmitShape::Type::Box:
      birth.position = {random.Range(-0.5f, 0.5f) * shape.box.x, random.Range(-0.5f, 0.5f) * shape.box.y,
                        random.Range(-0.5f, 0.5f) * shape.box.z};
      birth.direction = spread(shape.angle);
      break;
    case EmitShape::Type::Circle: {
      float arc = std::clamp(Finite(shape.arc) ? shape.arc : 360.0f, 0.0f, 360.0f);
      float a = glm::radians(random.Range(0.0f, arc));
      // Thickness is a share of the radius: 0 emits from the rim only, 1 from the whole disc. With
      // 0.25 and radius 2, particles start between 1.5 and 2.
      float inner = std::clamp(1 - shape.thickness, 0.0f, 1.0f);
      // Uniform over the ring's area.
      float r = shape.radius * std::sqrt(random.Range(inner * inner, 1.0f));
      glm::vec2 out{std::cos(a), std::sin(a)};
      birth.position = {out * r, 0};
      birth.direction = out;
      break;
    }
    case EmitShape::Type::Cone: {
      float u = random.Range(-1.0f, 1.0f);
      birth.position = {u * shape.radius, 0, 0};
      // The place on the base decides the direction, so the paths fan out: the right end leans
      // right by the full angle and the middle goes straight up.
      birth.direction = Turn({0, 1}, -u * shape.angle);
      break;
    }
    case EmitShape::Type::Edge: {
      float x = random.Range(-0.5f, 0.5f) * shape.length;
      float y = 0;
      if (shape.waveAmplitude != 0 && shape.wavelength > 0)
        y = shape.waveAmplitude * std::sin(glm::two_pi<float>() * x / shape.wavelength + shape.waveSpeed * shapeTime);
      birth.position = {x, y, 0};
      birth.direction = spread(shape.angle);
      break;
    }
  }
  // The shape's rotation comes last and turns place and direction together, so each case above can
  // work unrotated.
  if (shape.rotation != 0) {
    glm::vec2 p = Turn({birth.position.x, birth.position.y}, shape.rotation);
    birth.position = {p, birth.position.z};
    birth.direction = Turn(birth.direction, shape.rotation);
  }
  return birth;
}

}  // namespace

// One random number serves all four channels, so the result lies on the straight line between the
// two colours.
glm::vec4 ColorRange::Pick(Random& random) const { return min == max ? min : Lerp(min, max, random.Value()); }

template <class T>
T LifeCurve<T>::At(float t) const {
  // An empty curve gives 1, which leaves the value it multiplies unchanged.
  if (keys.empty()) return T(1);
  if (t <= keys.front().first) return keys.front().second;
  // Keys must be in order of time, as the first one at or after t ends the search. With (0, 0),
  // (0.2, 1), (1, 0), t = 0.6 falls halfway along the last part and gives 0.5.
  for (size_t i = 1; i < keys.size(); ++i) {
    auto& [t1, v1] = keys[i];
    if (t <= t1) {
      auto& [t0, v0] = keys[i - 1];
      return t1 > t0 ? Lerp(v0, v1, (t - t0) / (t1 - t0)) : v1;
    }
  }
  return keys.back().second;
}
// The body of At is in this file, so a curve of another type needs its own line here to link.
template struct LifeCurve<float>;
template struct LifeCurve<glm::vec4>;

std::vector<ParticleSystem*> ParticleSystem::WithChildren() {
  std::vector<ParticleSystem*> systems{this};
  for (auto& child : node().children())
    for (auto& system : child->GetAllInChildren<ParticleSystem>(true)) systems.push_back(system.Get());
  return systems;
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren) {
    for (auto* system : WithChildren()) system->Play(false);
    return;
  }
  // Playing again during emission changes nothing. After a Stop that left particles alive, it
  // starts a new run and those particles live on, as Restart does not clear them.
  if (playing_ && emitting_) return;
  Restart();
}

void ParticleSystem::Restart() {
  playing_ = true;
  emitting_ = true;
  delayLeft_ = NonNegative(settings.startDelay);
  cycleTime_ = 0;
  emitCarry_ = 0;
  cycle_ = 0;
  burstsFired_.assign(settings.bursts.size(), 0);
  if (settings.prewarm && settings.looping && NonNegative(settings.duration) > 0) {
    // The delay is set aside because Advance would spend the prewarm time on it and emit less or
    // nothing. It is put back afterwards and holds up only further emission.
    float delay = delayLeft_;
    delayLeft_ = 0;
    float span = std::min(settings.duration, kLongestRun);
    for (int step = 0, steps = static_cast<int>(std::ceil(span / kPrewarmStep)); step < steps; ++step)
      Advance(std::min(kPrewarmStep, span - step * kPrewarmStep));
    delayLeft_ = delay;
  }
  Changed();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (withChildren) {
    for (auto* system : WithChildren()) system->Stop(false, clear);
    return;
  }
  emitting_ = false;
  if (clear) particles_.clear();
  // With particles left the system still counts as playing; Advance ends it once the last has
  // died.
  if (particles_.empty()) playing_ = false;
  Changed();
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren) {
    for (auto* system : WithChildren()) system->Clear(false);
    return;
  }
  particles_.clear();
  if (!emitting_) playing_ = false;
  Changed();
}

void ParticleSystem::Emit(int count) {
  // Works on a stopped system too: Simulate goes on as long as there are particles, even when
  // `playing_` is false.
  Spawn(count, shapeClock_);
  Changed();
}

void ParticleSystem::SetRateOverTime(float rate) { settings.rateOverTime = NonNegative(rate); }

void ParticleSystem::SetMaxParticles(int count) {
  settings.maxParticles = std::max(count, 0);
  // Spawn appends and Age keeps the order, so this drops the youngest particles.
  if (static_cast<int>(particles_.size()) > settings.maxParticles) particles_.resize(settings.maxParticles);
}

void ParticleSystem::SetStartLifetime(float seconds) { settings.startLifetime = NonNegative(seconds); }

void ParticleSystem::SetStartColor(glm::vec4 color) {
  for (int i = 0; i < 4; ++i) color[i] = std::clamp(Finite(color[i]) ? color[i] : 0.0f, 0.0f, 1.0f);
  settings.startColor = color;
}

void ParticleSystem::SetStartAlpha(float alpha) {
  alpha = std::clamp(Finite(alpha) ? alpha : 0.0f, 0.0f, 1.0f);
  settings.startColor.min.a = alpha;
  settings.startColor.max.a = alpha;
}

void ParticleSystem::SetShader(ParticleShader shader) {
  settings.shader = shader;
  Changed();
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  if (settings.playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
  particles_.clear();
  playing_ = false;
  emitting_ = false;
  Drawable::OnDisable();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(Time().deltaTime)); }

void ParticleSystem::Simulate(float seconds) {
  if (!Finite(seconds) || seconds <= 0) return;
  if (!playing_ && particles_.empty()) return;
  seconds = std::min(seconds, kLongestRun);
  // A frame of 0.05 s makes two steps, 0.033 and 0.017. Taking the remainder from the step number
  // avoids adding up rounding errors.
  for (int step = 0, steps = static_cast<int>(std::ceil(seconds / kMaxStep)); step < steps; ++step)
    Advance(std::min(kMaxStep, seconds - step * kMaxStep));
  Changed();
}

void ParticleSystem::Advance(float seconds) {
  // Ageing comes before emission, so particles born in this step start at age 0 and are not moved
  // until the next.
  Age(seconds);
  shapeClock_ += seconds;
  if (!emitting_) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return;
    // The part of the step left after the delay goes into emission: a delay of 0.02 s in a step of
    // 0.033 leaves 0.013.
    seconds = -delayLeft_;
    delayLeft_ = 0;
  }
  float duration = NonNegative(settings.duration);
  if (duration <= 0) {
    // A cycle of no length has nothing to emit: the system ends at once instead of spinning.
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
    return;
  }
  // One step can cover several short cycles, so each pass stops at the end of the cycle: a
  // duration of 0.01 s takes four passes for a step of 0.033.
  while (seconds > 0 && emitting_) {
    float step = std::min(seconds, duration - cycleTime_);
    cycleTime_ += step;
    seconds -= step;

    // Fractions are carried over, or low rates would emit nothing: at 8 a second, a step of 1/30
    // adds 0.27 and the first particle comes on the fourth step.
    emitCarry_ += NonNegative(settings.rateOverTime) * step;
    int count = static_cast<int>(emitCarry_);
    emitCarry_ -= count;
    Spawn(count, shapeClock_);

    // The list of bursts may have changed length since Restart; added ones start as not yet fired.
    burstsFired_.resize(settings.bursts.size(), 0);
    for (size_t i = 0; i < settings.bursts.size(); ++i) {
      const Burst& burst = settings.bursts[i];
      int cycles = std::max(burst.cycles, 1);
      float interval = NonNegative(burst.interval);
      if (interval <= 0 && burstsFired_[i] < cycles && NonNegative(burst.time) <= cycleTime_) {
        // Repeats with no time between them are one burst of them all.
        Spawn(static_cast<int>(std::min<int64_t>(int64_t{burst.count} * cycles, settings.maxParticles)), shapeClock_);
        burstsFired_[i] = cycles;
      }
      // Catches up on all repeats due by now: with time 0.5, interval 0.1 and three cycles, at
      // 0.62 the ones for 0.5 and 0.6 have fired and the third waits for 0.7.
      while (burstsFired_[i] < cycles) {
        float at = NonNegative(burst.time) + burstsFired_[i] * interval;
        if (at > cycleTime_) break;
        Spawn(burst.count, shapeClock_);
        ++burstsFired_[i];
      }
    }

    // Checked after the bursts, so one set for exactly the end of the cycle still fires. One set
    // later than the duration does not.
    if (cycleTime_ >= duration) {
      if (!settings.looping) {
        emitting_ = false;
        break;
      }
      cycleTime_ = 0;
      ++cycle_;
      std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float seconds) {
  const auto& s = settings;
  // Held at 0 so that strong drag stops a particle instead of turning it back: drag 40 over 1/30 s
  // would give -0.33.
  float damping = s.drag > 0 && Finite(s.drag) ? std::max(0.0f, 1 - s.drag * seconds) : 1;
  glm::vec3 acceleration = s.force + glm::vec3(0, -(Finite(s.gravity) ? s.gravity : 0), 0);
  std::erase_if(particles_, [&](Particle& p) {
    p.age += seconds;
    // Written as a negation so that a NaN age or lifetime also removes the particle.
    if (!(p.age < p.lifetime)) return true;
    p.velocity = (p.velocity + acceleration * seconds) * damping;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
    return false;
  });
}

void ParticleSystem::Spawn(int count, float shapeTime) {
  const auto& s = settings;
  // A full system gives up new particles instead of replacing old ones.
  int room = std::max(s.maxParticles, 0) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  auto& random = Chance();
  bool world = s.space == SimulationSpace::World;
  // In world space the node's matrix is applied once, at birth, so particles stay behind when the
  // node moves on.
  glm::mat4 toWorld = world ? node().WorldMatrix() : glm::mat4(1);
  int frames = std::max(s.sheetColumns, 1) * std::max(s.sheetRows, 1);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.lifetime = s.startLifetime.Pick(random);
    // Not finite or not positive: the particle would never age out or would divide by zero; it is
    // never born.
    if (!Finite(p.lifetime) || p.lifetime <= 0) continue;
    Birth birth = PlaceOnShape(s.shape, random, shapeTime);
    float speed = s.startSpeed.Pick(random);
    p.position = birth.position;
    p.velocity = glm::vec3(birth.direction * (Finite(speed) ? speed : 0.0f), 0);
    if (world) {
      p.position = glm::vec3(toWorld * glm::vec4(p.position, 1));
      // The 0 leaves out the node's translation, which must move points but not velocities.
      p.velocity = glm::vec3(toWorld * glm::vec4(p.velocity, 0));
    }
    p.size = s.startSize.Pick(random);
    p.rotation = s.startRotation.Pick(random);
    // Pictures point up, and up is 90 degrees to atan2, so a particle heading straight up is not
    // turned.
    if (s.alignToDirection) p.rotation += glm::degrees(std::atan2(birth.direction.y, birth.direction.x)) - 90;
    p.angularVelocity = s.angularVelocity.Pick(random);
    p.color = s.startColor.Pick(random);
    p.swayPhase = random.Range(0.0f, glm::two_pi<float>());
    p.frame = s.randomFrame ? random.Range(0, frames) : 0;
    particles_.push_back(p);
  }
}

namespace {

gfx::Blend BlendOf(ParticleShader shader) {
  switch (shader) {
    case ParticleShader::AlphaBlended:
      return gfx::Blend::Alpha;
    case ParticleShader::SoftAdditive:
      return gfx::Blend::SoftAdditive;
    // None ends up here too, but HasContent stops Draw before it is asked for.
    default:
      return gfx::Blend::Additive;
  }
}

// One mesh holds at most this many particles: its indices are 16 bits.
constexpr size_t kQuadsPerMesh = 16000;

}  // namespace

void ParticleSystem::Draw(gfx::DrawList& list) {
  if (!HasContent()) return;
  const auto& s = settings;
  auto texture = s.texture ? s.texture : ParticleArt("dot");
  // World particles are taken back into the node's space because the mesh is placed by the list's
  // model matrix; without this they would be transformed twice.
  glm::mat4 toLocal = s.space == SimulationSpace::World ? glm::inverse(list.model()) : glm::mat4(1);
  int columns = std::max(s.sheetColumns, 1), rows = std::max(s.sheetRows, 1), frames = columns * rows;
  float aspect = Finite(s.aspect) && s.aspect > 0 ? s.aspect : 1;

  auto flush = [&] {
    if (indices_.empty()) return;
    gfx::MeshDraw mesh;
    mesh.positions = positions_;
    mesh.uvs = uvs_;
    mesh.colors = colors_;
    mesh.indices = indices_;
    mesh.texture = texture;
    mesh.blend = BlendOf(s.shader);
    list.Mesh(mesh);
    positions_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
  };
  positions_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    // Spawn admits only positive lifetimes, so this cannot divide by zero.
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    glm::vec4 color = p.color * s.colorOverLifetime.At(t);
    if (color.a <= 0) continue;
    float size = p.size * s.sizeOverLifetime.At(t);
    if (!(size > 0)) continue;

    glm::vec3 position = p.position;
    glm::vec3 velocity = p.velocity;
    if (s.space == SimulationSpace::World) {
      position = glm::vec3(toLocal * glm::vec4(position, 1));
      velocity = glm::vec3(toLocal * glm::vec4(velocity, 0));
    }
    // Sway shifts only the drawn place. It is not added to the particle's own position, so it
    // cannot build up from frame to frame.
    if (s.sway != 0) position.x += s.sway * std::sin(p.age * glm::two_pi<float>() * s.swayFrequency + p.swayPhase);

    // Half extents along the particle's own right and up.
    glm::vec2 up, right;
    float halfWidth = size / 2, halfHeight = size * aspect / 2;
    float speed = glm::length(glm::vec2(velocity));
    // A stretched particle points along its motion and ignores its rotation. Speed 10 with stretch
    // 0.1 makes it 1 unit longer. Near standstill there is no direction to normalise, so rotation
    // is used.
    if (s.stretch > 0 && speed > 1e-4f) {
      up = glm::vec2(velocity) / speed;
      halfHeight += speed * s.stretch / 2;
    } else {
      float r = glm::radians(p.rotation);
      up = {-std::sin(r), std::cos(r)};
    }
    right = {up.y, -up.x};
    glm::vec2 c{position};
    glm::vec2 dx = right * halfWidth, dy = up * halfHeight;

    int frame = p.frame;
    // With four frames and one cycle, t = 0.6 gives 2.4 and so frame 2; the remainder starts the
    // sheet over when there are more cycles.
    if (!s.randomFrame && s.sheetCycles > 0) frame = static_cast<int>(t * s.sheetCycles * frames) % frames;
    // A frame picked at birth may lie outside a sheet that has been made smaller since.
    frame = std::clamp(frame, 0, frames - 1);
    // The sheet is read row by row from its top.
    int column = frame % columns, row = frame / columns;
    float u0 = float(column) / columns, u1 = u0 + 1.0f / columns;
    // v runs up from the bottom, so row 0 ends at 1: frame 1 of a 2 × 2 sheet covers u 0.5 to 1
    // and v 0.5 to 1.
    float v1 = 1 - float(row) / rows, v0 = v1 - 1.0f / rows;

    auto base = static_cast<uint16_t>(positions_.size());
    // Corners go round from bottom left. The texture coordinates must keep this order, and the two
    // triangles share the diagonal from first to third.
    positions_.insert(positions_.end(), {c - dx - dy, c + dx - dy, c + dx + dy, c - dx + dy});
    uvs_.insert(uvs_.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    colors_.insert(colors_.end(), {color, color, color, color});
    indices_.insert(indices_.end(),
                    {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
    // At 16000 quads the highest index is 63999, which still fits in 16 bits. The flush empties
    // the buffers, so `base` starts from 0 again.
    if (positions_.size() >= kQuadsPerMesh * 4) flush();
  }
  flush();
}

bool ParticleSystem::HasContent() const { return !particles_.empty() && settings.shader != ParticleShader::None; }

}  // namespace engine::fx
