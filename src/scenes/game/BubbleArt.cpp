#include "scenes/game/BubbleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "scenes/theme/Fields.h"
#include "scenes/theme/Painter.h"

namespace Vorlane::scenes::bubble_art {
namespace {

using glm::vec2;

// Shapes are distance fields in pixels from the picture's lower left: negative inside.
using art::fields::Circle;
using art::fields::Field;
using art::fields::RoundBox;

float Segment(vec2 p, vec2 a, vec2 b) { return art::fields::Capsule(p, a, b, 0); }
// Distance to an open chain of points.
float Chain(vec2 p, const std::vector<vec2>& points) {
  float d = 1e9f;
  for (size_t i = 1; i < points.size(); ++i) d = std::min(d, Segment(p, points[i - 1], points[i]));
  return d;
}
// A closed polygon, corners in order.
float Polygon(vec2 p, const std::vector<vec2>& v) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    d = std::min(d, Segment(p, v[j], v[i]));
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}
// A band of this width just inside the shape's edge.
float Stroke(float d, float width) { return std::abs(d + width / 2) - width / 2; }

// White with the shape's coverage eased at both ends, premultiplied; `soft` pixels of edge (large for
// shadows).
engine::gfx::Bitmap PaintEasedShape(glm::ivec2 size, const Field& field, float soft = 1) {
  return art::Paint(size, [&](vec2 p) {
    float a = art::Coverage(field(p), soft);
    return glm::vec4(a * a * (3 - 2 * a));
  });
}

// A sprite of `size` pixels painted when it is first drawn: the set is made whole for every story scene,
// and most of it never shows.
engine::gfx::SpritePtr Sprite(glm::ivec2 size, std::function<engine::gfx::Bitmap()> paint, float border,
                              const std::string& name) {
  auto texture = engine::gfx::Texture::Painted(size, [paint = std::move(paint)](glm::ivec2) { return paint(); }, name);
  return engine::gfx::MakeSprite(std::move(texture), glm::vec4(border), name);
}

// A body shape with its outline and shadow, nine-sliced with the same border.
struct BodyShape {
  int size;
  float border;
  Field field;                          // in a square of `size`
  std::function<float(float)> outline;  // the outline's field from the body's
};

void AddBody(std::map<std::string, engine::gfx::SpritePtr>& out, const std::string& kind, const BodyShape& shape) {
  std::string prefix = "builtin/" + kind + "/";
  const glm::ivec2 size(shape.size);
  out[prefix + "body"] =
      Sprite(size, [shape, size] { return PaintEasedShape(size, shape.field); }, shape.border, prefix + "body");
  out[prefix + "outline"] = Sprite(
      size, [shape, size] { return PaintEasedShape(size, [&shape](vec2 p) { return shape.outline(shape.field(p)); }); },
      shape.border, prefix + "outline");
  // The shadow is the body's shape blurred, painted on a picture larger by the blur on every side.
  const float blur = kShadowBlur;
  const int side = shape.size + static_cast<int>(2 * blur);
  out[prefix + "shadow"] = Sprite(
      glm::ivec2(side),
      [shape, side, blur] {
        return PaintEasedShape(
            glm::ivec2(side), [&shape, blur](vec2 p) { return shape.field(p - vec2(blur)) + blur * 0.3f; }, 2 * blur);
      },
      shape.border + blur, prefix + "shadow");
}

// A rounded rectangle of a softer kind, |x|^4 + |y|^4 = 1 over the picture, at `reach` of its half size.
vec2 SuperellipsePoint(glm::ivec2 size, float t, float reach) {
  vec2 half = vec2(size) / 2.0f - vec2(3);
  auto root = [](float v) { return std::copysign(std::sqrt(std::abs(v)), v); };
  return vec2(size) / 2.0f + half * reach * vec2(root(std::cos(t)), root(std::sin(t)));
}
float SuperellipseField(vec2 p, glm::ivec2 size, float reach) {
  vec2 half = (vec2(size) / 2.0f - vec2(3)) * reach;
  vec2 q = glm::abs(p - vec2(size) / 2.0f) / half;
  float k = std::pow(std::pow(q.x, 4.0f) + std::pow(q.y, 4.0f), 0.25f);
  return (k - 1) * std::min(half.x, half.y);
}
// Points evenly spaced along that edge, for the puffs of a cloud.
std::vector<vec2> Superellipse(glm::ivec2 size, float reach) {
  std::vector<vec2> dense;
  for (int i = 0; i < 720; ++i)
    dense.push_back(SuperellipsePoint(size, i / 720.0f * 2 * std::numbers::pi_v<float>, reach));
  float length = 0;
  for (size_t i = 0; i < dense.size(); ++i) length += glm::length(dense[(i + 1) % dense.size()] - dense[i]);
  constexpr int kPuffs = 28;
  std::vector<vec2> points;
  float step = length / kPuffs, walked = 0, next = 0;
  for (size_t i = 0; i < dense.size() && static_cast<int>(points.size()) < kPuffs; ++i) {
    if (walked >= next) {
      points.push_back(dense[i]);
      next += step;
    }
    walked += glm::length(dense[(i + 1) % dense.size()] - dense[i]);
  }
  return points;
}

// A body drawn whole: it stretches over the bubble without slices.
void AddWhole(std::map<std::string, engine::gfx::SpritePtr>& out, const std::string& kind, glm::ivec2 size,
              const Field& field, const std::function<float(float)>& outline) {
  std::string prefix = "builtin/" + kind + "/";
  out[prefix + "body"] = Sprite(size, [size, field] { return PaintEasedShape(size, field); }, 0, prefix + "body");
  out[prefix + "outline"] = Sprite(
      size, [size, field, outline] { return PaintEasedShape(size, [&](vec2 p) { return outline(field(p)); }); }, 0,
      prefix + "outline");
  const float blur = kShadowBlur;
  glm::ivec2 side = size + glm::ivec2(static_cast<int>(2 * blur));
  out[prefix + "shadow"] = Sprite(
      side,
      [side, field, blur] {
        return PaintEasedShape(side, [&](vec2 p) { return field(p - vec2(blur)) + blur * 0.3f; }, 2 * blur);
      },
      0, prefix + "shadow");
}

// A tail and its outline: the outline follows the tail's sides, open where the tail meets the body.
void AddTail(std::map<std::string, engine::gfx::SpritePtr>& out, const std::string& kind, glm::ivec2 size,
             const Field& field, const Field& outline) {
  std::string prefix = "builtin/" + kind + "/";
  out[prefix + "tail"] = Sprite(size, [size, field] { return PaintEasedShape(size, field); }, 0, prefix + "tail");
  out[prefix + "tail_outline"] =
      Sprite(size, [size, outline] { return PaintEasedShape(size, outline); }, 0, prefix + "tail_outline");
}

// Points along a quadratic curve.
std::vector<vec2> Curve(vec2 a, vec2 control, vec2 b, int steps = 12) {
  std::vector<vec2> points;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
  }
  return points;
}

