/*
 * Holds the GLSL text of ten screen filters as C++ strings. Each accessor joins shared helper text
 * with a body of its own on first call, then returns the same string by reference. The pieces are
 * only text here: `source`, `sourceSize` and `time` are used but not declared, so whatever wraps a
 * program has to declare them, while the other uniforms are declared in each body. The moving
 * effects keep no state between frames. They derive everything from `time` and hashes of cell or
 * frame numbers, so the same time and uniforms give the same picture.
 */
#include "engine/fx/FilterShaders.h"

#include <string>

// Fragment programs of the camera filters. Each defines `vec4 Filter(vec2 uv)` over `source`, whose
// colours are premultiplied by alpha; every program keeps them so.
namespace engine::fx::shaders {
namespace {

// Starts each program, so a name added here must not clash with one in any body. Sums that add
// light or split channels can push a colour above its alpha, and those bodies end in Valid. Aspect
// turns uv.x into units of screen height, which keeps round things round.
const std::string kCommon = R"(
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
vec2 Hash2(vec2 p) {
  p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
  return fract(sin(p) * 43758.5453);
}
// Premultiplied `top` over `bottom`.
vec4 Over(vec4 top, vec4 bottom) { return top + bottom * (1.0 - top.a); }
// Keeps a premultiplied colour valid: no channel above its alpha.
vec4 Valid(vec4 c) { c.a = clamp(c.a, 0.0, 1.0); return vec4(clamp(c.rgb, 0.0, c.a), c.a); }
float Aspect() { return sourceSize.x / sourceSize.y; }
)";

// Falling streaks of one depth: `scale` cells across, moving `speed` screen heights a second, slanted
// by `slant`; `density` of the cells hold one. Returns coverage.
const std::string kStreaks = R"(
float Streaks(vec2 uv, float scale, float speed, float slant, float density, float width, float seed) {
  vec2 p = vec2(uv.x * Aspect() + uv.y * slant, uv.y);
  p = p * vec2(scale, scale * 0.12) + vec2(0.0, time * speed * scale * 0.12);
  vec2 cell = floor(p);
  vec2 f = fract(p);
  vec2 h = Hash2(cell + seed);
  if (h.x > density) return 0.0;
  float x = abs(f.x - (0.2 + 0.6 * h.y));
  float head = fract(h.x * 7.31 + h.y);
  float along = smoothstep(head, head + 0.05, f.y) * smoothstep(head + 0.55, head + 0.2, f.y);
  return smoothstep(width, 0.0, x) * along;
}
// Three depths of streaks, far ones fine and slow, near ones thick and fast.
float RainLayers(vec2 uv, float scale, float speed, float slant, float density) {
  return Streaks(uv, 90.0 * scale, 2.2 * speed, slant, density, 0.12, 1.0) * 0.5 +
         Streaks(uv, 55.0 * scale, 2.8 * speed, slant, density, 0.1, 4.0) * 0.7 +
         Streaks(uv, 30.0 * scale, 3.6 * speed, slant, density * 0.8, 0.08, 8.0) * 0.9;
}
)";

// A spiral of taps over a disc: the same shape spreads the blur and gathers the bloom.
const std::string kSpiral = R"(
const int kTaps = 40;
vec2 SpiralTap(int i, out float r) {
  r = sqrt((float(i) + 0.5) / float(kTaps));
  float a = float(i) * 2.39996;
  return vec2(cos(a), sin(a)) * r;
}
)";

}  // namespace

// The weights of kLuma add up to 1, so the grey of a premultiplied colour cannot exceed its alpha
// and no Valid is needed for amounts in 0..1. For (0.5, 0.25, 0) at alpha 0.5 the grey is about
// 0.296.
const std::string& Grayscale() {
  // Built on the first call from kCommon, which is itself set up at program start. Calling any of
  // these accessors from another file's static initialiser could therefore read kCommon before it
  // exists.
  static const std::string source = kCommon + R"(
uniform float amount;
vec4 Filter(vec2 uv) {
  vec4 c = texture(source, uv);
  return vec4(mix(c.rgb, vec3(dot(c.rgb, kLuma)), amount), c.a);
}
)";
  return source;
}

