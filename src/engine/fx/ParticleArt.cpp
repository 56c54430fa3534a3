/*
 * Paints small white pictures from formulas and hands them out as textures. Each picture is a
 * function giving the coverage at a point, and a table ties it to a name and a size. ParticleArt
 * looks in its cache first; on a miss PaintParticleArt finds the table row, Paint samples the
 * function at each pixel, and the result becomes a cached texture. The noise is seeded with
 * constants, so a picture comes out the same on each run. A new picture needs only a coverage
 * function and a table row.
 */
#include "engine/fx/ParticleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/Window.h"

namespace engine::fx {
namespace {

// The edges may be given high first to get a falling ramp, as most calls here do: Smooth(1, 0.82,
// r) is 1 up to 0.82, 0.5 at 0.91 and 0 from 1 on. Equal edges would divide by zero.
float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Value noise on a lattice, the same on every machine.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic makes overflow wrap in a defined way and accepts negative lattice points.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Only 24 bits are kept because a float holds them exactly; the result covers 0 to 1, both
  // included.
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 0xffffff;
}

float Noise(float x, float y, int seed) {
  // Floor, not a plain cast, which would round towards zero: -0.3 has to fall in cell -1 with
  // fraction 0.7, or the noise would fold over at 0.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

// Each octave has half the weight of the one before and its own seed. Dividing by the total
// weight, 0.9375 for four octaves, keeps the result in 0..1 however many are summed.
float Fractal(float x, float y, int seed, int octaves = 4) {
  float sum = 0, amplitude = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + i * 17) * amplitude;
    total += amplitude;
    x *= 2.03f;
    y *= 2.03f;
    amplitude *= 0.5f;
  }
  return sum / total;
}

// Coverage at a point of the square picture, x and y in -1..1 (y up).
using Coverage = std::function<float(float x, float y)>;

gfx::Bitmap Paint(int size, const Coverage& coverage) {
  gfx::Bitmap bitmap{size, size, std::vector<uint8_t>(size * size * 4)};
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      // Samples pixel centres: at size 64 the first column is x = -0.984. Row 0 is the bottom of
      // the picture, as y grows with j.
      float x = (i + 0.5f) / size * 2 - 1, y = (j + 0.5f) / size * 2 - 1;
      auto value = static_cast<uint8_t>(std::lround(std::clamp(coverage(x, y), 0.0f, 1.0f) * 255));
      uint8_t* p = &bitmap.pixels[(j * size + i) * 4];
      p[0] = p[1] = p[2] = p[3] = value;  // white, premultiplied
    }
  return bitmap;
}

float Dot(float x, float y) {
  float r = std::hypot(x, y);
  float glow = std::exp(-r * r * 5.5f);
  // The glow is still about 0.004 at r = 1, so the ramp takes it to exactly 0 and the round
  // picture ends before the edge of its square.
  return glow * Smooth(1.0f, 0.82f, r);
}

float Disc(float x, float y) {
  float r = std::hypot(x, y);
  return Smooth(1.0f, 0.9f, r) * (0.82f + 0.18f * Smooth(0.9f, 0.2f, r));
}

float Ring(float x, float y) {
  float r = std::hypot(x, y);
  float rim = Smooth(0.06f, 0.0f, std::abs(r - 0.86f));
  float film = 0.08f * Smooth(0.9f, 0.5f, r);
  // A window highlight near the top left, and a faint one opposite.
  float hx = x + 0.38f, hy = y - 0.42f;
  float highlight = std::exp(-(hx * hx * 9 + hy * hy * 22)) * 0.95f;
  float low = std::exp(-((x - 0.45f) * (x - 0.45f) * 30 + (y + 0.5f) * (y + 0.5f) * 30)) * 0.35f;
  // Takes the strongest part instead of the sum, so the highlights do not burn out where they
  // cross the film.
  return std::max({rim * 0.9f, film, highlight, low}) * Smooth(1.0f, 0.94f, r);
}

float Hexagon(float x, float y) {
  // Distance to a regular hexagon with flat top and bottom.
  float ax = std::abs(x) * 1.1f, ay = std::abs(y) * 1.1f;
  // The 1.1 scale leaves room for the corners: the body ends at d = 0.9, which puts a corner at x
  // = 0.9 / 0.866 / 1.1 = 0.945, inside the square.
  float d = std::max(ay, ax * 0.8660254f + ay * 0.5f);
  float body = Smooth(0.9f, 0.84f, d);
  float rim = Smooth(0.05f, 0.0f, std::abs(d - 0.84f));
  return std::max(body * 0.55f, rim * 0.95f);
}

float Streak(float x, float y) {
  float along = Smooth(1.0f, 0.0f, std::abs(y));
  float across = std::exp(-x * x * 60);
  return along * across;
}

