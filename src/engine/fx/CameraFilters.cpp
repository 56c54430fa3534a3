/*
 * Turns the settings of the camera filters into shader passes. A setter goes through Store, which
 * makes the number usable and asks for a new frame; when the filter is drawn, Apply fetches the
 * shared program for its kind and hands the stored numbers over as uniforms. Filters whose picture
 * moves by itself ask for the next frame from within Apply, while the broken glass does so from
 * Update as long as its animation runs. AddCameraFilters puts one of each on a camera, all
 * switched off.
 */
#include "engine/fx/CameraFilters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/fx/FilterShaders.h"
#include "engine/scene/Runtime.h"

namespace engine::fx {
namespace {

// A finite value clamped into its range; anything else is the fallback.
float Sane(float value, float low, float high, float fallback) {
  // The test comes first because std::clamp would pass a NaN straight through. An infinity also
  // gives the fallback and not the nearer limit: an infinite blur amount becomes 2, not 10.
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// Something on screen changed: the next frame is drawn again.
void Redraw() {
  // Settings may be changed before a Runtime exists; there is no frame to ask for then, and the
  // value is simply kept.
  if (Runtime::Exists()) Runtime::Current().MarkChanged();
}

// Stores a setting made safe, and shows it.
void Store(float& field, float value, float low, float high, float fallback) {
  field = Sane(value, low, high, fallback);
  // This happens even when the value stays the same, so code that calls a setter in every frame
  // also keeps every frame being drawn.
  Redraw();
}

// The address of the source function is the key, so filters of one kind get the same program, and
// the source text is fetched only when the program is made.
gfx::FilterShader& Program(const std::string& (*source)()) {
  // One program per filter kind, shared by every camera; compiled where it is first drawn.
  static std::map<const std::string& (*)(), std::unique_ptr<gfx::FilterShader>> programs;
  auto& program = programs[source];
  // A new key starts with a null pointer, which is what marks a program not yet compiled. Should
  // the construction throw, the entry stays null and the next draw tries again.
  if (!program) program = std::make_unique<gfx::FilterShader>(source());
  return *program;
}

using Uniform = gfx::FilterPass::Uniform;

}  // namespace

// --- grayscale

void GrayscaleFilter::SetAmount(float amount) { Store(amount_, amount, 0, 1, 1); }

void GrayscaleFilter::Apply(gfx::FilterPass& pass) {
  // glm::vec4 of a single number fills all four components with it; the other one-number uniforms
  // here are passed the same way.
  pass.Run(Program(shaders::Grayscale), {Uniform{"amount", glm::vec4(amount_)}});
}

// --- blur

void BlurFilter::SetAmount(float amount) { Store(amount_, amount, 0, 10, 2); }

void BlurFilter::Apply(gfx::FilterPass& pass) {
  // Pixels of spread grow with the picture, so a blur looks the same in every window size.
  float radius = amount_ * 2.6f * pass.source().height() / 960.0f * 2;
  // With the default amount of 2, a picture 960 high gives a radius of 2 * 2.6 * 1 * 2 = 10.4, and
  // one 480 high gives 5.2.
  pass.Run(Program(shaders::Blur), {Uniform{"radius", glm::vec4(radius)}});
}

// --- glitch

void GlitchFilter::SetNoise(float noise) { Store(noise_, noise, -10, 10, 0); }

// The floor of 0.15 keeps the strength above zero at the calm end: noise -5 gives 0.375, but -10
// would give -0.25. It takes over below a noise of -6.8; at the other end, noise 10 gives 2.25.
void GlitchFilter::Apply(gfx::FilterPass& pass) {
  // Noise 0 is a clear glitch, -5 a light one, 5 a heavy one.
  float strength = std::max(0.15f, 1 + noise_ / 8);
  pass.Run(Program(shaders::Glitch), {Uniform{"strength", glm::vec4(strength)}});
  // Without this the rows would stand still as soon as nothing else on screen changed.
  Redraw();
}

// --- bloom

void BloomFilter::SetIntensity(float intensity) { Store(intensity_, intensity, 0, 5, 0.7f); }

void BloomFilter::SetThreshold(float threshold) { Store(threshold_, threshold, 0, 0.95f, 0.72f); }

void BloomFilter::Apply(gfx::FilterPass& pass) {
  pass.Run(Program(shaders::Bloom),
           {Uniform{"intensity", glm::vec4(intensity_)}, Uniform{"threshold", glm::vec4(threshold_)}});
}

// --- old film

void OldFilmFilter::SetFramesPerSecond(float fps) { Store(framesPerSecond_, fps, 1, 60, 15); }

void OldFilmFilter::Apply(gfx::FilterPass& pass) {
  pass.Run(Program(shaders::OldFilm), {Uniform{"fps", glm::vec4(framesPerSecond_)}});
  Redraw();
}

// --- broken glass

// Each frame of the animation moves the amount this far.
constexpr float kGlassStep = 0.01f;

void BrokenGlassFilter::SetAmount(float amount) { Store(amount_, amount, 0, 1, 1); }

void BrokenGlassFilter::SetShadow(float shadow) { Store(shadow_, shadow, -1, 1, 1); }

// Sets the starting amount for the chosen direction, whatever it was before; None leaves the
// amount where it is. The filter is not switched on here, so one fresh from AddCameraFilters needs
// SetEnabled(true) as well.
void BrokenGlassFilter::StartAnimation(Animation animation) {
  animation_ = animation;
  if (animation == Animation::Break) amount_ = 0;
  if (animation == Animation::Restore) amount_ = 1;
  Redraw();
}

// Moves the amount one step per call, so a full run takes about 100 calls and its length in
// seconds follows the frame rate. SetAmount during a run does not stop it; the next step goes on
// from the new amount.
void BrokenGlassFilter::Update() {
  if (animation_ == Animation::None) return;
  if (animation_ == Animation::Break) {
    // Steps of 0.01 do not add up to exactly 1 in floating point; the min makes the run end on 1
    // itself, and the max below does the same for 0.
    amount_ = std::min(1.0f, amount_ + kGlassStep);
    if (amount_ >= 1) animation_ = Animation::None;
  } else {
    amount_ = std::max(0.0f, amount_ - kGlassStep);
    if (amount_ <= 0) {
      animation_ = Animation::None;
      // The amount is left at 0, so switching the filter on again shows nothing until the amount
      // is raised or Break is started.
      SetEnabled(false);
    }
  }
  Redraw();
}

void BrokenGlassFilter::Apply(gfx::FilterPass& pass) {
  pass.Run(Program(shaders::BrokenGlass), {Uniform{"amount", glm::vec4(amount_)}, Uniform{"shadow", glm::vec4(shadow_)},
                                           Uniform{"impact", glm::vec4(impact, 0, 0), 2}});
}

// --- dream

void DreamFilter::SetDistortion(float distortion) { Store(distortion_, distortion, 0, 20, 6); }

void DreamFilter::SetSpeed(float speed) { Store(speed_, speed, 0, 20, 5); }

void DreamFilter::Apply(gfx::FilterPass& pass) {
  pass.Run(Program(shaders::Dream),
           {Uniform{"distortion", glm::vec4(distortion_)}, Uniform{"speed", glm::vec4(speed_)}});
  Redraw();
}

// --- snow

void SnowFilter::SetIntensity(float intensity) { Store(intensity_, intensity, 0, 1, 0.95f); }

void SnowFilter::SetSize(float size) { Store(size_, size, 0, 4, 1); }

// The default of 0.95 reaches the shader as 0.5225, and the highest setting as 0.55.
void SnowFilter::Apply(gfx::FilterPass& pass) {
  // The intensity is the share of places with a flake; a full share would be a white wall.
  pass.Run(Program(shaders::Snow),
           {Uniform{"intensity", glm::vec4(intensity_ * 0.55f)}, Uniform{"size", glm::vec4(size_)}});
  Redraw();
}

// --- rain

void RainFilter::SetFade(float fade) { Store(fade_, fade, 0, 1, 0.5f); }
void RainFilter::SetIntensity(float intensity) { Store(intensity_, intensity, 0, 1, 0.5f); }
void RainFilter::SetDirection(float direction) { Store(direction_, direction, -1, 1, 0.12f); }
void RainFilter::SetDistortion(float distortion) { Store(distortion_, distortion, 0, 1, 0); }
void RainFilter::SetStormFlash(float flash) { Store(stormFlash_, flash, 0, 1, 0); }

void RainFilter::Apply(gfx::FilterPass& pass) {
  pass.Run(Program(shaders::Rain),
           {Uniform{"fade", glm::vec4(fade_)}, Uniform{"intensity", glm::vec4(intensity_)},
            Uniform{"direction", glm::vec4(direction_)}, Uniform{"distortion", glm::vec4(distortion_)},
            Uniform{"flash", glm::vec4(stormFlash_)}});
  Redraw();
}

// --- 2-D rain

void Rain2DEffect::SetParticleMultiplier(float multiplier) { Store(multiplier_, multiplier, 0, 50, 10); }
void Rain2DEffect::SetSpeed(float speed) { Store(speed_, speed, 0, 10, 1); }
void Rain2DEffect::SetDirection(float direction) { Store(direction_, direction, -5, 5, 1); }
void Rain2DEffect::SetZoom(float zoom) { Store(zoom_, zoom, 0.25f, 10, 2); }

// The slant and zoom are scaled so that the defaults arrive as 0.12 and 1; a direction of -5
// becomes -0.6 and a zoom of 10 becomes 5.
void Rain2DEffect::Apply(gfx::FilterPass& pass) {
  pass.Run(Program(shaders::Rain2D),
           {Uniform{"density", glm::vec4(multiplier_)}, Uniform{"speed", glm::vec4(speed_)},
            Uniform{"slant", glm::vec4(direction_ * 0.12f)}, Uniform{"zoom", glm::vec4(zoom_ / 2)}});
  Redraw();
}

// --- the stack

CameraFilterStack AddCameraFilters(Node& camera) {
  CameraFilterStack stack;
  stack.snow = camera.Add<SnowFilter>();
  stack.rain = camera.Add<RainFilter>();
  stack.rain2D = camera.Add<Rain2DEffect>();
  stack.dream = camera.Add<DreamFilter>();
  stack.glitch = camera.Add<GlitchFilter>();
  stack.blur = camera.Add<BlurFilter>();
  stack.bloom = camera.Add<BloomFilter>();
  stack.grayscale = camera.Add<GrayscaleFilter>();
  stack.oldFilm = camera.Add<OldFilmFilter>();
  stack.brokenGlass = camera.Add<BrokenGlassFilter>();
  // The list needs its type spelled out because the filters have different classes and share only
  // the CameraFilter base; &* turns each Ref into a plain pointer for that.
  for (gfx::CameraFilter* filter : std::initializer_list<gfx::CameraFilter*>{
           &*stack.snow, &*stack.rain, &*stack.rain2D, &*stack.dream, &*stack.glitch, &*stack.blur, &*stack.bloom,
           &*stack.grayscale, &*stack.oldFilm, &*stack.brokenGlass})
    filter->SetEnabled(false);
  return stack;
}

}  // namespace engine::fx
