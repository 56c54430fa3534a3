#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Node.h"

// Post-processing filters for cameras. Each is a component on a camera's node that changes the
// camera's picture while it is enabled; a disabled filter, or one whose setting leaves the picture as
// it is (a grey amount of 0), costs no pass at all. On a camera without a clear colour a filter works
// on everything drawn before it in its viewport, so a filter on the topmost camera filters the screen.
//
// Setters take any float: a number that is not finite falls back to the filter's default, and each
// value is clamped to the range its comment gives.
namespace engine::fx {

// Turns colours toward grey: 0 leaves them, 1 is fully grey.
class GrayscaleFilter final : public gfx::CameraFilter {
 public:
  float amount() const { return amount_; }
  void SetAmount(float amount);  // 0..1, default 1
  bool Active() const override { return amount_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float amount_ = 1;
};

// Softens the picture; the amount is about how many pixels of a 960-pixel-high screen are spread.
class BlurFilter final : public gfx::CameraFilter {
 public:
  float amount() const { return amount_; }
  void SetAmount(float amount);  // 0..10, default 2
  bool Active() const override { return amount_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float amount_ = 2;
};

// A broken television: rows that jump aside, colours that split, scan lines and snow. The noise makes
// it calmer below 0 and wilder above.
class GlitchFilter final : public gfx::CameraFilter {
 public:
  float noise() const { return noise_; }
  void SetNoise(float noise);  // -10..10, default 0
  void Apply(gfx::FilterPass& pass) override;

 private:
  float noise_ = 0;
};

// Bright parts of the picture glow into their surroundings.
class BloomFilter final : public gfx::CameraFilter {
 public:
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity);  // 0..5, default 0.7
  float threshold() const { return threshold_; }
  void SetThreshold(float threshold);  // 0..0.95, default 0.72
  bool Active() const override { return intensity_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float intensity_ = 0.7f;
  float threshold_ = 0.72f;
};

// Old film: sepia, a flickering exposure, grain, scratches and dust, and a picture that shakes a little
// in its gate. Those change this many times a second.
class OldFilmFilter final : public gfx::CameraFilter {
 public:
  float framesPerSecond() const { return framesPerSecond_; }
  void SetFramesPerSecond(float fps);  // 1..60, default 15
  void Apply(gfx::FilterPass& pass) override;

 private:
  float framesPerSecond_ = 15;
};

// Glass broken by a blow: cracks spread from the point of impact as the amount grows, each shard
// shifting the picture a little. The shadow darkens the cracks' sides (above 0) or lights them
// (below 0). It can animate itself toward broken or back to whole, 0.01 a frame; once whole again it
// switches itself off.
class BrokenGlassFilter final : public gfx::CameraFilter {
 public:
  enum class Animation { None, Break, Restore };

  float amount() const { return amount_; }
  void SetAmount(float amount);  // 0..1, default 1
  float shadow() const { return shadow_; }
  void SetShadow(float shadow);  // -1..1, default 1
  // Where the blow struck, in fractions of the picture (x, y from the lower left).
  glm::vec2 impact{0.56f, 0.58f};

  // Break: from whole (amount 0) to broken (1). Restore: from broken (1) to whole, then off.
  void StartAnimation(Animation animation);
  void StopAnimation() { animation_ = Animation::None; }
  Animation animation() const { return animation_; }

  bool Active() const override { return amount_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 protected:
  void Update() override;

 private:
  float amount_ = 1;
  float shadow_ = 1;
  Animation animation_ = Animation::None;
};

// A dream: the picture sways in slow waves. Distortion is how far, speed how fast.
class DreamFilter final : public gfx::CameraFilter {
 public:
  float distortion() const { return distortion_; }
  void SetDistortion(float distortion);  // 0..20, default 6
  float speed() const { return speed_; }
  void SetSpeed(float speed);  // 0..20, default 5
  bool Active() const override { return distortion_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float distortion_ = 6;
  float speed_ = 5;
};

// Heavy snow in front of the camera, near flakes large and fast, far ones small and slow.
class SnowFilter final : public gfx::CameraFilter {
 public:
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity);  // 0..1 share of places with a flake, default 0.95
  float size() const { return size_; }
  void SetSize(float size);  // 0..4, default 1
  bool Active() const override { return intensity_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float intensity_ = 0.95f;
  float size_ = 1;
};

// A downpour: dense streaks, a darker sky, drops that bend the picture behind them, and lightning.
class RainFilter final : public gfx::CameraFilter {
 public:
  float fade() const { return fade_; }
  void SetFade(float fade);  // 0..1 how clearly the streaks show, default 0.5
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity);  // 0..1 how many, default 0.5
  float direction() const { return direction_; }
  void SetDirection(float direction);  // -1..1 slant to the right, default 0.12
  float distortion() const { return distortion_; }
  void SetDistortion(float distortion);  // 0..1, default 0
  float stormFlash() const { return stormFlash_; }
  void SetStormFlash(float flash);  // 0..1 strength of the lightning, default 0
  bool Active() const override { return intensity_ > 0 || stormFlash_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float fade_ = 0.5f, intensity_ = 0.5f, direction_ = 0.12f, distortion_ = 0, stormFlash_ = 0;
};

// Rain as drawn weather: falling drops and splashes at the bottom, lighter than the downpour.
class Rain2DEffect final : public gfx::CameraFilter {
 public:
  float particleMultiplier() const { return multiplier_; }
  void SetParticleMultiplier(float multiplier);  // 0..50, default 10
  float speed() const { return speed_; }
  void SetSpeed(float speed);  // 0..10, default 1
  float direction() const { return direction_; }
  void SetDirection(float direction);  // -5..5, wind to the right, default 1
  float zoom() const { return zoom_; }
  void SetZoom(float zoom);  // 0.25..10, larger sees the rain from further, default 2
  bool Active() const override { return multiplier_ > 0; }
  void Apply(gfx::FilterPass& pass) override;

 private:
  float multiplier_ = 10, speed_ = 1, direction_ = 1, zoom_ = 2;
};

// All filters on one camera, switched off, in the order they stack: the weather first, then what
// bends or softens the picture, then what colours it, and the glass in front of it all.
struct CameraFilterStack {
  Ref<SnowFilter> snow;
  Ref<RainFilter> rain;
  Ref<Rain2DEffect> rain2D;
  Ref<DreamFilter> dream;
  Ref<GlitchFilter> glitch;
  Ref<BlurFilter> blur;
  Ref<BloomFilter> bloom;
  Ref<GrayscaleFilter> grayscale;
  Ref<OldFilmFilter> oldFilm;
  Ref<BrokenGlassFilter> brokenGlass;
};
CameraFilterStack AddCameraFilters(Node& camera);

}  // namespace engine::fx
