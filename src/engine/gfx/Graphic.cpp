/*
 * Places interface nodes in the space of their outermost canvas and answers from that where a
 * graphic lies, what clips it, whether a point hits it and how opaque it is. Each answer is worked
 * out afresh by walking up the parents, so nothing has to be invalidated when the tree changes.
 * Setters that alter the picture report the change.
 */
#include "engine/gfx/Graphic.h"

#include <algorithm>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/internal/Changed.h"

namespace engine::gfx {

namespace {

// The outermost canvas above (or on) the node: nested canvases are part of their parent's drawing.
const Node* RootCanvasNode(const Node& node) {
  // The walk goes on to the top of the tree, so the last canvas found wins.
  const Node* root = nullptr;
  for (const Node* n = &node; n; n = n->parent())
    if (n->Get<Canvas>()) root = n;
  return root;
}

Rect Bounds(const glm::mat4& m, const Rect& r) {
  // All four corners are mapped because rotation can make any of them the extreme: 100 x 50 turned
  // by 90 degrees gives 50 x 100.
  glm::vec2 lo{1e30f}, hi{-1e30f};
  for (glm::vec2 corner : {r.Min(), glm::vec2(r.x + r.width, r.y), r.Max(), glm::vec2(r.x, r.y + r.height)}) {
    glm::vec2 p = glm::vec2(m * glm::vec4(corner, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.Min(), b.Min());
  glm::vec2 hi = glm::min(a.Max(), b.Max());
  // Rectangles that don't meet give zero size, not a negative one, and further intersections stay
  // empty.
  return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

}  // namespace

glm::mat4 CanvasMatrixOf(const Node& node) {
  const Node* root = RootCanvasNode(node);
  if (!root) return node.WorldMatrix();
  glm::mat4 m(1);
  // The root's own matrix is left out, so the root itself gets the identity.
  for (const Node* n = &node; n && n != root; n = n->parent()) m = n->LocalMatrix() * m;
  return m;
}

Rect CanvasRectOf(const Node& node) { return Bounds(CanvasMatrixOf(node), node.LocalRect()); }

std::optional<Rect> ClipOf(const Node& node) {
  std::optional<Rect> clip;
  const Node* root = RootCanvasNode(node);
  for (const Node* n = &node; n; n = n->parent()) {
    if (auto mask = n->Get<RectMask>(); mask && mask->enabled()) {
      Rect r = CanvasRectOf(*n);
      clip = clip ? Intersect(*clip, r) : r;
    }
    // Tested after the mask, so that a mask on the root canvas still clips. Without a canvas the
    // walk runs to the top.
    if (n == root) break;
  }
  return clip;
}

void Graphic::SetColor(glm::vec4 color) { internal::Assign(color_, color); }

// Nothing visible depends on this flag, so no change is marked.
void Graphic::SetRaycastTarget(bool target) { raycastTarget_ = target; }

void Graphic::SetGrey(bool grey) { internal::Assign(grey_, grey); }

void Graphic::SetBlend(Blend blend) { internal::Assign(blend_, blend); }

Canvas* Graphic::canvas() const {
  const Node* root = RootCanvasNode(node());
  return root ? root->Get<Canvas>().Get() : nullptr;
}

Rect Graphic::CanvasRect() const { return CanvasRectOf(node()); }

bool Graphic::Raycast(glm::vec2 canvasPoint) const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
  if (!CanvasRect().Contains(canvasPoint)) return false;
  auto clip = ClipOf(node());
  // No clip means unclipped, whereas an empty clip rejects the point. Alpha and the canvas groups'
  // flags play no part here.
  return !clip || clip->Contains(canvasPoint);
}

float Graphic::VisibleAlpha() const {
  float alpha = color_.a;
  for (const Node* n = &node(); n; n = n->parent()) {
    if (auto group = n->Get<CanvasGroup>(); group && group->enabled()) {
      alpha *= group->alpha();
      // The group's own alpha is already in the product; only those above it are skipped. Colour
      // 0.8 under a group of 0.5 gives 0.4.
      if (group->ignoreParentGroups) break;
    }
  }
  return alpha;
}

void Graphic::OnEnable() { Changed(); }
void Graphic::OnDisable() { Changed(); }
void Graphic::Changed() { internal::MarkChanged(); }

void CanvasGroup::SetAlpha(float alpha) {
  // Clamped before comparing, so setting 3 on a group already at 1 changes nothing.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  internal::MarkChanged();
}

Rect RectMask::CanvasRect() const { return CanvasRectOf(node()); }
void RectMask::OnEnable() { internal::MarkChanged(); }
void RectMask::OnDisable() { internal::MarkChanged(); }

}  // namespace engine::gfx