// Takes 40 taps whatever the radius, so a larger blur costs no more but spaces its taps further
// apart. The square root in SpiralTap spreads them evenly over the disc's area, and the weight
// falls from about 0.99 at the first tap to 0.41 at the last. Dividing by the summed weights keeps
// the brightness. Radius 0 puts all the taps on the same pixel and returns the picture as it was.
const std::string& Blur() {
  static const std::string source = kCommon + kSpiral + R"(
uniform float radius;  // pixels
vec4 Filter(vec2 uv) {
  vec4 sum = vec4(0.0);
  float total = 0.0;
  for (int i = 0; i < kTaps; ++i) {
    float r;
    vec2 o = SpiralTap(i, r) * radius / sourceSize;
    float w = 1.0 - 0.6 * r * r;
    sum += texture(source, uv + o) * w;
    total += w;
  }
  return sum / total;
}
)";
  return source;
}

// The hashes take a tick that changes 14 times a second, so tears hold still between ticks. About
// a fifth of the 28 bands jump, by at most 0.04 of the width at strength 1. Red and blue come from
// either side of the pixel, so alpha takes the largest of the three samples. The constant lift of
// 0.06 cancels `roll` except in a thin line, which shows as a bright bar travelling across the
// picture.
const std::string& Glitch() {
  static const std::string source = kCommon + R"(
uniform float strength;
vec4 Filter(vec2 uv) {
  float tick = floor(time * 14.0);
  float band = floor(uv.y * 28.0);
  float jump = step(0.8, Hash(vec2(band, tick))) * (Hash(vec2(tick, band)) - 0.5) * 0.08 * strength;
  float slab = floor(uv.y * 5.0 + Hash(vec2(tick, 3.0)) * 5.0);
  float block = step(0.9, Hash(vec2(slab, tick + 7.0))) * (Hash(vec2(tick, slab)) - 0.5) * 0.2 * strength;
  float wobble = sin(uv.y * 90.0 + time * 31.0) * 0.0012 * strength;
  vec2 p = vec2(fract(uv.x + jump + block + wobble), uv.y);
  float split = (0.003 + abs(jump + block) * 0.4) * strength;
  vec4 c = texture(source, p);
  vec4 r = texture(source, p + vec2(split, 0.0));
  vec4 b = texture(source, p - vec2(split, 0.0));
  c = vec4(r.r, c.g, b.b, max(c.a, max(r.a, b.a)));
  float scan = 1.0 - 0.12 * min(strength, 1.5) * (0.5 + 0.5 * sin(uv.y * sourceSize.y * 1.5708));
  float grain = (Hash(floor(uv * sourceSize * 0.5) + tick) - 0.5) * 0.1 * strength;
  float roll = smoothstep(0.0, 0.02, abs(fract(uv.y - time * 0.23) - 0.5)) * 0.06 * strength;
  c.rgb = c.rgb * scan + (grain - roll + 0.06 * strength) * c.a;
  return Valid(c);
}
)";
  return source;
}

// Only light above the threshold is gathered, then divided by 1 - threshold to use the full range
// again: a surrounding of 0.8 with threshold 0.6 gives 0.2 / 0.4 = 0.5 times the intensity. The
// threshold must therefore stay below 1. Alpha rises to the glow's luma, or the glow would be
// clamped away over transparent pixels.
const std::string& Bloom() {
  static const std::string source = kCommon + kSpiral + R"(
uniform float intensity;
uniform float threshold;
vec4 Filter(vec2 uv) {
  vec4 c = texture(source, uv);
  float radius = sourceSize.y * 0.045;
  vec3 glow = vec3(0.0);
  float total = 0.0;
  for (int i = 0; i < kTaps; ++i) {
    float r;
    vec2 o = SpiralTap(i, r) * radius / sourceSize;
    vec3 s = texture(source, uv + o).rgb;
    float w = exp(-r * r * 3.0);
    glow += max(s - vec3(threshold), 0.0) * w;
    total += w;
  }
  glow = glow / total / (1.0 - threshold) * intensity;
  return Valid(vec4(c.rgb + glow, max(c.a, dot(glow, kLuma))));
}
)";
  return source;
}