// A curved tail from a wide root at the top to a tip at the lower left: the shape of a voice.
void AddCurvedTail(std::map<std::string, engine::gfx::SpritePtr>& out, const std::string& kind, float stroke) {
  const glm::ivec2 size{60, 56};
  auto left = Curve({9, 56}, {22, 30}, {15, 3});
  auto right = Curve({15, 3}, {32, 28}, {51, 56});
  std::vector<vec2> outlineShape = left;
  outlineShape.insert(outlineShape.end(), right.begin() + 1, right.end());
  auto fill = [outlineShape](vec2 p) { return Polygon(p, outlineShape); };
  auto line = [outlineShape, stroke](vec2 p) {
    // Stops short of the root, where the body's outline takes over.
    if (p.y > 50) return 1e9f;
    return Chain(p, outlineShape) - stroke / 2;
  };
  AddTail(out, kind, size, fill, line);
}

}  // namespace

std::map<std::string, engine::gfx::SpritePtr> BuiltInSprites() {
  std::map<std::string, engine::gfx::SpritePtr> out;
  constexpr float kMargin = 4;

  // Talk: a soft rounded card.
  {
    const int s = 140;
    BodyShape round{s, 54, [=](vec2 p) { return RoundBox(p, vec2(s / 2.0f), vec2(s / 2.0f - kMargin), 46); },
                    [](float d) { return Stroke(d, 5); }};
    AddBody(out, "round", round);
    AddCurvedTail(out, "round", 5);
    // Whisper: the same card drawn faint, with a fine double line round it.
    BodyShape whisper = round;
    whisper.outline = [](float d) { return std::min(Stroke(d, 2.5f), Stroke(d + 7, 2)); };
    AddBody(out, "whisper", whisper);
    AddCurvedTail(out, "whisper", 2.5f);
  }

  // Feeling and monologue: a cloud of round puffs with a trail of dots for a tail; yell: a burst of
  // spikes with a sharp tail. Both stretch whole over the bubble (no slices): they are drawn at the
  // shape of an average bubble, so the stretch keeps them nearly round.
  {
    const glm::ivec2 size{312, 124};
    auto cloudEdge = Superellipse(size, 0.76f);
    auto cloud = [edge = cloudEdge, size](vec2 p) {
      float d = SuperellipseField(p, size, 0.76f);
      for (vec2 puff : edge) d = std::min(d, Circle(p, puff, 11));
      return d;
    };
    AddWhole(out, "cloud", size, cloud, [](float d) { return Stroke(d, 3.5f); });
    auto dots = [](vec2 p) {
      return std::min({Circle(p, {38, 46}, 10), Circle(p, {24, 24}, 7), Circle(p, {13, 7}, 4.5f)});
    };
    AddTail(out, "cloud", {60, 60}, dots, [dots](vec2 p) { return Stroke(dots(p), 4); });

    std::vector<vec2> star;
    constexpr int kSpikes = 22;
    for (int i = 0; i < 2 * kSpikes; ++i) {
      float t = static_cast<float>(i) / (2 * kSpikes) * 2 * std::numbers::pi_v<float>;
      float reach = i % 2 == 0 ? 1.0f : (i % 4 == 1 ? 0.80f : 0.84f);
      star.push_back(SuperellipsePoint(size, t, reach));
    }
    AddWhole(out, "spike", size, [star](vec2 p) { return Polygon(p, star); }, [](float d) { return Stroke(d, 6); });
    std::vector<vec2> spike{{4, 60}, {56, 60}, {12, 2}};
    AddTail(
        out, "spike", {60, 60}, [spike](vec2 p) { return Polygon(p, spike); },
        [](vec2 p) { return p.y > 54 ? 1e9f : Chain(p, {{4, 60}, {12, 2}, {56, 60}}) - 3; });
  }

  // Speech: a neat card with small corners and a straight tail.
  {
    const int s = 80;
    AddBody(out, "box",
            {s, 26, [=](vec2 p) { return RoundBox(p, vec2(s / 2.0f), vec2(s / 2.0f - kMargin), 16); },
             [](float d) { return std::min(Stroke(d, 4), Stroke(d + 8, 1.5f)); }});
    std::vector<vec2> wedge{{12, 56}, {48, 56}, {20, 2}};
    AddTail(
        out, "box", {60, 56}, [wedge](vec2 p) { return Polygon(p, wedge); },
        [](vec2 p) { return p.y > 50 ? 1e9f : Chain(p, {{12, 56}, {20, 2}, {48, 56}}) - 2; });
  }

  // The name tag: a pill.
  out["builtin/tag"] = Sprite(
      {96, 48}, [] { return PaintEasedShape({96, 48}, [](vec2 p) { return RoundBox(p, {48, 24}, {46, 22}, 22); }); },
      23, "tag");
  return out;
}

}  // namespace Vorlane::scenes::bubble_art
