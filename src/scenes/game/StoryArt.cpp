/*
 * Paints the story view's boxes, fades and glyphs pixel by pixel and hands them out as shared
 * sprites. Box, Gradient and GlyphSprite take the same path: look the key up in the cache for that
 * key type, and on a miss paint a bitmap, wrap it with Make and store the result. Shapes are
 * signed distance fields, negative inside, joined with min and cut with max, in pixels with y
 * pointing up. The caches need a current graphics context, since each lookup first checks whether
 * it has changed.
 */
#include "scenes/game/StoryArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Window.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Fields.h"
#include "scenes/theme/Painter.h"

namespace Vorlane::story_art {
namespace {

using art::Coverage;
using art::fields::Capsule;
using art::fields::Circle;
using art::fields::Field;
using art::fields::RoundBox;
using glm::vec2;
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  // Inside when on the inner side of all three edges; the distance is that of the nearest edge.
  auto edge = [&](vec2 u, vec2 v) {
    vec2 e = v - u, n = glm::normalize(vec2(e.y, -e.x));
    return glm::dot(p - u, n);
  };
  // The normals point outward only for counterclockwise corners, so a clockwise triangle needs all
  // three signs flipped. The chat tail below has orientation 22 * -22 - 0 * -6 = -484 and takes
  // that branch. The corners must be distinct, as a zero-length edge has no normal.
  float d = std::max({edge(a, b), edge(b, c), edge(c, a)});
  float orientation = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (orientation < 0) d = std::max({-edge(a, b), -edge(b, c), -edge(c, a)});
  return d;
}
// Turns the sampled point counterclockwise, so a field evaluated at the result appears turned the
// other way: -45 degrees shows the shape leaning 45 degrees counterclockwise.
vec2 Rotate(vec2 p, vec2 c, float degrees) {
  float r = glm::radians(degrees), s = std::sin(r), k = std::cos(r);
  vec2 q = p - c;
  return c + vec2(q.x * k - q.y * s, q.x * s + q.y * k);
}

// Pictures belong to a graphics context: a new one (another window) starts the caches afresh.
template <class Key>
std::map<Key, SpritePtr>& CacheOf() {
  // One map exists per key type, so another function using the same tuple type would share it and
  // could be handed the wrong picture.
  static std::map<Key, SpritePtr> cache;
  static unsigned long long context = 0;
  if (unsigned long long now = engine::gfx::CurrentContext(); now != context) {
    cache.clear();
    context = now;
  }
  return cache;
}

SpritePtr Make(engine::gfx::Bitmap bitmap, glm::vec4 border, const char* name) {
  return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(std::move(bitmap), name), border, name);
}

}  // namespace

SpritePtr Box(glm::vec4 fill, glm::vec4 rim, float radius) {
  using Key = std::tuple<float, float, float, float, float, float, float, float, float>;
  auto& cache = CacheOf<Key>();
  Key key{fill.r, fill.g, fill.b, fill.a, rim.r, rim.g, rim.b, rim.a, radius};
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  float r = radius * art::kArtScale, rimWidth = 2 * art::kArtScale;
  // The 4 extra pixels leave a clear pixel on each side for the soft edge. With r = 36 the size is
  // 76, the box reaches 37 from the centre, and the two borders of 38 meet in the middle.
  int size = static_cast<int>(std::ceil(r * 2 + 4));
  vec2 centre{size / 2.0f, size / 2.0f};
  auto bitmap = art::Paint({size, size}, [&](vec2 p) {
    float d = RoundBox(p, centre, centre - vec2(1), r);
    float inside = Coverage(d);
    float ring = Coverage(d + rimWidth);  // 1 deeper than the rim
    glm::vec4 c = glm::mix(rim, fill, ring);
    c.a *= inside;
    return art::Premultiply(c);
  });
  float b = r + 2;
  auto sprite = Make(std::move(bitmap), {b, b, b, b}, "story box");
  cache[key] = sprite;
  return sprite;
}