// Randomness is keyed to `frame`, so jitter, grain and scratches change together and hold in
// between. At 12 fps, time 1.30 gives frame 15, which lasts until 1.333. The step thresholds set
// how often a flaw appears: 0.45 shows the first scratch in about 55% of frames. Added light is
// scaled by alpha to leave transparent areas empty.
const std::string& OldFilm() {
  static const std::string source = kCommon + R"(
uniform float fps;
vec4 Filter(vec2 uv) {
  float frame = floor(time * fps);
  vec2 jitter = (vec2(Hash(vec2(frame, 1.0)), Hash(vec2(frame, 2.0))) - 0.5) * vec2(0.002, 0.005);
  vec4 c = texture(source, uv + jitter);
  float l = dot(c.rgb, kLuma);
  vec3 sepia = vec3(l) * vec3(1.08, 0.88, 0.64) + vec3(0.05, 0.03, 0.0) * c.a;
  float flicker = 0.92 + 0.08 * Hash(vec2(frame, 5.0));
  float grain = (Hash(floor(uv * sourceSize * 0.7) + frame * 0.37) - 0.5) * 0.14;
  float scratchX = Hash(vec2(frame, 7.0));
  float scratch = step(0.45, Hash(vec2(frame, 8.0))) * smoothstep(0.0025, 0.0, abs(uv.x - scratchX)) * 0.3;
  float scratch2 = step(0.7, Hash(vec2(frame, 9.0))) * smoothstep(0.0015, 0.0, abs(uv.x - Hash(vec2(frame, 10.0)))) * 0.2;
  vec2 dust = vec2(Hash(vec2(frame, 11.0)), Hash(vec2(frame, 12.0)));
  float speck = smoothstep(0.008, 0.003, length((uv - dust) * vec2(Aspect(), 1.0))) * step(0.3, Hash(vec2(frame, 13.0)));
  vec2 v = (uv - 0.5) * vec2(1.0, 0.9);
  float vignette = smoothstep(0.78, 0.25, length(v));
  vec3 rgb = (sepia * flicker + (grain + scratch + scratch2) * c.a) * mix(0.35, 1.0, vignette) - speck * 0.6 * c.a;
  return Valid(vec4(rgb, c.a));
}
)";
  return source;
}

