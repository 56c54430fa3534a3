/*
 * Sizes the root rectangle of the interface and maps between pixels and canvas units. TargetPixels
 * picks the camera's viewport or the screen, SizeFor turns that into units, and the scale and
 * pixel rectangle follow from both. Refresh applies the size to the node, and All hands Display
 * the root canvases in the order they are drawn.
 */
#include "engine/gfx/Canvas.h"

#include <algorithm>

#include "engine/gfx/internal/Changed.h"
#include "engine/gfx/internal/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::gfx {

namespace {
// A canvas below another one is not a root: it is neither laid out by Refresh nor listed by All.
bool IsRoot(const Canvas& canvas) {
  for (const Node* n = canvas.node().parent(); n; n = n->parent())
    if (n->Get<Canvas>()) return false;
  return true;
}
}  // namespace

void Canvas::SetMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Refresh();
  internal::MarkChanged();
}

void Canvas::SetCamera(Ref<Camera> camera) {
  camera_ = camera;
  mode_ = camera ? Mode::Camera : Mode::Overlay;
  Refresh();
  internal::MarkChanged();
}

void Canvas::SetSortOrder(int order) { internal::Assign(sortOrder_, order); }

// A 1080 × 2400 target gives 900 × 2000 units, while 1600 × 900 is too wide and keeps the
// reference 900 × 1600.
glm::vec2 Canvas::SizeFor(glm::vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return kReference;
  // Taller than 9:16 (or exactly): the width stays and the height grows.
  if (pixels.x * kReference.y <= pixels.y * kReference.x) return {kReference.x, kReference.x * pixels.y / pixels.x};
  return kReference;
}

glm::vec2 Canvas::TargetPixels() const {
  if (mode_ == Mode::Camera && camera_) return camera_->PixelSize();
  if (!Runtime::Exists()) return kReference;
  auto& device = Runtime::Current().device();
  return {float(device.screenWidth), float(device.screenHeight)};
}

glm::vec2 Canvas::size() const { return SizeFor(TargetPixels()); }

float Canvas::scaleFactor() const {
  glm::vec2 pixels = TargetPixels();
  glm::vec2 units = SizeFor(pixels);
  // The smaller ratio makes the canvas fit both ways: at 1600 × 900 it is 900 / 1600 = 0.5625,
  // which leaves bars of about 547 pixels on either side.
  return std::min(pixels.x / units.x, pixels.y / units.y);
}

Rect Canvas::PixelRect() const {
  glm::vec2 pixels = TargetPixels();
  glm::vec2 drawn = SizeFor(pixels) * scaleFactor();
  glm::vec2 offset = (pixels - drawn) * 0.5f;
  if (mode_ == Mode::Camera && camera_ && !camera_->targetTexture() && Runtime::Exists()) {
    auto& device = Runtime::Current().device();
    const Rect& v = camera_->viewport();
    offset += glm::vec2(v.x * device.screenWidth, v.y * device.screenHeight);
  }
  return {offset.x, offset.y, drawn.x, drawn.y};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
  Rect r = PixelRect();
  return (pixels - r.Min()) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  Rect r = PixelRect();
  return r.Min() + canvasPoint * scaleFactor();
}

void Canvas::Refresh() {
  if (!IsRoot(*this)) return;
  glm::vec2 units = size();
  // Called every frame, so an unchanged size must not lay the tree out again; a node that has no
  // rectangle yet gets one regardless.
  if (units == laidOut_ && node().HasRect()) return;
  laidOut_ = units;
  node().SetPivot({0, 0});
  node().SetRootRect(units);
}

std::vector<Canvas*> Canvas::All() {
  std::vector<std::pair<Canvas*, size_t>> found;
  for (Canvas* canvas : internal::Canvases())
    if (canvas->IsActiveAndEnabled() && IsRoot(*canvas)) found.push_back({canvas, found.size()});
  // By sort order; canvases of the same order keep the order they were enabled in.
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) {
    return a.first->sortOrder_ != b.first->sortOrder_ ? a.first->sortOrder_ < b.first->sortOrder_ : a.second < b.second;
  });
  std::vector<Canvas*> all;
  for (auto& [canvas, index] : found) all.push_back(canvas);
  return all;
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
  internal::Register(internal::Canvases(), this);
  Refresh();
  internal::MarkChanged();
}

void Canvas::OnDisable() {
  internal::Unregister(internal::Canvases(), this);
  internal::MarkChanged();
}

void Canvas::Update() { Refresh(); }

}  // namespace engine::gfx
