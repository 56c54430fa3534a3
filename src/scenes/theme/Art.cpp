/*
 * Draws the interface's pictures from distance fields and keeps them for reuse. A public function
 * turns its arguments into a key and asks Cached for the sprite. On a miss, shapes from Fields.h
 * are joined by Union and Cut into one field, PaintShape or Paint samples it into a bitmap, and
 * Make wraps that as a texture and a sprite. The single pictures, Disc and CharacterSilhouette,
 * fill a slot of their own instead of a map. All of them reach the store through caches(), which
 * empties it when the graphics context changes, so the next request draws the picture again.
 */
#include "scenes/theme/Art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/Window.h"
#include "scenes/theme/Fields.h"
#include "scenes/theme/Painter.h"

namespace Vorlane::art {
namespace {

using glm::vec2;

using fields::Capsule;
using fields::Circle;
using fields::Field;
using fields::RoundBox;
// w is the full width of the band, half on each side of r: with r 60 and w 10 it fills from 55 to
// 65 pixels off the centre.
float RingAt(vec2 p, vec2 c, float r, float w) { return std::abs(glm::length(p - c) - r) - w / 2; }
// A convex or concave polygon, corners in order.
float Polygon(vec2 p, const std::vector<vec2>& v) {
  // Holds the squared distance to the nearest edge so far, which leaves one square root for the
  // end. It starts from the first corner, so v must not be empty.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    vec2 e = v[j] - v[i], w = p - v[i];
    // The vector from the nearest point of this edge to p; the clamp keeps that point between the
    // two corners. Neighbouring corners must differ, or the divisor is zero.
    vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge counts as crossed when p.y lies between its ends, with the lower end included and
    // the upper one not, so a corner shared by a rising pair of edges counts once. Each crossing
    // on one side of p flips the sign; an odd number leaves it negative, whichever way round the
    // corners run.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// The smaller distance wins, so a point inside either shape is inside the result.
float Union(float a, float b) { return std::min(a, b); }
// Negating b turns it inside out, so what remains is in a and outside b: a point 5 deep in a and 2
// deep in b gives max(-5, 2) = 2, outside.
float Cut(float a, float b) { return std::max(a, -b); }

// The texture gets the name first because the last line moves it away.
SpritePtr Make(engine::gfx::Bitmap bitmap, glm::vec4 border, std::string name) {
  auto texture = engine::gfx::Texture::FromBitmap(std::move(bitmap), name);
  return engine::gfx::MakeSprite(std::move(texture), border, std::move(name));
}

// The pictures made so far. The device keeps the pixels of large textures, not the texture itself, so a
// new graphics context (another window) starts the cache afresh.
struct Caches {
  unsigned long long context = 0;
  // Keyed by the corner radius in picture pixels, after kArtScale, so radii that round alike share
  // one sprite.
  std::map<int, SpritePtr> rounded;
  // Keyed by radius and blur, both in picture pixels.
  std::map<std::pair<int, int>, SpritePtr> shadows;
  // Keyed by radius and stroke, both in picture pixels.
  std::map<std::pair<int, int>, SpritePtr> outlines;
  // Keyed by the stroke in thousandths of the picture's width.
  std::map<int, SpritePtr> rings;
  std::map<Icon, SpritePtr> icons;
  std::map<std::string, SpritePtr> portraits;
  SpritePtr disc;
  SpritePtr silhouette;
};

// The one way to the store, so that the context is compared before any lookup. The reset also
// zeroes the stored context, which is why it is written afterwards; without that, every call would
// empty the store again.
Caches& caches() {
  static Caches c;
  unsigned long long context = engine::gfx::CurrentContext();
  if (context != c.context) {
    c = {};
    c.context = context;
  }
  return c;
}

// Runs make only on a miss, and before this function returns, so a callback may capture its
// caller's arguments by reference. The right side of the assignment is evaluated first, so a make
// that throws leaves no empty entry behind.
template <class Key>
SpritePtr Cached(std::map<Key, SpritePtr>& cache, Key key, const std::function<SpritePtr()>& make) {
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  return cache[key] = make();
}

constexpr int kIconPixels = 128;

// Builds the field of one icon in a square of kIconPixels with y pointing up. The fields outlive
// this call, so they capture s, P and stroke by value.
Field IconField(Icon icon) {
  const float s = kIconPixels;
  // Turns fractions of the square into pixels, for positions and for half sizes alike: P(0.5,
  // 0.25) is (64, 32).
  auto P = [s](float x, float y) { return vec2(x * s, y * s); };
  // About 7 pixels. Capsule takes it as a radius, so a line comes out about 14 wide; RingAt takes
  // a full width, so a ring as heavy as those lines needs 2 * stroke.
  const float stroke = 0.055f * s;
  switch (icon) {
    case Icon::Back:
      return [=](vec2 p) {
        return Union(Capsule(p, P(0.62f, 0.2f), P(0.34f, 0.5f), stroke),
                     Capsule(p, P(0.34f, 0.5f), P(0.62f, 0.8f), stroke));
      };
    case Icon::Close:
      return [=](vec2 p) {
        return Union(Capsule(p, P(0.26f, 0.26f), P(0.74f, 0.74f), stroke),
                     Capsule(p, P(0.26f, 0.74f), P(0.74f, 0.26f), stroke));
      };
    case Icon::Check:
      return [=](vec2 p) {
        return Union(Capsule(p, P(0.2f, 0.5f), P(0.42f, 0.28f), stroke),
                     Capsule(p, P(0.42f, 0.28f), P(0.8f, 0.72f), stroke));
      };
    case Icon::Plus:
      return [=](vec2 p) {
        return Union(Capsule(p, P(0.5f, 0.22f), P(0.5f, 0.78f), stroke),
                     Capsule(p, P(0.22f, 0.5f), P(0.78f, 0.5f), stroke));
      };
    case Icon::Coin:
      return [=](vec2 p) {
        float disc = Circle(p, P(0.5f, 0.5f), 0.42f * s);
        float rim = RingAt(p, P(0.5f, 0.5f), 0.3f * s, 0.045f * s);
        float star = Polygon(p, {P(0.5f, 0.69f), P(0.545f, 0.56f), P(0.68f, 0.56f), P(0.57f, 0.48f), P(0.61f, 0.35f),
                                 P(0.5f, 0.43f), P(0.39f, 0.35f), P(0.43f, 0.48f), P(0.32f, 0.56f), P(0.455f, 0.56f)});
        // The rim and the star are holes in the disc, so whatever lies behind the coin shows
        // through them.
        return Cut(disc, Union(rim, star));
      };
    case Icon::Energy:
      return [=](vec2 p) {
        // A cut gem: the crown and the pavilion, with a facet line between them.
        float gem = Polygon(p, {P(0.5f, 0.1f), P(0.92f, 0.6f), P(0.74f, 0.84f), P(0.26f, 0.84f), P(0.08f, 0.6f)});
        float facet = Capsule(p, P(0.14f, 0.6f), P(0.86f, 0.6f), 0.025f * s);
        return Cut(gem, facet);
      };
    case Icon::Settings:
      return [=](vec2 p) {
        vec2 c = P(0.5f, 0.5f);
        float body = Circle(p, c, 0.3f * s);
        for (int i = 0; i < 8; ++i) {
          float a = i * 3.14159265f / 4;
          vec2 dir{std::cos(a), std::sin(a)};
          // The teeth are upright squares that are not turned with the angle. Their centres lie
          // just outside the body's edge, 0.33 against 0.3, so each one overlaps it and leaves no
          // seam.
          body = Union(body, RoundBox(p, c + dir * (0.33f * s), vec2(0.07f * s), 0.02f * s));
        }
        return Cut(body, Circle(p, c, 0.13f * s));
      };
    case Icon::Mail:
      return [=](vec2 p) {
        float box = RoundBox(p, P(0.5f, 0.5f), P(0.38f, 0.27f), 0.06f * s);
        float flap = Union(Capsule(p, P(0.16f, 0.7f), P(0.5f, 0.44f), 0.035f * s),
                           Capsule(p, P(0.5f, 0.44f), P(0.84f, 0.7f), 0.035f * s));
        return Cut(box, flap);
      };
    case Icon::Notice:
      return [=](vec2 p) {
        // A bell: dome, flared rim and clapper.
        float dome =
            Union(Circle(p, P(0.5f, 0.56f), 0.24f * s), RoundBox(p, P(0.5f, 0.42f), P(0.24f, 0.14f), 0.02f * s));
        float rim = RoundBox(p, P(0.5f, 0.28f), P(0.34f, 0.05f), 0.05f * s);
        // The clapper's top, 0.15 + 0.08, meets the rim's lower edge, 0.28 - 0.05, at 0.23.
        float clapper = Circle(p, P(0.5f, 0.15f), 0.08f * s);
        float knob = Circle(p, P(0.5f, 0.83f), 0.05f * s);
        return Union(Union(dome, rim), Union(clapper, knob));
      };
    case Icon::Info:
      return [=](vec2 p) {
        float ring = RingAt(p, P(0.5f, 0.5f), 0.38f * s, 1.6f * stroke);
        float dot = Circle(p, P(0.5f, 0.68f), 0.065f * s);
        float stem = Capsule(p, P(0.5f, 0.28f), P(0.5f, 0.5f), 0.055f * s);
        return Union(ring, Union(dot, stem));
      };
    case Icon::Play:
      // Subtracting from a distance grows the shape by that much, here about 4 pixels, and rounds
      // its corners.
      return [=](vec2 p) { return Polygon(p, {P(0.3f, 0.2f), P(0.82f, 0.5f), P(0.3f, 0.8f)}) - 0.03f * s; };
    case Icon::Lock:
      return [=](vec2 p) {
        float body = RoundBox(p, P(0.5f, 0.36f), P(0.3f, 0.22f), 0.06f * s);
        // The box covers the ring up to its centre at 0.6, so only the upper half stays as the
        // shackle.
        float shackle =
            Cut(RingAt(p, P(0.5f, 0.6f), 0.19f * s, 0.07f * s), RoundBox(p, P(0.5f, 0.4f), P(0.4f, 0.2f), 0));
        float hole = Capsule(p, P(0.5f, 0.3f), P(0.5f, 0.4f), 0.04f * s);
        return Union(Cut(body, hole), shackle);
      };
    case Icon::Gift:
      return [=](vec2 p) {
        float box = RoundBox(p, P(0.5f, 0.38f), P(0.32f, 0.24f), 0.04f * s);
        float lid = RoundBox(p, P(0.5f, 0.66f), P(0.37f, 0.07f), 0.03f * s);
        float ribbon = RoundBox(p, P(0.5f, 0.5f), P(0.05f, 0.4f), 0);
        float bows =
            Union(RingAt(p, P(0.4f, 0.81f), 0.08f * s, 0.04f * s), RingAt(p, P(0.6f, 0.81f), 0.08f * s, 0.04f * s));
        // The bows join after the ribbon is cut: the ribbon's band runs up to 0.9 and would
        // otherwise slice into them.
        return Union(Cut(Union(box, lid), ribbon), bows);
      };
    case Icon::Spinner:
      return [=](vec2 p) {
        // Three quarters of a ring with round ends: turned, it says "wait".
        vec2 c = P(0.5f, 0.5f);
        float ring = RingAt(p, c, 0.34f * s, 2 * stroke);
        // The corners at 1.2 lie beyond the picture, so the whole upper right quarter of the ring
        // goes.
        float gap = Polygon(p, {c, P(1.2f, 0.5f), P(1.2f, 1.2f), P(0.5f, 1.2f)});
        // The end circles sit on the ring's middle line, and their radius is half its width, so
        // they close the cut ends flush.
        return Union(Cut(ring, gap), Union(Circle(p, P(0.84f, 0.5f), stroke), Circle(p, P(0.5f, 0.84f), stroke)));
      };
    case Icon::Home:
      return [=](vec2 p) {
        // A house: a roof over a walled room with a door cut out.
        float roof = Polygon(p, {P(0.12f, 0.5f), P(0.5f, 0.86f), P(0.88f, 0.5f)}) - 0.02f * s;
        float walls = RoundBox(p, P(0.5f, 0.33f), P(0.28f, 0.2f), 0.03f * s);
        // The door reaches down to 0.1, below the walls' foot at 0.13, so it is open at the bottom
        // and not a window.
        float door = RoundBox(p, P(0.5f, 0.22f), P(0.08f, 0.12f), 0.02f * s);
        return Cut(Union(roof, walls), door);
      };
    case Icon::Talk:
      return [=](vec2 p) {
        // A speech bubble with its tail at the lower left and three dots of a line in it.
        float bubble = RoundBox(p, P(0.5f, 0.56f), P(0.38f, 0.26f), 0.14f * s);
        float tail = Polygon(p, {P(0.24f, 0.36f), P(0.18f, 0.14f), P(0.44f, 0.32f)});
        float dots = Union(Circle(p, P(0.33f, 0.56f), 0.05f * s),
                           Union(Circle(p, P(0.5f, 0.56f), 0.05f * s), Circle(p, P(0.67f, 0.56f), 0.05f * s)));
        return Cut(Union(bubble, tail), dots);
      };
    case Icon::More:
      return [=](vec2 p) {
        return Union(Circle(p, P(0.2f, 0.5f), 0.09f * s),
                     Union(Circle(p, P(0.5f, 0.5f), 0.09f * s), Circle(p, P(0.8f, 0.5f), 0.09f * s)));
      };
    case Icon::Skip:
    case Icon::SkipOff: {
      auto skip = [=](vec2 p) {
        float first = Polygon(p, {P(0.12f, 0.26f), P(0.44f, 0.5f), P(0.12f, 0.74f)}) - 0.02f * s;
        float second = Polygon(p, {P(0.44f, 0.26f), P(0.76f, 0.5f), P(0.44f, 0.74f)}) - 0.02f * s;
        return Union(Union(first, second), RoundBox(p, P(0.84f, 0.5f), P(0.045f, 0.25f), 0.03f * s));
      };
      if (icon == Icon::Skip) return skip;
      // Not yet allowed: only the outline of the mark.
      return [=](vec2 p) { return std::abs(skip(p) + 0.5f * stroke) - 0.5f * stroke; };
    }
    case Icon::Auto:
      return [=](vec2 p) {
        float ring = RingAt(p, P(0.5f, 0.5f), 0.36f * s, 2 * stroke);
        return Union(ring, Polygon(p, {P(0.42f, 0.35f), P(0.67f, 0.5f), P(0.42f, 0.65f)}) - 0.015f * s);
      };
    case Icon::AutoSlow:
      return [=](vec2 p) {
        return Cut(Circle(p, P(0.5f, 0.5f), 0.42f * s), Polygon(p, {P(0.4f, 0.32f), P(0.68f, 0.5f), P(0.4f, 0.68f)}));
      };
    case Icon::AutoFast:
      return [=](vec2 p) {
        float marks = Union(Polygon(p, {P(0.26f, 0.34f), P(0.5f, 0.5f), P(0.26f, 0.66f)}),
                            Polygon(p, {P(0.5f, 0.34f), P(0.74f, 0.5f), P(0.5f, 0.66f)}));
        return Cut(Circle(p, P(0.5f, 0.5f), 0.42f * s), marks);
      };
    case Icon::Log:
      return [=](vec2 p) {
        // Here the band is centred on the page's edge and reaches one stroke to either side, so
        // the page grows by about 7 pixels all round.
        float page = std::abs(RoundBox(p, P(0.5f, 0.5f), P(0.3f, 0.38f), 0.08f * s)) - stroke;
        float lines = Union(Capsule(p, P(0.34f, 0.64f), P(0.66f, 0.64f), 0.035f * s),
                            Union(Capsule(p, P(0.34f, 0.5f), P(0.66f, 0.5f), 0.035f * s),
                                  Capsule(p, P(0.34f, 0.36f), P(0.54f, 0.36f), 0.035f * s)));
        return Union(page, lines);
      };
    case Icon::Sound:
    case Icon::SoundOff: {
      auto speaker = [=](vec2 p) {
        return Union(RoundBox(p, P(0.22f, 0.5f), P(0.09f, 0.12f), 0.02f * s),
                     Polygon(p, {P(0.26f, 0.38f), P(0.5f, 0.2f), P(0.5f, 0.8f), P(0.26f, 0.62f)}));
      };
      if (icon == Icon::SoundOff)
        return [=](vec2 p) {
          float cross = Union(Capsule(p, P(0.62f, 0.36f), P(0.86f, 0.64f), stroke),
                              Capsule(p, P(0.62f, 0.64f), P(0.86f, 0.36f), stroke));
          return Union(speaker(p), cross);
        };
      return [=](vec2 p) {
        float waves = Union(RingAt(p, P(0.5f, 0.5f), 0.16f * s, 1.6f * stroke),
                            RingAt(p, P(0.5f, 0.5f), 0.3f * s, 1.6f * stroke));
        // Removes everything left of 0.58. The box is taller than the picture, so the two rings
        // are left as arcs that open from the speaker.
        waves = Cut(waves, RoundBox(p, P(0.3f, 0.5f), P(0.28f, 0.6f), 0));
        return Union(speaker(p), waves);
      };
    }
    case Icon::Voice:
    case Icon::VoiceOff: {
      auto microphone = [=](vec2 p) {
        float head = Capsule(p, P(0.5f, 0.5f), P(0.5f, 0.7f), 0.13f * s);
        // The box covers the ring above its centre at 0.52, which leaves a cup under the head.
        float holder =
            Cut(RingAt(p, P(0.5f, 0.52f), 0.22f * s, 1.6f * stroke), RoundBox(p, P(0.5f, 0.8f), P(0.4f, 0.28f), 0));
        float stem = Union(Capsule(p, P(0.5f, 0.3f), P(0.5f, 0.17f), stroke),
                           Capsule(p, P(0.36f, 0.15f), P(0.64f, 0.15f), stroke));
        return Union(head, Union(holder, stem));
      };
      if (icon == Icon::VoiceOff)
        return [=](vec2 p) {
          float slash = Capsule(p, P(0.2f, 0.84f), P(0.8f, 0.16f), stroke);
          // A slash 2.5 strokes in radius is cut out before the thinner one is drawn, which leaves
          // a clear gap of 1.5 strokes on each side of it.
          return Union(Cut(microphone(p), Capsule(p, P(0.2f, 0.84f), P(0.8f, 0.16f), 2.5f * stroke)), slash);
        };
      return microphone;
    }
    case Icon::Replay:
      return [=](vec2 p) {
        vec2 c = P(0.5f, 0.5f);
        float ring =
            Cut(RingAt(p, c, 0.3f * s, 2 * stroke), Polygon(p, {c, P(1.0f, 0.62f), P(1.0f, 1.0f), P(0.62f, 1.0f)}));
        // The arrow head stands at the upper end of the gap and points right, so the ring reads as
        // turning clockwise.
        float head = Polygon(p, {P(0.6f, 0.92f), P(0.86f, 0.78f), P(0.62f, 0.62f)}) - 0.01f * s;
        return Union(ring, head);
      };
    case Icon::Exit:
      return [=](vec2 p) {
        // The small box opens the right side of the door frame between 0.36 and 0.64, and the
        // arrow passes through that gap at 0.5.
        float door = Cut(std::abs(RoundBox(p, P(0.36f, 0.5f), P(0.2f, 0.34f), 0.05f * s)) - stroke,
                         RoundBox(p, P(0.56f, 0.5f), P(0.06f, 0.14f), 0));
        float arrow = Union(Capsule(p, P(0.42f, 0.5f), P(0.86f, 0.5f), stroke),
                            Union(Capsule(p, P(0.72f, 0.64f), P(0.86f, 0.5f), stroke),
                                  Capsule(p, P(0.72f, 0.36f), P(0.86f, 0.5f), stroke)));
        return Union(door, arrow);
      };
    case Icon::Menu:
      return [=](vec2 p) {
        return Union(Capsule(p, P(0.22f, 0.3f), P(0.78f, 0.3f), stroke),
                     Union(Capsule(p, P(0.22f, 0.5f), P(0.78f, 0.5f), stroke),
                           Capsule(p, P(0.22f, 0.7f), P(0.78f, 0.7f), stroke)));
      };
    case Icon::Unlock:
      return [=](vec2 p) {
        float body = RoundBox(p, P(0.5f, 0.36f), P(0.3f, 0.22f), 0.06f * s);
        // The shackle stands raised and open on the right.
        float shackle = Cut(
            RingAt(p, P(0.42f, 0.68f), 0.17f * s, 0.07f * s),
            Union(RoundBox(p, P(0.42f, 0.46f), P(0.4f, 0.14f), 0), RoundBox(p, P(0.62f, 0.58f), P(0.06f, 0.1f), 0)));
        float hole = Capsule(p, P(0.5f, 0.3f), P(0.5f, 0.4f), 0.04f * s);
        return Union(Cut(body, hole), shackle);
      };
    case Icon::Empty:
      return [=](vec2 p) {
        // An open book: what an empty list shows above its words.
        float left = Polygon(p, {P(0.1f, 0.28f), P(0.48f, 0.22f), P(0.48f, 0.74f), P(0.1f, 0.8f)});
        float right = Polygon(p, {P(0.52f, 0.22f), P(0.9f, 0.28f), P(0.9f, 0.8f), P(0.52f, 0.74f)});
        return Union(left, right);
      };
  }
  // Reached only by a value without a case above. A distance of 1 gives no coverage, so the
  // picture is blank.
  return [](vec2) { return 1.0f; };
}

}  // namespace

SpritePtr RoundedRect(float radius) {
  // At least one pixel, so a radius of 0 still makes a valid picture with very small corners.
  int r = std::max(1, static_cast<int>(std::lround(radius * kArtScale)));
  return Cached<int>(caches().rounded, r, [r] {
    int size = 2 * r + 4;
    auto field = [=](vec2 p) { return RoundBox(p, vec2(size / 2.0f), vec2(size / 2.0f), float(r)); };
    // The borders hold the corners whole and leave two pixels in the middle to stretch: radius 32
    // gives r 64, size 132 and borders of 65.
    float b = r + 1;
    return Make(PaintShape({size, size}, field), {b, b, b, b}, "rounded");
  });
}

SpritePtr RoundedOutline(float radius, float stroke) {
  int r = std::max(1, static_cast<int>(std::lround(radius * kArtScale)));
  int w = std::max(1, static_cast<int>(std::lround(stroke * kArtScale)));
  return Cached<std::pair<int, int>>(caches().outlines, {r, w}, [r, w] {
    int size = 2 * r + 4;
    auto field = [=](vec2 p) {
      // Set in by one pixel, so the outline's outer edge is smoothed inside the bitmap and not
      // clipped by its border.
      float box = RoundBox(p, vec2(size / 2.0f), vec2(size / 2.0f - 1), float(r));
      // As with SkipOff, the stroke runs inward from the box's edge, so a wider stroke does not
      // enlarge the outline.
      return std::abs(box + w / 2.0f) - w / 2.0f;
    };
    float b = r + 1;
    return Make(PaintShape({size, size}, field), {b, b, b, b}, "outline");
  });
}

SpritePtr SoftShadow(float radius, float blur) {
  int r = std::max(1, static_cast<int>(std::lround(radius * kArtScale)));
  int b = std::max(1, static_cast<int>(std::lround(blur * kArtScale)));
  return Cached<std::pair<int, int>>(caches().shadows, {r, b}, [r, b] {
    // Room for the corner radius and the blur on both sides, plus four pixels: radius 32 and blur
    // 36 give 2 * (64 + 72) + 4 = 276, with borders of 137 around a middle of two.
    int size = 2 * (r + b) + 4;
    auto field = [=](vec2 p) { return RoundBox(p, vec2(size / 2.0f), vec2(size / 2.0f - b), float(r)); };
    // A wide, smooth edge: coverage falls from the shape's edge over the whole blur.
    engine::gfx::Bitmap bitmap = PaintShape({size, size}, [&](vec2 p) { return field(p) + b / 2.0f; }, float(b));
    // Eases the straight ramp so that it starts and ends gently: 0 and 255 stay, and 64 becomes
    // about 40. The shape is premultiplied white, so the same curve on all four channels keeps
    // them equal.
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
      float a = bitmap.pixels[i] / 255.0f;
      bitmap.pixels[i] = static_cast<uint8_t>(std::lround(a * a * (3 - 2 * a) * 255));
    }
    float border = r + b + 1;
    return Make(std::move(bitmap), {border, border, border, border}, "shadow");
  });
}

SpritePtr Disc() {
  // A reference to the slot itself, so the assignment below fills the store; a change of context
  // has already made it null again.
  SpritePtr& disc = caches().disc;
  if (!disc) disc = Make(PaintShape({96, 96}, [](vec2 p) { return Circle(p, vec2(48), 46); }), {}, "disc");
  return disc;
}

SpritePtr CharacterSilhouette() {
  SpritePtr& figure = caches().silhouette;
  if (!figure) {
    auto field = [](vec2 p) {
      float head = Circle(p, vec2(180, 760), 92);
      float shoulders = Capsule(p, vec2(70, 560), vec2(290, 560), 70);
      float body = RoundBox(p, vec2(180, 300), vec2(140, 300), 110);
      return Union(head, Union(shoulders, body));
    };
    // Painted when first drawn: it stands in only for a character whose model cannot be drawn.
    auto texture = engine::gfx::Texture::Painted(
        {360, 900}, [field](glm::ivec2) { return PaintShape({360, 900}, field, 2); }, "silhouette");
    figure = engine::gfx::MakeSprite(std::move(texture), {}, "silhouette");
  }
  return figure;
}

SpritePtr Ring(float stroke) {
  // Strokes that round to the same thousandth share a picture: 0.08 becomes 80.
  int key = static_cast<int>(std::lround(stroke * 1000));
  return Cached<int>(caches().rings, key, [stroke] {
    // The radius shrinks by half the width, so the outer edge stays at 60 of 64 pixels whatever
    // the stroke: 0.08 gives a band from about 49.8 to 60.
    return Make(PaintShape({128, 128}, [=](vec2 p) { return RingAt(p, vec2(64), 60 - stroke * 64, stroke * 128); }), {},
                "ring");
  });
}

SpritePtr Portrait(const PortraitLook& look) {
  // The name alone is the key: a second look under the same name returns the first one's picture,
  // so names must be unique among the looks.
  return Cached<std::string>(caches().portraits, look.name, [&look] {
    constexpr int kPixels = 256;
    const float s = kPixels;
    auto P = [s](float x, float y) { return vec2(x * s, y * s); };
    // Everything stays inside the disc of the backdrop.
    auto disc = [=](vec2 p) { return Circle(p, P(0.5f, 0.5f), 0.48f * s); };
    // Taking the larger distance keeps only what is inside both the shape and the disc.
    auto in = [=](Field f) -> Field { return [=](vec2 p) { return std::max(f(p), disc(p)); }; };
    auto shade = [](glm::vec4 c, float by) { return glm::vec4(glm::vec3(c) * by, c.a); };
    const vec2 head = P(0.5f, 0.53f);
    auto face = [=](vec2 p) {
      return look.longFace ? RoundBox(p, head - P(0, 0.015f), P(0.18f, 0.225f), 0.17f * s) : Circle(p, head, 0.21f * s);
    };
    // Painted from back to front, so the order of the push_back calls decides what covers what.
    std::vector<std::pair<Field, glm::vec4>> layers;
    layers.push_back({disc, look.backdrop});
    // The hair behind the head: down to the shoulders, a short round bob, or close to the head.
    Field back;
    // Each style needs a case here: back would otherwise stay empty, and calling an empty
    // std::function throws.
    switch (look.hairStyle) {
      case PortraitLook::Hair::Long:
        back = [=](vec2 p) { return RoundBox(p, P(0.5f, 0.43f), P(0.25f, 0.3f), 0.2f * s); };
        break;
      case PortraitLook::Hair::Bob:
        back = [=](vec2 p) { return RoundBox(p, P(0.5f, 0.5f), P(0.255f, 0.22f), 0.2f * s); };
        break;
      case PortraitLook::Hair::Short:
        back = [=](vec2 p) { return Circle(p, head + P(0, 0.03f), 0.235f * s); };
        break;
    }
    // Darker than the hair over the brow, so the two read as separate depths.
    layers.push_back({in(back), shade(look.hair, 0.8f)});
    if (look.ponytail)
      layers.push_back(
          {in([=](vec2 p) { return Capsule(p, P(0.72f, 0.66f), P(0.8f, 0.5f), 0.07f * s); }), shade(look.hair, 0.8f)});
    // Shoulders, the collar open on the neck, the neck.
    layers.push_back({in([=](vec2 p) { return RoundBox(p, P(0.5f, 0.06f), P(0.38f, 0.2f), 0.16f * s); }), look.cloth});
    layers.push_back(
        {in([=](vec2 p) { return Polygon(p, {P(0.39f, 0.26f), P(0.61f, 0.26f), P(0.5f, 0.12f)}) - 0.01f * s; }),
         look.trim});
    // Comes after the collar, to lie over it, and before the face, which covers its upper end.
    layers.push_back(
        {in([=](vec2 p) { return RoundBox(p, P(0.5f, 0.27f), P(0.065f, 0.08f), 0.03f * s); }), shade(look.skin, 0.9f)});
    layers.push_back({in(face), look.skin});
    // The hair over the brow: a cap of the head with the face cut out below it.
    layers.push_back({in([=](vec2 p) {
                        float cap = Circle(p, head + P(0, 0.025f), 0.225f * s);
                        // The cut shape sits 0.12 below the head's centre. On a round face its top
                        // is at 0.53 - 0.12 + 0.215 = 0.625, where the hairline falls in the
                        // middle.
                        float cheeks = look.longFace ? RoundBox(p, head - P(0, 0.12f), P(0.2f, 0.22f), 0.16f * s)
                                                     : Circle(p, head - P(0, 0.12f), 0.215f * s);
                        return Cut(cap, cheeks);
                      }),
                      look.hair});
    const glm::vec4 line = shade(look.skin, 0.55f);
    if (look.beard)
      layers.push_back({in([=](vec2 p) {
                          // The face without a circle raised by 0.06, which leaves a crescent that
                          // is thickest at the chin.
                          float jaw = Cut(face(p), Circle(p, head + P(0, 0.06f), 0.19f * s));
                          return Cut(jaw, Capsule(p, P(0.47f, 0.43f), P(0.53f, 0.43f), 0.018f * s));
                        }),
                        shade(look.hair, 0.9f)});
    // Eyes with a glint, a little mouth, a blush on the cheeks.
    for (float x : {0.43f, 0.57f}) {
      // The features from here on skip `in`, as their positions lie well inside the disc.
      layers.push_back({[=](vec2 p) { return Circle(p, P(x, 0.52f), 0.03f * s); }, look.eyes});
      layers.push_back({[=](vec2 p) { return Circle(p, P(x + 0.008f, 0.53f), 0.01f * s); }, glm::vec4(1)});
      // Pushed outward from each eye, to 0.40 and 0.60, and a quarter opaque, so the skin shows
      // through.
      layers.push_back({[=](vec2 p) { return Circle(p, P(x + (x < 0.5f ? -0.03f : 0.03f), 0.465f), 0.03f * s); },
                        glm::vec4(0.95f, 0.45f, 0.5f, 0.25f)});
    }
    if (!look.beard)
      layers.push_back({[=](vec2 p) { return Capsule(p, P(0.475f, 0.435f), P(0.525f, 0.435f), 0.008f * s); }, line});
    if (look.freckles)
      for (float x : {0.4f, 0.43f, 0.57f, 0.6f})
        layers.push_back(
            {[=](vec2 p) { return Circle(p, P(x, 0.475f + (x == 0.43f || x == 0.57f ? 0.01f : 0)), 0.006f * s); },
             line});
    if (look.glasses)
      for (float x : {0.43f, 0.57f})
        layers.push_back({[=](vec2 p) {
                            float ring = RingAt(p, P(x, 0.52f), 0.05f * s, 0.012f * s);
                            // The bridge overlaps both rings, which reach 0.486 and 0.514, and so
                            // joins them.
                            return Union(ring, Capsule(p, P(0.48f, 0.525f), P(0.52f, 0.525f), 0.006f * s));
                          },
                          glm::vec4(0.16f, 0.14f, 0.12f, 1)});
    if (look.earrings)
      for (float x : {0.29f, 0.71f})
        layers.push_back(
            {[=](vec2 p) { return Circle(p, P(x, 0.43f), 0.018f * s); }, glm::vec4(0.95f, 0.78f, 0.35f, 1)});
    // Each layer in its colour over those before it.
    auto over = [&layers](vec2 p) {
      glm::vec4 out(0);
      for (auto& [field, color] : layers) {
        // Coverage times the colour's own alpha: a full blush pixel has a = 0.25 and keeps three
        // quarters of what is under it. The layer is premultiplied before it is added, so out
        // stays premultiplied, as Paint expects.
        float a = Coverage(field(p)) * color.a;
        out = Premultiply({glm::vec3(color), a}) + out * (1 - a);
      }
      return out;
    };
    return Make(Paint({kPixels, kPixels}, over), {}, "portrait " + look.name);
  });
}

// Every icon is painted on its first request, so unused ones cost nothing.
SpritePtr IconSprite(Icon icon) {
  return Cached<Icon>(caches().icons, icon,
                      [icon] { return Make(PaintShape({kIconPixels, kIconPixels}, IconField(icon)), {}, "icon"); });
}

}  // namespace Vorlane::art
