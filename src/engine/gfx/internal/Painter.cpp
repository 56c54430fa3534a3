/*
 * Turns meshes into clip-space triangles and sends them to GL in batches. Mesh transforms and
 * colours vertices on the CPU and appends them to one pending batch; Flush uploads that batch and
 * draws it under state_, the settings its meshes share. Changing the target or viewport and
 * clearing flush first, so drawing keeps its order, while transform, alpha and tint are already
 * baked into the vertices and change freely. The last batch reaches the target only once something
 * flushes it.
 */
#include "engine/gfx/internal/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::gfx {

namespace internal {

namespace {
GLuint Compile(GLenum kind, const char* source, const char* what) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log::Error("shader {} does not compile: {}", what, info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, what) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Locations take effect at linking, so they are bound before it. They match the attribute
  // pointers set in the Painter constructor, which lets FullScreen draw with other programs
  // through the same vertex array.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "uv");
  glBindAttribLocation(program, 2, "color");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    log::Error("shader {} does not link: {}", what, info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// The #version line has to come first, so nothing may stand before it in the string. w is 1
// because Painter::Mesh has already divided by it.
const char* const kVertexSource = R"(#version 300 es
in vec2 position;
in vec2 uv;
in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";

}  // namespace internal

namespace {

// Colours and textures are premultiplied; grey keeps that, as the luminance of a premultiplied colour
// is the premultiplied luminance.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
uniform bool grey;
in vec2 vUv;
in vec4 vColor;
out vec4 fragment;
void main() {
  vec4 c = texture(source, vUv) * vColor;
  if (grey) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
  fragment = c;
}
)";

}  // namespace

Painter::Painter() {
  program_ = internal::LinkProgram(internal::kVertexSource, kFragment, "sprite");
  if (!program_) return;
  greyUniform_ = glGetUniformLocation(program_, "grey");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this index buffer binding, and the pointers below remember vbo_, so
  // binding vao_ later restores both.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

Painter::~Painter() {
  if (!program_) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

// Pending meshes belong to the earlier framebuffer, so they are drawn before it is replaced.
// touched() starts over for the new target.
void Painter::BeginTarget(GLuint framebuffer, glm::ivec2 size) {
  Flush();
  framebuffer_ = framebuffer;
  targetPixels_ = glm::max(size, glm::ivec2(1));
  touchedLo_ = touchedHi_ = glm::vec2(0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  SetViewport({0, 0, targetPixels_.x, targetPixels_.y});
}

// Flushes before viewport_ changes, as Apply falls back on it for the scissor of a batch without a
// clip. The clip is dropped, so SetClip has to come after this call.
void Painter::SetViewport(glm::ivec4 pixels) {
  Flush();
  viewport_ = pixels;
  targetSize_ = glm::vec2(pixels.z, pixels.w);
  glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
  clip_.reset();
}

void Painter::Clear(glm::vec4 color, std::optional<glm::ivec4> box) {
  Flush();
  glm::ivec4 s = box.value_or(viewport_);
  if (color.a > 0) Touch(glm::vec2(s.x, s.y), glm::vec2(s.x + s.z, s.y + s.w));
  glEnable(GL_SCISSOR_TEST);
  glScissor(s.x, s.y, std::max(0, s.z), std::max(0, s.w));
  // Premultiplied like the colours that Mesh writes: red at alpha 0.5 is cleared as (0.5, 0, 0,
  // 0.5).
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void Painter::SetProjection(const glm::mat4& viewProjection) {
  viewProjection_ = viewProjection;
  transform_ = viewProjection_ * model_;
}

void Painter::SetNode(const glm::mat4& model, float alpha) {
  model_ = model;
  alpha_ = alpha;
  transform_ = viewProjection_ * model_;
}

// No flush is needed: the clip is part of State, so the next Mesh sees the difference and flushes
// the batch.
void Painter::SetClip(std::optional<glm::ivec4> pixels) { clip_ = pixels; }

void Painter::SetTint(glm::vec3 color, bool grey) {
  tint_ = color;
  grey_ = grey;
}

Painter::Context Painter::Save() const {
  return {framebuffer_, targetPixels_, viewport_,  viewProjection_, model_, alpha_,
          clip_,        touchedLo_,    touchedHi_, tint_,           grey_};
}

void Painter::Restore(const Context& context) {
  Flush();
  framebuffer_ = context.framebuffer;
  targetPixels_ = context.targetPixels;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // SetViewport resets clip_, so the saved clip is put back after it; viewProjection_ is set
  // before SetNode, which multiplies it into transform_.
  SetViewport(context.viewport);
  clip_ = context.clip;
  viewProjection_ = context.viewProjection;
  SetNode(context.model, context.alpha);
  touchedLo_ = context.touchedLo;
  touchedHi_ = context.touchedHi;
  SetTint(context.tint, context.grey);
}

void Painter::Touch(glm::vec2 lo, glm::vec2 hi) {
  glm::ivec4 s = clip_.value_or(viewport_);
  lo = glm::max(lo, glm::vec2(s.x, s.y));
  hi = glm::min(hi, glm::vec2(s.x + s.z, s.y + s.w));
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  // A box without width means nothing touched yet; it is replaced rather than joined, or the union
  // would reach to the origin.
  if (touchedHi_.x <= touchedLo_.x) {
    touchedLo_ = lo;
    touchedHi_ = hi;
  } else {
    touchedLo_ = glm::min(touchedLo_, lo);
    touchedHi_ = glm::max(touchedHi_, hi);
  }
}

glm::ivec4 Painter::touched() const {
  if (touchedHi_.x <= touchedLo_.x) return glm::ivec4(0);
  // A pixel more on each side: linear filtering reads the neighbours of what was drawn.
  glm::ivec2 lo = glm::max(glm::ivec2(glm::floor(touchedLo_)) - 1, glm::ivec2(0));
  // Drawing from 10.4 to 20.2 gives 9 to 22, a width of 13.
  glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(touchedHi_)) + 1, targetPixels_);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Painter::Mesh(const MeshDraw& mesh) {
  if (!program_ || mesh.indices.empty() || mesh.positions.empty()) return;
  if (mesh.uvs.size() < mesh.positions.size()) return;
  glm::vec4 tint = mesh.color * glm::vec4(tint_, alpha_);
  if (tint.a <= 0 && mesh.colors.empty()) return;
  Texture& texture = mesh.texture ? *mesh.texture : *Texture::White();
  State state{texture.Bind(), mesh.blend, mesh.grey || grey_, clip_};
  if (!state.texture) return;
  // The pending batch has to be drawn before state_ is overwritten, since Flush applies state_.
  // Flush also empties pendingTextures_, so this mesh's texture is added only afterwards.
  if (!(state == state_) && !vertices_.empty()) Flush();
  state_ = state;
  if (pendingTextures_.empty() || pendingTextures_.back().get() != &texture)
    pendingTextures_.push_back(mesh.texture ? mesh.texture : Texture::White());
  size_t base = vertices_.size();
  bool perVertex = mesh.colors.size() >= mesh.positions.size();
  // Straight colour to premultiplied bytes: (1, 0.5, 0, 0.4) becomes (102, 51, 0, 102).
  auto pack = [](glm::vec4 c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return glm::u8vec4(glm::round(glm::vec4(glm::vec3(c) * c.a, c.a) * 255.0f));
  };
  glm::u8vec4 packed = pack(tint);
  glm::vec2 lo{1e30f}, hi{-1e30f};
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    glm::vec4 p = transform_ * glm::vec4(mesh.positions[i], 0, 1);
    glm::u8vec4 color = perVertex ? pack(tint * mesh.colors[i]) : packed;
    glm::vec2 clip = glm::vec2(p) / p.w;
    vertices_.push_back({clip, mesh.uvs[i], color});
    lo = glm::min(lo, clip);
    hi = glm::max(hi, clip);
  }
  // Clip space to target pixels.
  glm::vec2 origin(viewport_.x, viewport_.y), extent(viewport_.z, viewport_.w);
  // Clip space runs from -1 to 1: in a viewport at x 100, 200 wide, -1 is 100, 0 is 200 and 1 is
  // 300.
  Touch(origin + (lo * 0.5f + 0.5f) * extent, origin + (hi * 0.5f + 0.5f) * extent);
  // Indices count from the mesh's own first vertex: with 4 vertices pending, index 2 becomes 6.
  // They are widened to 32 bits because a batch can outgrow 16.
  for (uint16_t index : mesh.indices)
    if (index < mesh.positions.size()) indices_.push_back(uint32_t(base + index));
}

void Painter::Apply(const State& state) {
  glEnable(GL_BLEND);
  switch (state.blend) {
    case Blend::Alpha:
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case Blend::SoftAdditive:
      // The source is weakened by what is already there, so the sum does not overshoot 1: 0.5 on
      // 0.5 gives 0.75.
      glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case Blend::Multiply:
      // Source alpha fades the multiplication: straight 0.5 at alpha 0.5 is 0.25 premultiplied,
      // and on 0.8 gives 0.8 * 0.25 + 0.8 * 0.5 = 0.6.
      glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      break;
  }
  glEnable(GL_SCISSOR_TEST);
  glm::ivec4 s = state.clip.value_or(viewport_);
  // GL rejects a negative scissor size and would keep the box set before, so an inverted clip
  // becomes an empty one.
  glScissor(s.x, s.y, std::max(0, s.z), std::max(0, s.w));
  glUniform1i(greyUniform_, state.grey ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state.texture);
}

void Painter::Flush() {
  if (vertices_.empty() || indices_.empty()) {
    vertices_.clear();
    indices_.clear();
    pendingTextures_.clear();
    return;
  }
  glUseProgram(program_);
  glBindVertexArray(vao_);
  Apply(state_);
  // The array buffer binding is not part of the vertex array, so it is made again; the index
  // buffer came back with vao_.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_INT, nullptr);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  ++drawCalls;
  vertices_.clear();
  indices_.clear();
  pendingTextures_.clear();
}

// The program has to use the attribute locations that LinkProgram binds, as the quad goes through
// vao_. Pending meshes are drawn first, so the quad lands over them.
void Painter::FullScreen(GLuint program, Texture& texture, bool blend) {
  Flush();
  GLuint handle = texture.Bind();
  if (!handle || !program) return;
  Touch(glm::vec2(viewport_.x, viewport_.y), glm::vec2(viewport_.x + viewport_.z, viewport_.y + viewport_.w));
  const Vertex quad[4] = {{{-1, -1}, {0, 0}, {255, 255, 255, 255}},
                          {{1, -1}, {1, 0}, {255, 255, 255, 255}},
                          {{1, 1}, {1, 1}, {255, 255, 255, 255}},
                          {{-1, 1}, {0, 1}, {255, 255, 255, 255}}};
  const uint32_t index[6] = {0, 1, 2, 0, 2, 3};
  glUseProgram(program);
  glBindVertexArray(vao_);
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    // Blending may stay off afterwards: Apply turns it on again for each batch.
    glDisable(GL_BLEND);
  }
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, handle);
  glUniform1i(glGetUniformLocation(program, "source"), 0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof index, index, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++drawCalls;
}

}  // namespace engine::gfx
