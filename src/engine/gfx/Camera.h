#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::gfx {

class CameraFilter;
class FilterPass;

// An orthographic camera looking down the z axis from its node's position. It draws the drawables of
// its layers (and the canvases given to it) into its viewport, either on the screen or into its target
// texture. Cameras draw in order of depth, lowest first.
class Camera final : public Component {
 public:
  // Half the visible height in units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask);
  // The part of the target it draws into, in fractions of the target (x, y from the lower left).
  const Rect& viewport() const { return viewport_; }
  void SetViewport(Rect fractions);
  float depth() const { return depth_; }
  void SetDepth(float depth);
  // Colour the viewport is cleared to first (straight alpha); none: drawn over what is there.
  const std::optional<glm::vec4>& clearColor() const { return clearColor_; }
  void SetClearColor(std::optional<glm::vec4> color);
  // Draws into this texture instead of the screen; null for the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

  // The camera the game means by "main": the first enabled one marked so, else the lowest depth.
  bool isMain() const { return isMain_; }
  void SetMain(bool main);
  static Camera* Main();

  // Pixel size of its viewport on its target (the screen's size comes from the runtime's device).
  glm::vec2 PixelSize() const;
  // Width over height of its viewport.
  float aspect() const;
  // Visible size in units.
  glm::vec2 ViewSize() const;
  // World to clip space.
  glm::mat4 ViewProjection() const;
  // Target pixels (from the lower left of the target) to world, at z 0, and back.
  glm::vec3 ScreenToWorld(glm::vec2 pixels) const;
  glm::vec2 WorldToScreen(glm::vec3 world) const;

  // Filters on the camera's node, in component order, that are on now.
  std::vector<CameraFilter*> ActiveFilters() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 8;
  uint32_t cullingMask_ = Layers::kEverything;
  Rect viewport_{0, 0, 1, 1};
  float depth_ = 0;
  std::optional<glm::vec4> clearColor_ = glm::vec4(0, 0, 0, 1);
  std::shared_ptr<RenderTexture> target_;
  bool isMain_ = false;
  friend class Display;
  bool targetShowsSomething_ = true;
};

// A post-processing pass on a camera (grayscale, blur, old film ...): a component on the camera's
// node. While it is enabled and Active(), the camera draws into an intermediate texture and each
// filter turns the picture into the next one; a filter that is off costs nothing.
class CameraFilter : public Component {
 public:
  virtual bool Active() const { return true; }
  // Draws pass.source() into pass' destination, usually with pass.Run(shader).
  virtual void Apply(FilterPass& pass) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A full-screen fragment program for filters. The source is the body of GLSL ES 3.00 code that
// defines `vec4 Filter(vec2 uv)`; it may read `uniform sampler2D source`, `uniform vec2 sourceSize`
// (pixels), `uniform float time` and the floats and vectors it declares itself.
class FilterShader {
 public:
  explicit FilterShader(std::string source);
  ~FilterShader();
  FilterShader(const FilterShader&) = delete;
  const std::string& source() const { return source_; }
  // For the engine's drawing code: the program, compiled on first use in each context; 0 when it
  // does not compile (said once, and the filter then copies its source).
  unsigned Program();

 private:
  std::string source_;
  unsigned program_ = 0;
  unsigned long long context_ = 0;
  bool failed_ = false;
};

// One step of a camera's filters.
class FilterPass {
 public:
  virtual ~FilterPass() = default;
  virtual const Texture& source() const = 0;
  // Seconds of frame time, for animated filters.
  virtual float time() const = 0;
  // Runs the shader over the whole destination with the given uniforms.
  struct Uniform {
    const char* name;
    glm::vec4 value;  // floats use x; vec2 and vec3 the first components
    int components = 1;
  };
  virtual void Run(FilterShader& shader, std::initializer_list<Uniform> uniforms = {}) = 0;
  // Copies the source unchanged.
  virtual void Copy() = 0;
};

}  // namespace engine::gfx
