/*
 * Turns a camera's settings and its node's placement into a pixel size, a view-projection matrix
 * and the mappings between pixels and world. PixelSize feeds aspect, then ViewSize, then
 * ViewProjection; the chain is worked out afresh on each call, so a new viewport, target or screen
 * size takes effect at once. While enabled, a camera sits in the shared registry that Main
 * searches and Display draws from.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/internal/Changed.h"
#include "engine/gfx/internal/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::gfx {

void Camera::SetOrthographicSize(float size) { internal::Assign(orthographicSize_, size); }

void Camera::SetCullingMask(uint32_t mask) { internal::Assign(cullingMask_, mask); }

void Camera::SetViewport(Rect fractions) {
  viewport_ = fractions;
  internal::MarkChanged();
}

void Camera::SetDepth(float depth) { internal::Assign(depth_, depth); }

void Camera::SetClearColor(std::optional<glm::vec4> color) {
  clearColor_ = color;
  internal::MarkChanged();
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) { internal::Assign(target_, std::move(texture)); }

void Camera::SetMain(bool main) { isMain_ = main; }

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* camera : internal::Cameras()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->isMain_) return camera;
    // The strict comparison keeps the earlier camera in the registry when depths tie: depths 2, 0,
    // 0 give the second one.
    if (!best || camera->depth_ < best->depth_) best = camera;
  }
  return best;
}

glm::vec2 Camera::PixelSize() const {
  // This size stands in when there is neither a target texture nor a runtime to ask.
  glm::vec2 target{540, 960};
  if (target_)
    target = target_->followsScreen() && Runtime::Exists()
                 ? glm::vec2(Runtime::Current().device().screenWidth, Runtime::Current().device().screenHeight)
                 : glm::vec2(target_->size());
  else if (Runtime::Exists())
    target = {Runtime::Current().device().screenWidth, Runtime::Current().device().screenHeight};
  // At least one pixel each way, so aspect never divides by zero. A viewport half as wide as a
  // 1080 × 1920 target gives 540 × 1920.
  return glm::max(glm::vec2(viewport_.width, viewport_.height) * target, glm::vec2(1));
}

float Camera::aspect() const {
  glm::vec2 size = PixelSize();
  return size.x / size.y;
}

// Size 8 at aspect 0.5625 shows 9 × 16 units.
glm::vec2 Camera::ViewSize() const { return {orthographicSize_ * 2 * aspect(), orthographicSize_ * 2}; }

glm::mat4 Camera::ViewProjection() const {
  glm::vec2 half = ViewSize() * 0.5f;
  glm::mat4 world = node().WorldMatrix();
  // The view ignores the node's scale: only where it stands and how it is turned.
  glm::mat4 rigid(1);
  // Bringing the axes to unit length takes the scale out; otherwise a scaled camera node would
  // zoom the picture.
  for (int i = 0; i < 3; ++i) rigid[i] = glm::vec4(glm::normalize(glm::vec3(world[i])), 0);
  rigid[3] = world[3];
  glm::mat4 projection = glm::ortho(-half.x, half.x, -half.y, half.y, -10000.0f, 10000.0f);
  return projection * glm::inverse(rigid);
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 pixels) const {
  glm::vec2 size = PixelSize();
  glm::vec2 origin{0, 0};
  if (!target_ && Runtime::Exists()) {
    auto& device = Runtime::Current().device();
    origin = glm::vec2(viewport_.x * device.screenWidth, viewport_.y * device.screenHeight);
  }
  // Maps the viewport to -1..1: in a 540 pixel wide viewport starting at 0, pixel 270 becomes 0
  // and pixel 540 becomes 1.
  glm::vec2 ndc = (pixels - origin) / size * 2.0f - 1.0f;
  glm::vec4 world = glm::inverse(ViewProjection()) * glm::vec4(ndc, 0, 1);
  glm::vec3 p = glm::vec3(world) / world.w;
  p.z = 0;
  return p;
}

glm::vec2 Camera::WorldToScreen(glm::vec3 world) const {
  glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  glm::vec2 origin{0, 0};
  if (!target_ && Runtime::Exists()) {
    auto& device = Runtime::Current().device();
    origin = glm::vec2(viewport_.x * device.screenWidth, viewport_.y * device.screenHeight);
  }
  return origin + (ndc + 1.0f) * 0.5f * PixelSize();
}

std::vector<CameraFilter*> Camera::ActiveFilters() const {
  std::vector<CameraFilter*> active;
  // The order matters: Display feeds each filter's result to the next.
  for (auto& filter : node().GetAll<CameraFilter>())
    if (filter->enabled() && filter->Active()) active.push_back(filter.Get());
  return active;
}

void Camera::OnEnable() {
  internal::Register(internal::Cameras(), this);
  internal::MarkChanged();
}

void Camera::OnDisable() {
  internal::Unregister(internal::Cameras(), this);
  internal::MarkChanged();
}

void CameraFilter::OnEnable() { internal::MarkChanged(); }
void CameraFilter::OnDisable() { internal::MarkChanged(); }

FilterShader::FilterShader(std::string source) : source_(std::move(source)) {}

}  // namespace engine::gfx
