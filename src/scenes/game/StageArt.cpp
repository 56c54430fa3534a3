#include "scenes/game/StageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "scenes/theme/Fields.h"
#include "scenes/theme/Painter.h"

namespace Vorlane::stage_art {
namespace {

using art::fields::RoundBox;
using glm::vec2;
using glm::vec3;

constexpr int kSkyWidth = 900;
constexpr int kSkyHeight = 1600;
constexpr int kStarCount = 320;
constexpr float kHorizon = 330;  // pixels from the bottom where the far hills begin

vec3 Hex(unsigned rgb) { return vec3((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff) / 255.0f; }

// A repeatable hash of an integer to 0..1, so the sky is the same on every run.
float Hash(uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  return static_cast<float>(n & 0xffffff) / static_cast<float>(0xffffff);
}

float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Rolling hills: the height of a ridge at x, from a few slow waves.
float Ridge(float x, float base, float amplitude, float phase) {
  return base + amplitude * (0.55f * std::sin(x * 0.0061f + phase) + 0.3f * std::sin(x * 0.0137f + phase * 2.3f) +
                             0.15f * std::sin(x * 0.031f + phase * 0.7f));
}

// The night sky at this many pixels. Positions below are in the full picture's pixels; `scale` turns
// them into the painted ones.
engine::gfx::Bitmap PaintNightSky(glm::ivec2 pixels) {
  const vec2 scale = vec2(pixels) / vec2(kSkyWidth, kSkyHeight);
  // Coverage of an edge at signed distance d inside it, softened over one painted pixel.
  auto cover = [&](float d) { return std::clamp(d * scale.y + 0.5f, 0.0f, 1.0f); };
  const vec3 zenith = Hex(0x080C24), high = Hex(0x121A3E), low = Hex(0x2C2C5C), dusk = Hex(0x5B3F68);
  const vec3 moonLight = Hex(0xFBF3E4);
  const vec2 moon{660, 1250};
  constexpr float kMoonRadius = 62, kHaloRadius = 260;
  const vec2 shadow = moon + vec2(26, 18);

  // Stars, brighter and denser high up; a few large ones with a soft glow.
  struct Star {
    vec2 at;
    float radius, brightness;
  };
  std::vector<Star> stars;
  for (int i = 0; i < kStarCount; ++i) {
    float height = std::pow(Hash(i * 3 + 1), 0.7f);
    Star star{{Hash(i * 3 + 2) * kSkyWidth, kHorizon + 60 + height * (kSkyHeight - kHorizon - 60)},
              0.6f + 1.3f * std::pow(Hash(i * 7 + 5), 3.0f),
              0.35f + 0.65f * Hash(i * 11 + 9) * (0.4f + 0.6f * height)};
    if (glm::length(star.at - moon) > kMoonRadius * 2.2f) stars.push_back(star);
  }

  auto bitmap = art::Paint(pixels, [&](vec2 centre) {
    vec2 p = centre / scale;
    float t = p.y / kSkyHeight;
    vec3 c = t > 0.55f ? glm::mix(high, zenith, Smooth(0.55f, 1.0f, t)) : glm::mix(low, high, Smooth(0.2f, 0.55f, t));
    c = glm::mix(c, dusk, (1 - Smooth(0.14f, 0.34f, t)) * 0.75f);
    float toMoon = glm::length(p - moon);
    c += moonLight * 0.16f * std::pow(std::max(0.0f, 1 - toMoon / kHaloRadius), 2.2f);
    // The crescent: the lit disc less the part its shadow covers.
    float lit = cover(kMoonRadius - toMoon) * cover(glm::length(p - shadow) - kMoonRadius * 0.92f);
    c = glm::mix(c, moonLight, lit);
    // A low mist where the sky meets the hills.
    c += Hex(0x8C6F9C) * 0.10f * std::exp(-std::pow((p.y - kHorizon - 20) / 70.0f, 2.0f));
    // Two ranges of hills, the nearer one darker.
    float far = Ridge(p.x, kHorizon, 70, 1.3f);
    float near = Ridge(p.x + 400, kHorizon - 120, 90, 4.1f);
    c = glm::mix(c, Hex(0x1A1D40), cover(far - p.y));
    c = glm::mix(c, Hex(0x0D1026), cover(near - p.y));
    return glm::vec4(c, 1);
  });
  // Stars drawn over the sky with soft edges; the hills hide none of them, as none sit that low.
  for (auto& star : stars) {
    float reach = std::ceil(star.radius * 4);
    int x0 = std::max(0, int((star.at.x - reach) * scale.x)),
        x1 = std::min(pixels.x - 1, int((star.at.x + reach) * scale.x));
    int y0 = std::max(0, int((star.at.y - reach) * scale.y)),
        y1 = std::min(pixels.y - 1, int((star.at.y + reach) * scale.y));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float d = glm::length(vec2((x + 0.5f) / scale.x, (y + 0.5f) / scale.y) - star.at);
        float core = cover(star.radius - d);
        float glow = 0.25f * std::exp(-d * d / (star.radius * star.radius * 3));
        float a = std::min(1.0f, (core + glow) * star.brightness);
        uint8_t* px = &bitmap.pixels[(size_t(y) * pixels.x + x) * 4];
        for (int k = 0; k < 3; ++k) {
          float tint = k == 2 ? 1.0f : 0.94f;
          float v = px[k] / 255.0f;
          px[k] = static_cast<uint8_t>(std::lround(std::min(1.0f, v + (tint - v) * a) * 255));
        }
      }
  }
  return bitmap;
}

}  // namespace

engine::gfx::SpritePtr NightSky() {
  // Painted when first shown, at the pixels the screen keeps of a full-size picture: the sprite
  // measures 900 × 1600 as every background does, and a small window holds a fraction of them.
  static const engine::gfx::SpritePtr sky = engine::gfx::MakeSprite(
      engine::gfx::Texture::Painted({kSkyWidth, kSkyHeight}, PaintNightSky, "default_night_sky"), {0, 0, 0, 0},
      "default_night_sky");
  return sky;
}

namespace {

constexpr int kMissingWidth = 560, kMissingHeight = 400;

// A framed picture of hills under a sun: what stands where a picture could not be had.
engine::gfx::Bitmap PaintMissingPicture(glm::ivec2) {
  constexpr int kWidth = kMissingWidth, kHeight = kMissingHeight;
  constexpr float kRadius = 40, kRim = 5, kInset = 40;
  const vec3 cream = Hex(0xFBF3E4), rim = Hex(0xDCCBAE), well = Hex(0xEFE2CB);
  const vec3 hill = Hex(0xC8466B), hillFar = Hex(0xE39AAE), sun = Hex(0xE9B949);
  const vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  return art::Paint({kWidth, kHeight}, [&](vec2 at) {
    vec2 p = at - centre;
    float outer = RoundBox(p, vec2(0), centre - vec2(2), kRadius);
    float alpha = art::Coverage(outer);
    vec3 c = glm::mix(cream, rim, std::clamp(outer + kRim + 0.5f, 0.0f, 1.0f));
    float inner = RoundBox(p, vec2(0), centre - vec2(kInset), kRadius * 0.5f);
    if (inner < 0.5f) {
      vec3 w = well;
      // The scene in the well is laid out on the pixels' corners, not their centres.
      vec2 q = glm::floor(at) - vec2(kInset);
      float sunAt = glm::length(q - vec2(340, 230));
      w = glm::mix(w, sun, std::clamp(38 - sunAt + 0.5f, 0.0f, 1.0f));
      float far = 120 + 60 * std::sin(q.x * 0.018f + 0.8f);
      w = glm::mix(w, hillFar, std::clamp(far - q.y + 0.5f, 0.0f, 1.0f));
      float near = 80 + 50 * std::sin(q.x * 0.024f + 3.0f);
      w = glm::mix(w, hill, std::clamp(near - q.y + 0.5f, 0.0f, 1.0f));
      c = glm::mix(c, w, art::Coverage(inner));
    }
    return art::Premultiply({c, alpha});
  });
}

}  // namespace

engine::gfx::SpritePtr MissingPicture() {
  static const engine::gfx::SpritePtr picture = engine::gfx::MakeSprite(
      engine::gfx::Texture::Painted({kMissingWidth, kMissingHeight}, PaintMissingPicture, "default_minicut"),
      {0, 0, 0, 0}, "default_minicut");
  return picture;
}

}  // namespace Vorlane::stage_art
