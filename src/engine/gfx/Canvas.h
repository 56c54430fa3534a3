#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Component.h"

namespace engine::gfx {

// The interface's root. Its node's rectangle is the canvas: 900 units wide at the reference 9:16 and
// taller on taller windows (the width stays 900, the height grows). On a window wider than 9:16 the
// canvas stays 900 × 1600, scaled to the window's height and centred, with bars beside it.
// Canvas space runs from (0, 0) at the canvas's lower left to size() at its upper right.
class Canvas final : public Component {
 public:
  static constexpr glm::vec2 kReference{900, 1600};
  enum class Mode {
    Overlay,  // on top of every camera, in sort order
    Camera,   // drawn by its camera after the camera's stage, in the camera's viewport
  };

  Mode mode() const { return mode_; }
  void SetMode(Mode mode);
  Camera* camera() const { return camera_.Get(); }
  // Also switches to Camera mode; null goes back to Overlay.
  void SetCamera(Ref<Camera> camera);
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);

  // Canvas units, for a target of this pixel size (the screen, or the camera's viewport).
  static glm::vec2 SizeFor(glm::vec2 pixels);
  glm::vec2 size() const;
  // Pixels per canvas unit.
  float scaleFactor() const;
  // Where the canvas lies on its target, in pixels from the target's lower left.
  Rect PixelRect() const;
  // Window pixels (from the lower left, y up) to canvas space and back.
  glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  // Lays the root rectangle out for the current screen size; runs on wake and every frame, and when
  // asked. Layout never waits for drawing.
  void Refresh();
  // All enabled root canvases, in drawing order.
  static std::vector<Canvas*> All();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  glm::vec2 TargetPixels() const;
  Mode mode_ = Mode::Overlay;
  Ref<Camera> camera_;
  int sortOrder_ = 0;
  glm::vec2 laidOut_{0, 0};
};

}  // namespace engine::gfx
