#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"

namespace engine::gfx {

// How a colour meets what is already drawn. Colours are premultiplied by alpha on the way in.
enum class Blend {
  Alpha,         // over
  Additive,      // adds light: glows, sparks
  SoftAdditive,  // adds light but saturates gently: what lens flares and snow use
  Multiply,      // darkens by the colour: shadows, tints
};

// A textured triangle mesh, in its node's local space (units). The rigged models hand one of these
// for each of their drawables every frame; sprites and interface graphics are made of them too.
struct MeshDraw {
  std::span<const glm::vec2> positions;
  std::span<const glm::vec2> uvs;  // 0..1, v up; one per position
  std::span<const uint16_t> indices;
  // Optional, one per position, straight alpha; multiplied with `color`.
  std::span<const glm::vec4> colors;
  std::shared_ptr<Texture> texture;  // null: plain colour
  glm::vec4 color{1, 1, 1, 1};       // straight alpha; multiplies the texture
  Blend blend = Blend::Alpha;
  bool grey = false;  // drawn in shades of grey (the grey material)
};

// Where components put their geometry while a camera or a canvas draws them. The engine sets the
// node's matrix, the inherited alpha (canvas groups) and the clipping rectangle before it asks a
// component to draw; a component only hands meshes and quads in its own local space.
class DrawList {
 public:
  virtual ~DrawList() = default;
  virtual void Mesh(const MeshDraw& mesh) = 0;
  // A rectangle in local units with the given texture coordinates (lower left, upper right).
  void Quad(Rect rect, glm::vec4 uv, const std::shared_ptr<Texture>& texture, glm::vec4 color,
            Blend blend = Blend::Alpha, bool grey = false);

  // What the engine has set for the component being drawn.
  const glm::mat4& model() const { return model_; }
  float alpha() const { return alpha_; }
  // Pixels per local unit along x at the current node, for things drawn at their pixel size (text).
  float PixelScale() const;

 protected:
  glm::mat4 model_{1};
  glm::mat4 viewProjection_{1};
  glm::vec2 targetSize_{1, 1};
  float alpha_ = 1;
};

}  // namespace engine::gfx