float Spark(float x, float y) {
  float r = std::hypot(x, y);
  float core = std::exp(-r * r * 40);
  float rays = std::exp(-std::abs(x) * 40) * Smooth(1.0f, 0.0f, std::abs(y)) +
               std::exp(-std::abs(y) * 40) * Smooth(1.0f, 0.0f, std::abs(x));
  float diagonal = 0.35f * (std::exp(-std::abs(x - y) * 30) + std::exp(-std::abs(x + y) * 30)) * Smooth(0.7f, 0.0f, r);
  return std::min(1.0f, core + rays * 0.8f + diagonal) * Smooth(1.0f, 0.9f, r);
}

float FlareRing(float x, float y) {
  float r = std::hypot(x, y);
  float ring = Smooth(0.12f, 0.0f, std::abs(r - 0.78f)) * 0.8f;
  float fill = 0.22f * Smooth(0.8f, 0.3f, r);
  return std::max(ring, fill) * Smooth(1.0f, 0.92f, r);
}

float Tongue(float x, float y, int seed) {
  // A tongue of fire: a round glowing foot that narrows and sways to a point.
  float v = (y + 1) / 2;  // 0 at the bottom
  // The sway grows with the square of the height, so the foot stays put while the tip moves.
  float sway = (Fractal(v * 1.8f, 0.5f, seed) - 0.5f) * 0.9f * v * v;
  // Flames samples up to 1.05, where v is 1.025. Without the max, pow would get a negative base
  // and return NaN.
  float width = 0.62f * std::pow(std::max(0.0f, 1 - v), 1.1f) * (0.6f + 0.4f * Smooth(0.0f, 0.3f, v));
  float d = std::abs(x - sway) / std::max(width, 0.001f);
  float foot = Smooth(0.0f, 0.22f, v);
  float body = Smooth(1.0f, 0.35f, d) * foot;
  // Brightest low in the middle, as a flame is.
  float core = Smooth(0.8f, 0.0f, d) * Smooth(0.75f, 0.15f, v) * foot;
  float lick = 0.85f + 0.15f * Fractal(x * 3 + 3, y * 3 - 1, seed + 4, 2);
  return std::min(1.0f, (body * 0.75f + core * 0.35f) * lick);
}

float Flame(float x, float y) { return Tongue(x, y, 7); }

// Four tongues in a 2 × 2 sheet, for fire that does not repeat one shape.
float Flames(float x, float y) {
  int column = x < 0 ? 0 : 1, row = y < 0 ? 0 : 1;
  // Maps each quarter to a full -1..1 square of its own: x = -0.5 and x = 0.5 both become 0, the
  // middle of a tongue.
  float cx = x < 0 ? x * 2 + 1 : x * 2 - 1, cy = y < 0 ? y * 2 + 1 : y * 2 - 1;
  // The 1.05 shrinks each tongue slightly within its quarter, and the seeds 30, 43, 59 and 72 give
  // four different shapes.
  return Tongue(cx * 1.05f, cy * 1.05f, 30 + column * 13 + row * 29);
}

float Smoke(float x, float y) {
  float r = std::hypot(x, y);
  float puff = Fractal(x * 1.6f + 5, y * 1.6f + 2, 3, 5);
  float falloff = Smooth(1.0f, 0.1f, r);
  // Noise up to 0.3 becomes clear and from about 0.89 solid, which breaks the puff into clumps.
  return std::clamp((puff - 0.3f) * 1.7f, 0.0f, 1.0f) * falloff * falloff;
}

float Drop(float x, float y) {
  // Round at the bottom, drawn out to a thin tail above.
  float head = std::hypot(x / 0.42f, (y + 0.45f) / 0.42f);
  // The tail's half width shrinks from 0.42 at y = -0.45 to nothing at y = 0.9; the small addend
  // keeps the division valid above that.
  float tail = std::abs(x) / (0.42f * std::max(0.0f, 1 - (y + 0.45f) / 1.35f) + 0.001f);
  float inTail = y > -0.45f ? Smooth(1.0f, 0.7f, tail) * Smooth(0.95f, 0.3f, y) : 0.0f;
  float inHead = Smooth(1.0f, 0.85f, head);
  float shine = 0.25f * std::exp(-((x + 0.15f) * (x + 0.15f) + (y + 0.35f) * (y + 0.35f)) * 60);
  return std::min(1.0f, std::max(inHead, inTail) - shine);
}

float Splat(float x, float y) {
  float r = std::hypot(x, y);
  // The angle jumps at ±π. The outline still closes there because its noise is sampled along a
  // circle of cos and sin, and its ripple has a whole number of waves.
  float a = std::atan2(y, x);
  // A ragged blob, a few arms thrown out where it struck, and loose droplets around it.
  float edge =
      0.36f + 0.22f * (Fractal(std::cos(a) * 1.4f + 3, std::sin(a) * 1.4f + 3, 5) - 0.5f) + 0.04f * std::sin(a * 9 + 2);
  for (int i = 0; i < 4; ++i) {
    float at = -3.14159f + 6.28318f * Hash(i, 4, 21);
    // Measures the shorter way round, so an arm near ±π is not cut: 3.1 and -3.1 are 0.083 apart,
    // not 6.2.
    float off = std::remainder(a - at, 6.28318f);
    edge += (0.25f + 0.25f * Hash(i, 5, 21)) * std::exp(-off * off * 60);
  }
  float blob = Smooth(edge + 0.03f, edge - 0.03f, r);
  float drops = 0;
  for (int i = 0; i < 11; ++i) {
    float da = 6.28318f * Hash(i, 1, 9);
    float dr = 0.55f + 0.35f * Hash(i, 3, 9);
    float size = 0.025f + 0.05f * Hash(i, 2, 9);
    float dx = x - std::cos(da) * dr, dy = y - std::sin(da) * dr;
    drops = std::max(drops, Smooth(size, size * 0.6f, std::hypot(dx, dy)));
  }
  return std::max(blob, drops) * Smooth(1.0f, 0.95f, r);
}