// Shards are the cells around scattered points. The first loop finds the nearest point, the second
// the distance to the closest border, halfway between that point and another. It looks two cells
// out because a bordering point can lie beyond the first ring, and the 1e-5 test skips the nearest
// point itself, whose zero vector cannot be normalised. All changes scale with `reach`, so amount
// 0 leaves the picture alone. Positive `shadow` darkens the sides of cracks, negative lightens
// them.
const std::string& BrokenGlass() {
  static const std::string source = kCommon + R"(
uniform float amount;
uniform float shadow;
uniform vec2 impact;
vec4 Filter(vec2 uv) {
  vec2 q = (uv - impact) * vec2(Aspect(), 1.0);
  float r = length(q);
  // Shards are small near the impact and large far from it.
  vec2 w = q / pow(max(r, 0.002), 0.55) * 4.2;
  vec2 cell = floor(w);
  vec2 f = fract(w);
  vec2 nearest = vec2(0.0);
  vec2 nearestCell = vec2(0.0);
  float best = 8.0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      vec2 g = vec2(float(i), float(j));
      vec2 d = g + Hash2(cell + g) - f;
      float dd = dot(d, d);
      if (dd < best) { best = dd; nearest = d; nearestCell = cell + g; }
    }
  float edge = 8.0;
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      vec2 g = vec2(float(i), float(j));
      vec2 d = g + Hash2(cell + g) - f;
      vec2 between = d - nearest;
      if (dot(between, between) > 1e-5) edge = min(edge, dot(0.5 * (nearest + d), normalize(between)));
    }
  // Cracks reach further from the impact as the amount grows.
  float reach = smoothstep(amount * 1.3, amount * 1.3 - 0.2, r) * smoothstep(0.0, 0.15, amount);
  float width = 0.018 * (0.6 + r);
  vec2 shift = (Hash2(nearestCell + 7.0) - 0.5) * 0.014 * reach;
  vec4 c = texture(source, uv + shift);
  c.rgb *= 1.0 + (Hash(nearestCell + 3.0) - 0.5) * 0.3 * reach;
  float line = smoothstep(width * 0.5, 0.0, edge) * reach;
  float side = smoothstep(width * 3.5, width * 0.5, edge) * reach;
  float dark = max(shadow, 0.0), light = max(-shadow, 0.0);
  c.rgb = c.rgb * (1.0 - side * 0.5 * dark) + side * 0.3 * light * c.a;
  c = Over(vec4(vec3(0.92), 0.92) * line, c);
  float dust = smoothstep(0.06, 0.0, r) * reach;
  c = Over(vec4(vec3(0.85), 0.85) * dust * (0.5 + 0.5 * Hash(floor(uv * sourceSize))), c);
  return Valid(c);
}
)";
  return source;
}

// The picture is blended with a 35% echo displaced the opposite way and 1.6 times as far, which
// gives the doubled look. Haze grows with distortion up to 8 and then stays at its limit, while
// the waves keep growing. Distortion 0 leaves the picture unchanged.
const std::string& Dream() {
  static const std::string source = kCommon + R"(
uniform float distortion;
uniform float speed;
vec4 Filter(vec2 uv) {
  float s = distortion * 0.0022;
  float t = time * speed * 0.4;
  vec2 o = vec2(sin(uv.y * 11.0 + t) + 0.5 * sin(uv.y * 23.0 - t * 1.3),
                0.6 * cos(uv.x * 9.0 + t * 0.8) + 0.3 * sin((uv.x + uv.y) * 17.0 + t)) * s;
  vec4 c = texture(source, uv + o);
  vec4 echo = texture(source, uv - o * 1.6);
  c = mix(c, echo, 0.35);
  float haze = smoothstep(0.3, 0.85, length((uv - 0.5) * vec2(1.0, 0.8))) * min(distortion / 8.0, 1.0) * 0.35;
  return Valid(Over(vec4(0.95, 0.92, 1.0, 1.0) * haze, c));
}
)";
  return source;
}

// `intensity` is the share of cells that hold a flake. A pixel looks only at its own cell, so a
// flake has to fit inside it: centres come within 0.15 of the border and radii reach 0.12 times
// `size`, so flakes can be cut off above size 1.25. Speeds are in cells a second, so the far layer
// falls 0.9 / 34 = 0.026 heights a second and the near one 4 / 6 = 0.67.
const std::string& Snow() {
  static const std::string source = kCommon + R"(
uniform float intensity;
uniform float size;
float Flakes(vec2 uv, float scale, float speed, float seed) {
  vec2 p = uv * vec2(Aspect(), 1.0) * scale;
  p.y += time * speed;
  p.x += sin(time * 0.7 + seed + p.y * 0.35) * 0.35;
  vec2 cell = floor(p);
  vec2 h = Hash2(cell + seed);
  if (h.x > intensity) return 0.0;
  vec2 centre = 0.5 + (Hash2(cell + seed + 17.0) - 0.5) * 0.7;
  float radius = (0.05 + 0.07 * h.y) * size;
  float d = length(fract(p) - centre);
  return smoothstep(radius, radius * 0.25, d);
}
vec4 Filter(vec2 uv) {
  vec4 c = texture(source, uv);
  float flake = Flakes(uv, 34.0, 0.9, 1.0) * 0.55 + Flakes(uv, 20.0, 1.6, 5.0) * 0.75 +
                Flakes(uv, 12.0, 2.6, 9.0) * 0.9 + Flakes(uv, 6.0, 4.0, 13.0) * 0.7;
  flake = clamp(flake, 0.0, 1.0);
  vec4 cold = vec4(c.rgb * vec3(0.93, 0.96, 1.04) + vec3(0.03) * c.a, c.a);
  return Valid(Over(vec4(1.0) * flake, cold));
}
)";
  return source;
}

