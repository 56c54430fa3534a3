/*
 * Builds a quad as two triangles for Mesh, and measures how many target pixels one local unit
 * covers under the current matrices.
 */
#include "engine/gfx/Draw.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gfx {

void DrawList::Quad(Rect rect, glm::vec4 uv, const std::shared_ptr<Texture>& texture, glm::vec4 color, Blend blend,
                    bool grey) {
  const glm::vec2 positions[4] = {{rect.x, rect.y},
                                  {rect.x + rect.width, rect.y},
                                  {rect.x + rect.width, rect.y + rect.height},
                                  {rect.x, rect.y + rect.height}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  MeshDraw mesh;
  mesh.positions = positions;
  mesh.uvs = uvs;
  mesh.indices = indices;
  mesh.texture = texture;
  mesh.color = color;
  mesh.blend = blend;
  mesh.grey = grey;
  // The spans point at locals of this call, so Mesh must be done with them before it returns.
  Mesh(mesh);
}

float DrawList::PixelScale() const {
  // With w = 0 translation drops out; only scale and rotation count.
  glm::vec4 x = viewProjection_ * model_ * glm::vec4(1, 0, 0, 0);
  glm::vec4 y = viewProjection_ * model_ * glm::vec4(0, 1, 0, 0);
  // Clip space is 2 wide, hence the half: 0.01 on an 800 pixel target is 4 pixels.
  float sx = glm::length(glm::vec2(x) * targetSize_ * 0.5f);
  float sy = glm::length(glm::vec2(y) * targetSize_ * 0.5f);
  return std::max(sx, sy);
}

}  // namespace engine::gfx