float Flake(float x, float y) {
  float r = std::hypot(x, y);
  float a = std::atan2(y, x);
  // Six arms with side branches, and a soft body so that small flakes still read as round.
  float sector = std::fmod(std::abs(a) + glm::pi<float>() / 6, glm::pi<float>() / 3) - glm::pi<float>() / 6;
  float across = std::abs(std::sin(sector)) * r;
  float arm = std::exp(-across * across * 900) * Smooth(0.95f, 0.8f, r);
  // Branches sit at radii 0.14, 0.42, 0.70 and 0.98; the ramps on r below remove the first and the
  // last.
  float branchAt = std::abs(std::fmod(r, 0.28f) - 0.14f);
  float branch = std::exp(-branchAt * branchAt * 600) * Smooth(0.25f, 0.05f, across) * Smooth(0.85f, 0.3f, r) *
                 Smooth(0.15f, 0.3f, r);
  float body = 0.35f * std::exp(-r * r * 8);
  return std::min(1.0f, arm + branch * 0.7f + body);
}

float Slash(float x, float y) {
  // A crescent: the part of one disc outside another, bright at its inner edge, tapering at the tips.
  float outer = std::hypot(x + 0.25f, y + 0.25f);
  float inner = std::hypot(x + 0.42f, y + 0.42f);
  float band = Smooth(1.05f, 0.98f, outer) * Smooth(0.9f, 1.0f, inner);
  float along = std::atan2(y + 0.25f, x + 0.25f);
  float taper = Smooth(-0.3f, 0.45f, along) * Smooth(1.9f, 1.15f, along);
  float edge = std::exp(-(inner - 1.0f) * (inner - 1.0f) * 400);
  return std::min(1.0f, band * taper * (0.55f + edge * 0.8f));
}

float Shock(float x, float y) {
  float r = std::hypot(x, y);
  return std::exp(-(r - 0.8f) * (r - 0.8f) * 260) * Smooth(1.0f, 0.95f, r) + 0.12f * Smooth(0.85f, 0.2f, r) * r;
}

float Vignette(float x, float y) {
  // Mixes square and round distance, so the middle of an edge gives 1 and a corner 1.19, and the
  // corners are the densest.
  float r = std::max(std::abs(x), std::abs(y)) * 0.55f + std::hypot(x, y) * 0.45f;
  return Smooth(0.45f, 1.05f, r);
}

struct Art {
  const char* name;
  int size;
  float (*coverage)(float, float);
};
// The order here is the order of ParticleArtNames. "flames" is 256 wide so that each of its four
// tongues gets the 128 pixels of "flame".
constexpr Art kArt[] = {
    {"dot", 64, Dot},        {"disc", 64, Disc},    {"ring", 128, Ring},       {"hexagon", 128, Hexagon},
    {"streak", 64, Streak},  {"spark", 128, Spark}, {"flare", 128, FlareRing}, {"flame", 128, Flame},
    {"flames", 256, Flames}, {"smoke", 128, Smoke}, {"drop", 64, Drop},        {"splat", 128, Splat},
    {"flake", 64, Flake},    {"slash", 256, Slash}, {"shock", 128, Shock},     {"vignette", 128, Vignette},
};

}  // namespace

gfx::Bitmap PaintParticleArt(std::string_view name) {
  for (const Art& art : kArt)
    if (name == art.name) return Paint(art.size, art.coverage);
  return {};
}

std::shared_ptr<gfx::Texture> ParticleArt(std::string_view name) {
  // Kept per graphics context: a texture gives its pixels to the device that first shows it, so a
  // later context (another window) gets pictures of its own.
  static std::map<std::pair<unsigned long long, std::string>, std::shared_ptr<gfx::Texture>, std::less<>> cache;
  auto key = std::make_pair(gfx::CurrentContext(), std::string(name));
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  gfx::Bitmap bitmap = PaintParticleArt(name);
  // A failed lookup is not cached, so an unknown name logs its error on each call.
  if (bitmap.empty()) {
    log::Error("no particle picture named \"{}\"", name);
    return nullptr;
  }
  auto texture = gfx::Texture::FromBitmap(std::move(bitmap), "fx/" + std::string(name));
  cache.emplace(key, texture);
  return texture;
}

const std::vector<std::string>& ParticleArtNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Art& art : kArt) all.emplace_back(art.name);
    return all;
  }();
  return names;
}

}  // namespace engine::fx