// `intensity` sets both the share of cells with streaks and the gloom, while `fade` thins only the
// streaks and still leaves a quarter of them at 0. Lightning is drawn anew for each third of a
// second: about 7% of these slots flash, starting at full light and dying away within the slot.
const std::string& Rain() {
  // kStreaks calls Aspect and Hash2, and GLSL needs a function declared before its use, so kCommon
  // has to come first.
  static const std::string source = kCommon + kStreaks + R"(
uniform float fade;
uniform float intensity;
uniform float direction;
uniform float distortion;
uniform float flash;
vec4 Filter(vec2 uv) {
  vec2 ripple = vec2(sin(uv.y * 60.0 + time * 9.0), cos(uv.x * 50.0 - time * 7.0)) * 0.004 * distortion;
  vec4 c = texture(source, uv + ripple);
  float rain = clamp(RainLayers(uv, 1.0, 1.0, direction, intensity) * (0.25 + 0.75 * fade), 0.0, 1.0);
  vec3 gloom = mix(c.rgb, vec3(dot(c.rgb, kLuma)) * vec3(0.82, 0.88, 1.0), 0.45 * intensity) * (1.0 - 0.3 * intensity);
  float bolt = step(0.93, Hash(vec2(floor(time * 3.0), 2.0))) * (1.0 - fract(time * 3.0));
  float light = flash * bolt * 0.8;
  vec4 wet = vec4(gloom + light * c.a, c.a);
  return Valid(Over(vec4(0.8, 0.85, 0.95, 1.0) * rain * 0.8, wet));
}
)";
  return source;
}

// Density 10 gives amount 1 and fills 45% of the cells; from about 22 on they are all filled.
// Splashes reach full strength at density 10 already. Each is a ring that widens and fades with
// `phase`, then starts over, and shows only in the lowest 0.22 of the picture. `zoom` is a divisor
// and must not be 0.
const std::string& Rain2D() {
  static const std::string source = kCommon + kStreaks + R"(
uniform float density;
uniform float speed;
uniform float slant;
uniform float zoom;
float Splashes(vec2 uv) {
  vec2 p = vec2(uv.x * Aspect() * 14.0 / zoom, uv.y * 40.0 / zoom);
  vec2 cell = floor(p);
  vec2 h = Hash2(cell + 31.0);
  float phase = fract(time * (1.2 + h.x) * speed + h.y);
  vec2 centre = vec2(0.5, 0.5);
  vec2 d = (fract(p) - centre) * vec2(1.0, 2.2);
  float ring = smoothstep(0.05, 0.0, abs(length(d) - phase * 0.45)) * (1.0 - phase);
  return ring * step(0.55, h.x) * smoothstep(0.22, 0.0, uv.y);
}
vec4 Filter(vec2 uv) {
  vec4 c = texture(source, uv);
  float scale = 1.0 / zoom;
  float amount = clamp(density / 10.0, 0.0, 5.0);
  float fill = clamp(0.45 * amount, 0.0, 1.0);
  float rain = RainLayers(uv, 0.8 * scale, 0.9 * speed, slant, fill) * 0.85;
  rain = clamp(rain + Splashes(uv) * 0.6 * min(amount, 1.0), 0.0, 1.0);
  return Valid(Over(vec4(0.78, 0.86, 1.0, 1.0) * rain * 0.75, c));
}
)";
  return source;
}

}  // namespace engine::fx::shaders
