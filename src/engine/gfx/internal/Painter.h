#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Draw.h"
#include "engine/gfx/internal/Gl.h"

namespace engine::gfx {

// Batches the triangles of one frame: consecutive meshes with the same texture, blend, grey and clip
// go to the device in one draw call. Positions are taken to clip space on the way in.
class Painter final : public DrawList {
 public:
  Painter();
  ~Painter() override;
  bool ready() const { return program_ != 0; }

  // Where the next draws land: a framebuffer of this size and a viewport in its pixels.
  void BeginTarget(GLuint framebuffer, glm::ivec2 size);
  void SetViewport(glm::ivec4 pixels);
  const glm::ivec4& viewport() const { return viewport_; }
  // Clears the viewport, or only this box of it (straight alpha colour).
  void Clear(glm::vec4 color, std::optional<glm::ivec4> box = std::nullopt);
  void SetProjection(const glm::mat4& viewProjection);
  const glm::mat4& projection() const { return viewProjection_; }
  void SetNode(const glm::mat4& model, float alpha);
  // A scissor in target pixels; nothing: the viewport.
  void SetClip(std::optional<glm::ivec4> pixels);
  // Multiplies the colour of every mesh until reset (straight alpha, opaque), and draws them grey.
  // A camera's picture drawn straight takes on the tint of the image that would show it.
  void SetTint(glm::vec3 color, bool grey);

  // Where the painter draws and with what: kept aside while something else is drawn in between.
  struct Context {
    GLuint framebuffer;
    glm::ivec2 targetPixels;
    glm::ivec4 viewport;
    glm::mat4 viewProjection, model;
    float alpha;
    std::optional<glm::ivec4> clip;
    glm::vec2 touchedLo, touchedHi;
    glm::vec3 tint;
    bool grey;
  };
  Context Save() const;
  // Draws what is pending and goes back to the saved target and settings.
  void Restore(const Context& context);

  void Mesh(const MeshDraw& mesh) override;
  void Flush();
  // Runs a full-viewport program over a texture (camera filters). The program's `source` sampler is
  // bound to the texture.
  void FullScreen(GLuint program, Texture& texture, bool blend);

  int drawCalls = 0;
  // The box of target pixels that anything has been drawn or cleared to colour in since BeginTarget;
  // zero-sized when nothing has.
  glm::ivec4 touched() const;

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;
  };
  struct State {
    GLuint texture = 0;
    Blend blend = Blend::Alpha;
    bool grey = false;
    std::optional<glm::ivec4> clip;
    bool operator==(const State&) const = default;
  };
  void Apply(const State& state);
  // Grows touched() by a box of target pixels (x0, y0, x1, y1), cut to the scissor in force.
  void Touch(glm::vec2 lo, glm::vec2 hi);

  GLuint program_ = 0;
  GLint greyUniform_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint framebuffer_ = 0;
  glm::ivec2 targetPixels_{1, 1};
  glm::ivec4 viewport_{0, 0, 1, 1};
  glm::mat4 transform_{1};
  State state_;
  std::optional<glm::ivec4> clip_;
  glm::vec3 tint_{1};
  bool grey_ = false;
  glm::vec2 touchedLo_{0}, touchedHi_{0};
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  // Textures of the pending batch, alive until it is drawn even if their owner lets go.
  std::vector<std::shared_ptr<Texture>> pendingTextures_;
};

}  // namespace engine::gfx
