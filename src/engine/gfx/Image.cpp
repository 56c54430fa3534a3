/*
 * Turns images into triangles for the draw list. An Image picks one of three paths: a grid of nine
 * patches for a sliced sprite with borders, a whole rectangle, or a partly filled shape. Whole and
 * filled shapes are built in a unit square and mapped to the rectangle and the sprite's texture
 * coordinates together, so a partial fill uncovers the picture without squeezing it. A RawImage
 * draws a single quad, cut down to the drawn part when it shows a camera's picture.
 */
#include "engine/gfx/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/gfx/internal/Changed.h"

namespace engine::gfx {

namespace {

// Geometry in the unit square of the picture (0..1 on both axes), mapped to the rectangle and to the
// sprite's texture coordinates when handed over.
struct UnitMesh {
  std::vector<glm::vec2> points;
  std::vector<uint16_t> indices;
};

// Hands triangles over in the graphic's colour, blend and material.
void Hand(DrawList& list, const Graphic& g, const std::shared_ptr<Texture>& texture,
          std::span<const glm::vec2> positions, std::span<const glm::vec2> uvs, std::span<const uint16_t> indices) {
  MeshDraw mesh;
  mesh.positions = positions;
  mesh.uvs = uvs;
  mesh.indices = indices;
  mesh.texture = texture;
  // Only the graphic's own colour goes in; the alpha of the canvas groups is held by the list.
  mesh.color = g.color();
  mesh.blend = g.blend();
  mesh.grey = g.grey();
  list.Mesh(mesh);
}

void Emit(DrawList& list, const UnitMesh& unit, Rect rect, glm::vec4 uv, const Graphic& g,
          const std::shared_ptr<Texture>& texture) {
  std::vector<glm::vec2> positions, uvs;
  positions.reserve(unit.points.size());
  uvs.reserve(unit.points.size());
  for (glm::vec2 p : unit.points) {
    // The same p places the point and picks its texel: p.x = 0.25 lies a quarter across both the
    // rectangle and the sprite's uv range.
    positions.push_back(rect.Min() + p * glm::vec2(rect.width, rect.height));
    uvs.push_back(glm::vec2(uv.x, uv.y) + p * glm::vec2(uv.z - uv.x, uv.w - uv.y));
  }
  Hand(list, g, texture, positions, uvs, unit.indices);
}

// The point where a ray from c (inside or on the edge of the unit square) leaves the square.
glm::vec2 Exit(glm::vec2 c, glm::vec2 d) {
  float t = 1e9f;
  // The thresholds matter when c lies on an edge. cos(pi / 2) comes out as a tiny negative float,
  // and from the corner (0, 0) it would give t = 0 and collapse the ray that should run up to (0,
  // 1).
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return glm::clamp(c + d * t, 0.0f, 1.0f);
}

// A pie of the unit square around `center`: from angle `from` (radians, counter-clockwise from +x)
// over `sweep` (negative: clockwise).
UnitMesh Pie(glm::vec2 center, float from, float sweep) {
  UnitMesh mesh;
  // Point 0 is the centre that all triangles share; the points after it follow the outline in
  // sweep order.
  mesh.points.push_back(center);
  auto dir = [](float a) { return glm::vec2(std::cos(a), std::sin(a)); };
  mesh.points.push_back(Exit(center, dir(from)));
  // Corners that the sweep passes, in the order it passes them.
  std::vector<std::pair<float, glm::vec2>> corners;
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    glm::vec2 d = corner - center;
    // A centre that is itself a corner has no direction to that corner.
    if (glm::length(d) < 1e-6f) continue;
    float a = std::atan2(d.y, d.x);
    float progress = sweep >= 0 ? a - from : from - a;
    // The angle travelled from the start in the sweep's direction, brought into 0 to 2 pi. The
    // added 4 pi keeps fmod's argument positive, since fmod keeps the sign of its input.
    progress = std::fmod(progress + 4 * glm::pi<float>(), 2 * glm::pi<float>());
    // Corners at either end of the sweep are left out because the Exit points already cover them;
    // otherwise the fan would get triangles without area.
    if (progress > 1e-5f && progress < std::abs(sweep) - 1e-5f) corners.push_back({progress, corner});
  }
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& c : corners) mesh.points.push_back(c.second);
  mesh.points.push_back(Exit(center, dir(from + sweep)));
  // A fan around point 0: n points give n - 2 triangles. A quarter pie from the centre, clockwise
  // from the bottom, has (0.5, 0.5), (0.5, 0), (0, 0) and (0, 0.5), so two triangles.
  for (uint16_t i = 1; i + 1 < mesh.points.size(); ++i)
    mesh.indices.insert(mesh.indices.end(), {0, i, uint16_t(i + 1)});
  return mesh;
}