SpritePtr Gradient(glm::vec4 color, float bottomAlpha, float topAlpha) {
  using Key = std::tuple<float, float, float, float, float, float>;
  auto& cache = CacheOf<Key>();
  Key key{color.r, color.g, color.b, color.a, bottomAlpha, topAlpha};
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  constexpr int kHeight = 128;
  auto bitmap = art::Paint({4, kHeight}, [&](vec2 p) {
    // The eased alpha lags behind t at the start: at t = 0.25 it has covered 0.156 of the way, so
    // a fade from 0 to 0.78 stands at about 0.12.
    float t = p.y / kHeight;
    // Eased, so the band melts into the picture at its thin end.
    float a = glm::mix(bottomAlpha, topAlpha, t * t * (3 - 2 * t));
    return art::Premultiply({color.r, color.g, color.b, color.a * a});
  });
  return cache[key] = Make(std::move(bitmap), {0, 0, 0, 0}, "story gradient");
}

SpritePtr GlyphSprite(Glyph glyph) {
  auto& cache = CacheOf<Glyph>();
  if (auto found = cache.find(glyph); found != cache.end()) return found->second;
  constexpr int kSize = 128;
  vec2 c{kSize / 2.0f, kSize / 2.0f};
  Field field;
  switch (glyph) {
    case Glyph::Phone:
    case Glyph::HangUp: {
      // A handset: two pads joined by a curved grip, turned for the ringing or the hung-up pose.
      float turn = glyph == Glyph::Phone ? -45.0f : 90.0f;
      // Captured by value, because the field runs in PaintShape after this block and its turn are
      // gone.
      field = [c, turn](vec2 p) {
        vec2 q = Rotate(p, c, turn);
        float grip = Capsule(q, c + vec2(-30, 6), c + vec2(30, 6), 11);
        float ear = RoundBox(q, c + vec2(-36, -8), vec2(14, 18), 10);
        float mouth = RoundBox(q, c + vec2(36, -8), vec2(14, 18), 10);
        return std::min({grip, ear, mouth});
      };
      break;
    }
    case Glyph::Microphone:
      field = [c](vec2 p) {
        float head = Capsule(p, c + vec2(0, 12), c + vec2(0, 34), 17);
        // The absolute value turns the disc into a ring, 5 pixels to either side of radius 30.
        float cup = std::abs(Circle(p, c + vec2(0, 16), 30)) - 5;
        if (p.y > c.y + 16) cup = 1e9f;  // the lower half of the ring only
        float stem = Capsule(p, c + vec2(0, -14), c + vec2(0, -30), 5);
        float base = Capsule(p, c + vec2(-18, -32), c + vec2(18, -32), 5);
        return std::min({head, cup, stem, base});
      };
      break;
    case Glyph::Chat:
      field = [c](vec2 p) {
        float body = RoundBox(p, c + vec2(0, 8), vec2(48, 34), 18);
        float tail = Triangle(p, c + vec2(-28, -22), c + vec2(-6, -22), c + vec2(-34, -44));
        return std::min(body, tail);
      };
      break;
    case Glyph::Picture:
      field = [c](vec2 p) {
        float frame = std::abs(RoundBox(p, c, vec2(50, 40), 10)) - 5;
        float hill = Triangle(p, c + vec2(-38, -28), c + vec2(10, -28), c + vec2(-14, 8));
        float far = Triangle(p, c + vec2(-6, -28), c + vec2(40, -28), c + vec2(20, -4));
        float sun = Circle(p, c + vec2(22, 18), 9);
        return std::min({frame, hill, far, sun});
      };
      break;
    case Glyph::Person:
      field = [c](vec2 p) {
        float head = Circle(p, c + vec2(0, 18), 22);
        float body = Circle(p, c + vec2(0, -52), 44);
        // The body's circle reaches down to -96, past the picture's edge at -64; the clip ends it
        // in a flat line at -60.
        float clip = RoundBox(p, c, vec2(60, 60), 0);
        return std::min(head, std::max(body, clip));
      };
      break;
  }
  auto bitmap = art::PaintShape({kSize, kSize}, field);
  auto sprite = Make(std::move(bitmap), {0, 0, 0, 0}, "story glyph");
  cache[glyph] = sprite;
  return sprite;
}

}  // namespace Vorlane::story_art
