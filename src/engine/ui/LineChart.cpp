/*
 * Keeps named lists of points and draws each as a line with dots, mapped from chart units into the
 * node's rectangle. An edit to a category ends in Redraw, which does nothing while a batch is open
 * and otherwise clamps the scroll, marks the graphic changed and fires onRedraw. A drag moves
 * scroll_, which ToLocal subtracts from x, so Draw and PointToWorld agree on where a point lies.
 */
#include "engine/ui/LineChart.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {
namespace {

// A white disc with a soft edge, for the dots.
const std::shared_ptr<gfx::Texture>& DotTexture() {
  static std::shared_ptr<gfx::Texture> texture = [] {
    constexpr int kSize = 64;
    gfx::Bitmap bitmap{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // d is the distance from a circle of radius 31 around the centre, negative inside. Alpha
        // falls from 255 at d = -0.5 to 0 at d = 0.5, a soft edge one pixel wide.
        float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(kSize / 2.0f)) - (kSize / 2.0f - 1);
        auto a = static_cast<uint8_t>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255));
        uint8_t* px = &bitmap.pixels[(size_t(y) * kSize + x) * 4];
        px[0] = px[1] = px[2] = px[3] = a;
      }
    return gfx::Texture::FromBitmap(std::move(bitmap), "chart-dot");
  }();
  return texture;
}

// Points returns a reference, so an unknown category needs an empty list that outlives the call.
const std::vector<LineChart::Point> kNoPoints;

}  // namespace

void LineChart::StartBatch() { ++batch_; }

void LineChart::EndBatch() {
  // Batches nest: only the outermost EndBatch redraws, and one without a StartBatch is ignored.
  if (batch_ == 0) return;
  --batch_;
  if (batch_ == 0) Redraw();
}

void LineChart::Redraw() {
  if (batch_ > 0) return;
  // Points may have been cleared, leaving the old scroll past the new MaxScroll.
  SetScroll(scroll_);
  Changed();
  onRedraw.Invoke();
}

void LineChart::ClearCategory(const std::string& category) {
  categories_[category].points.clear();
  Redraw();
}

void LineChart::AddPoint(const std::string& category, Point point) {
  categories_[category].points.push_back(point);
  Redraw();
}

void LineChart::SetCategoryColor(const std::string& category, glm::vec4 color) {
  categories_[category].color = color;
  Redraw();
}

const std::vector<LineChart::Point>& LineChart::Points(const std::string& category) const {
  auto found = categories_.find(category);
  return found == categories_.end() ? kNoPoints : found->second.points;
}

std::optional<LineChart::Point> LineChart::LastPoint(const std::string& category) const {
  const auto& points = Points(category);
  if (points.empty()) return std::nullopt;
  return points.back();
}

// Scrolling stops when the furthest point reaches the right edge: with origin 0, size 10 and a
// furthest x of 25 the limit is 15.
float LineChart::MaxScroll() const {
  float maxX = horizontalViewOrigin;
  for (auto& [name, category] : categories_)
    for (auto& p : category.points) maxX = std::max(maxX, p.x);
  return std::max(0.0f, maxX - horizontalViewOrigin - horizontalViewSize);
}

void LineChart::SetScroll(float scroll) {
  float next = std::clamp(scroll, 0.0f, MaxScroll());
  if (next == scroll_) return;
  scroll_ = next;
  Changed();
}

glm::vec2 LineChart::ToLocal(Point point) const {
  Rect r = node().LocalRect();
  // With origin 0, scroll 5 and size 10, x = 10 gives tx = 0.5, the middle. Nothing is clamped, so
  // points outside the view keep the line's true slope for the cut in Draw.
  float tx = horizontalViewSize > 0 ? (point.x - horizontalViewOrigin - scroll_) / horizontalViewSize : 0;
  float ty = verticalViewSize > 0 ? (point.y - verticalViewOrigin) / verticalViewSize : 0;
  return {r.x + tx * r.width, r.y + ty * r.height};
}

std::optional<glm::vec3> LineChart::PointToWorld(Point point) const {
  if (!node().HasRect()) return std::nullopt;
  glm::vec2 local = ToLocal(point);
  return glm::vec3(node().WorldMatrix() * glm::vec4(local, 0, 1));
}

void LineChart::OnDrag(PointerEventData& data) {
  float width = node().LocalRect().width;
  // Dragging left raises the scroll: with size 10, a delta of -40 across a width of 400 adds 1.
  if (width > 0) SetScroll(scroll_ - data.delta.x / width * horizontalViewSize);
}

bool LineChart::HasContent() const {
  if (color_.a <= 0) return false;
  return std::any_of(categories_.begin(), categories_.end(), [](auto& c) { return !c.second.points.empty(); });
}

void LineChart::Draw(gfx::DrawList& list) {
  Rect r = node().LocalRect();
  for (auto& [name, category] : categories_) {
    glm::vec4 color = category.color.value_or(color_);
    std::vector<glm::vec2> points;
    for (auto& p : category.points) points.push_back(ToLocal(p));
    std::vector<glm::vec2> positions, uvs;
    std::vector<uint16_t> indices;
    for (size_t i = 1; i < points.size(); ++i) {
      glm::vec2 a = points[i - 1], b = points[i];
      if (std::max(a.x, b.x) < r.x || std::min(a.x, b.x) > r.Max().x) continue;
      // Cut the segment at the view's left and right edges.
      auto cut = [&](glm::vec2 from, glm::vec2 to, float x) {
        // Segments wholly past one edge were skipped, so the ends differ in x here and the
        // division holds. With the edge at 0, (-10, 0) to (10, 20) is cut at (0, 10).
        return from + (to - from) * ((x - from.x) / (to.x - from.x));
      };
      if (a.x < r.x) a = cut(a, b, r.x);
      if (b.x < r.x) b = cut(b, a, r.x);
      if (a.x > r.Max().x) a = cut(a, b, r.Max().x);
      if (b.x > r.Max().x) b = cut(b, a, r.Max().x);
      glm::vec2 d = b - a;
      float length = glm::length(d);
      if (length <= 0) continue;
      glm::vec2 n = glm::vec2(-d.y, d.x) / length * (lineWidth / 2);
      auto base = static_cast<uint16_t>(positions.size());
      for (glm::vec2 v : {a - n, b - n, b + n, a + n}) {
        positions.push_back(v);
        uvs.push_back({0.5f, 0.5f});
      }
      for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
      // Indices are 16-bit, so the mesh ends before base + 3 could pass 65535.
      if (positions.size() > 60000) break;
    }
    if (!indices.empty()) {
      gfx::MeshDraw mesh;
      mesh.positions = positions;
      mesh.uvs = uvs;
      mesh.indices = indices;
      mesh.color = color;
      mesh.blend = blend_;
      mesh.grey = grey_;
      list.Mesh(mesh);
    }
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].x < r.x - 1 || points[i].x > r.Max().x + 1) continue;
      // A negative size falls back to pointSize; zero draws no dot.
      float size = category.points[i].size >= 0 ? category.points[i].size : pointSize;
      if (size <= 0) continue;
      Rect dot{points[i].x - size / 2, points[i].y - size / 2, size, size};
      list.Quad(dot, {0, 0, 1, 1}, DotTexture(), color, blend_, grey_);
    }
  }
}

}  // namespace engine::ui