UnitMesh Square() { return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}}; }

}  // namespace

void Image::SetSprite(SpritePtr sprite) { internal::Assign(sprite_, std::move(sprite)); }
void Image::SetType(Type type) { internal::Assign(type_, type); }
void Image::SetFillMethod(FillMethod method) { internal::Assign(fillMethod_, method); }
// The clamp keeps every fill shape inside the unit square and a full pie at one turn.
void Image::SetFillAmount(float amount) { internal::Assign(fillAmount_, std::clamp(amount, 0.0f, 1.0f)); }
void Image::SetFillOrigin(int origin) { internal::Assign(fillOrigin_, origin); }
void Image::SetFillClockwise(bool clockwise) { internal::Assign(fillClockwise_, clockwise); }
void Image::SetPreserveAspect(bool preserve) { internal::Assign(preserveAspect_, preserve); }
void Image::SetPixelsPerUnitMultiplier(float scale) {
  // Zero and negative scales are ignored and the former value stays.
  if (scale == borderScale_ || scale <= 0) return;
  borderScale_ = scale;
  Changed();
}
void Image::SetNativeSize() {
  if (sprite_) node().SetSize(sprite_->size());
}

bool Image::HasContent() const {
  if (color_.a <= 0) return false;
  return type_ != Type::Filled || fillAmount_ > 0;
}

void Image::Draw(DrawList& list) {
  Rect rect = node().LocalRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  // Without a sprite the white texture leaves a plain rectangle in the graphic's colour.
  const std::shared_ptr<Texture>& texture = sprite_ ? sprite_->texture : Texture::White();
  glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);

  // A sliced image is left out, as its patches are meant to stretch. The height test guards the
  // division below.
  if (preserveAspect_ && sprite_ && type_ != Type::Sliced && sprite_->rect.height > 0) {
    float aspect = sprite_->rect.width / sprite_->rect.height;
    glm::vec2 size{rect.width, rect.height};
    glm::vec2 fitted =
        size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    glm::vec2 pivot = node().rect().pivot;
    // The spare room is split by the pivot: a square sprite in 200 x 100 becomes 100 x 100, and
    // with pivot 0.5 it moves 50 to the right.
    rect = {rect.x + (size.x - fitted.x) * pivot.x, rect.y + (size.y - fitted.y) * pivot.y, fitted.x, fitted.y};
  }

  if (type_ == Type::Sliced && sprite_ && sprite_->HasBorder()) {
    // Border widths in canvas units, shrunk together when the rectangle is smaller than the borders.
    glm::vec4 b = sprite_->border * borderScale_;
    // Borders of 30 and 30 in a width of 40 give 40 / 60, so each becomes 20 and the middle column
    // has no width. Each axis shrinks on its own.
    float sx = b.x + b.z > rect.width ? rect.width / (b.x + b.z) : 1;
    float sy = b.y + b.w > rect.height ? rect.height / (b.y + b.w) : 1;
    b *= glm::vec4(sx, sy, sx, sy);
    glm::vec2 pixels = sprite_->size();
    const float xs[4] = {0, b.x / rect.width, 1 - b.z / rect.width, 1};
    const float ys[4] = {0, b.y / rect.height, 1 - b.w / rect.height, 1};
    // Texture cuts use the unscaled borders, so shrunken borders show their whole picture, only
    // smaller.
    const float us[4] = {0, sprite_->border.x / pixels.x, 1 - sprite_->border.z / pixels.x, 1};
    const float vs[4] = {0, sprite_->border.y / pixels.y, 1 - sprite_->border.w / pixels.y, 1};
    std::vector<glm::vec2> positions, uvs;
    std::vector<uint16_t> indices;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        positions.push_back(rect.Min() + glm::vec2(xs[i] * rect.width, ys[j] * rect.height));
        uvs.push_back(glm::vec2(uv.x + us[i] * (uv.z - uv.x), uv.y + vs[j] * (uv.w - uv.y)));
      }
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Points lie in rows of four, so + 1 is the right neighbour and + 4 the one above. The
        // middle patch uses 5, 6, 10 and 9.
        uint16_t a = uint16_t(j * 4 + i), b2 = uint16_t(a + 1), c = uint16_t(a + 5), d = uint16_t(a + 4);
        indices.insert(indices.end(), {a, b2, c, a, c, d});
      }
    Hand(list, *this, texture, positions, uvs, indices);
    return;
  }

  // Also taken by a sliced image without a sprite or borders, which is simply stretched.
  if (type_ != Type::Filled || fillAmount_ >= 1) {
    Emit(list, Square(), rect, uv, *this, texture);
    return;
  }
  if (fillAmount_ <= 0) return;

  float f = fillAmount_;
  const float pi = glm::pi<float>();
  UnitMesh unit;
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      // At 0.25 from the right this spans 0.75 to 1. Any origin other than Right fills from the
      // left.
      float x0 = fillOrigin_ == Right ? 1 - f : 0, x1 = fillOrigin_ == Right ? 1 : f;
      unit = {{{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}}, {0, 1, 2, 0, 2, 3}};
      break;
    }
    case FillMethod::Vertical: {
      float y0 = fillOrigin_ == Top ? 1 - f : 0, y1 = fillOrigin_ == Top ? 1 : f;
      unit = {{{0, y0}, {1, y0}, {1, y1}, {0, y1}}, {0, 1, 2, 0, 2, 3}};
      break;
    }
    case FillMethod::Radial90: {
      // Around a corner; clockwise starts along the corner's vertical edge.
      static const glm::vec2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float starts[4] = {pi / 2, 0, -pi / 2, pi};
      // SetFillOrigin stores any number, so it is clamped before it indexes the tables of four.
      int o = std::clamp(fillOrigin_, 0, 3);
      float total = pi / 2;
      // Counter-clockwise starts where a full clockwise sweep would end. For origin 0 clockwise
      // runs from pi / 2 down to 0, counter-clockwise from 0 up to pi / 2.
      unit = fillClockwise_ ? Pie(centers[o], starts[o], -f * total) : Pie(centers[o], starts[o] - total, f * total);
      break;
    }
    case FillMethod::Radial180: {
      // Around the middle of an edge; clockwise starts at the edge's left end as seen from inside.
      static const glm::vec2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float starts[4] = {pi, pi / 2, 0, -pi / 2};
      int o = std::clamp(fillOrigin_, 0, 3);
      unit = fillClockwise_ ? Pie(centers[o], starts[o], -f * pi) : Pie(centers[o], starts[o] - pi, f * pi);
      break;
    }
    case FillMethod::Radial360: {
      // Around the centre, starting towards the bottom, right, top or left edge.
      static const float starts[4] = {-pi / 2, 0, pi / 2, pi};
      int o = std::clamp(fillOrigin_, 0, 3);
      unit = Pie({0.5f, 0.5f}, starts[o], fillClockwise_ ? -f * 2 * pi : f * 2 * pi);
      break;
    }
  }
  Emit(list, unit, rect, uv, *this, texture);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) { internal::Assign(texture_, std::move(texture)); }

// Marks a change even when the rectangle is the same as before.
void RawImage::SetUvRect(Rect uv) {
  uvRect_ = uv;
  Changed();
}

void RawImage::SetNativeSize() {
  // The size of the part shown: a 512 x 256 texture with a uv rectangle 0.5 wide and 1 high gives
  // 256 x 256.
  if (texture_) node().SetSize(glm::vec2(texture_->size()) * glm::vec2(uvRect_.width, uvRect_.height));
}

bool RawImage::HasContent() const { return color_.a > 0; }

void RawImage::Draw(DrawList& list) {
  Rect rect = node().LocalRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  Rect uv = uvRect_;
  // Of a camera's picture only the part it drew in: the rest is transparent, and blending it over a
  // whole screen is what costs most on a software renderer.
  auto* target = dynamic_cast<RenderTexture*>(texture_.get());
  // A mirrored uv rectangle (negative size) is drawn whole, and a zero size would divide by zero
  // in the scale.
  if (target && target->drawnBox() && uv.width > 0 && uv.height > 0) {
    glm::ivec4 box = *target->drawnBox();
    glm::vec2 size = target->size();
    // The box holds x, y, width and height in pixels; dividing by the texture's size makes it
    // comparable with uv.
    glm::vec2 lo = glm::max(glm::vec2(box.x, box.y) / size, uv.Min());
    glm::vec2 hi = glm::min(glm::vec2(box.x + box.z, box.y + box.w) / size, uv.Max());
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    glm::vec2 scale = glm::vec2(rect.width / uv.width, rect.height / uv.height);
    // Rectangle and uv are cut by the same share, so the picture stays in place. With uv 0 to 1 on
    // a width of 400, a box covering 0.25 to 0.75 starts 100 in and is 200 wide.
    glm::vec2 at = rect.Min() + (lo - uv.Min()) * scale;
    rect = {at.x, at.y, (hi.x - lo.x) * scale.x, (hi.y - lo.y) * scale.y};
    uv = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  list.Quad(rect, {uv.x, uv.y, uv.x + uv.width, uv.y + uv.height}, texture_ ? texture_ : Texture::White(), color_,
            blend_, grey_);
}

}  // namespace engine::gfx
