/*
 * Draws a frame: the cameras in order of depth, then the overlay canvases. Draw decides whether
 * the window needs a new picture; Render makes it, for the window or for Capture's texture. A
 * camera whose texture is a plain blend of its items may be left in waiting_ instead of drawn:
 * DrawStraight then draws those items where an image shows the texture, while Redraw can still
 * fill the texture itself. Filters run as a chain of Pass steps over two intermediate textures per
 * camera. All drawing goes through one painter, bound to the GL context it was made in.
 */
#include "engine/gfx/Display.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Window.h"
#include "engine/gfx/internal/Painter.h"
#include "engine/gfx/internal/Registry.h"

namespace engine::gfx {

namespace {

// The display constructed last. The destructor clears it only if it still points to that display,
// so an older one going away does not unset a newer one.
Display* current = nullptr;

// FilterShader::Program puts this before the filter's source and a main() after it. The version
// line has to come first in a GLSL ES shader, so the string starts with it directly after the
// parenthesis.
const char* kFilterHeader = R"(#version 300 es
precision highp float;
uniform sampler2D source;
uniform vec2 sourceSize;
uniform float time;
in vec2 vUv;
out vec4 fragment;
)";

// Rounds a rectangle outwards to whole pixels.
glm::ivec4 PixelBox(glm::vec2 lo, glm::vec2 hi) {
  // From (10.2, 0) to (20.1, 5) gives x 10, y 0, width 11, height 5.
  glm::ivec2 a(glm::floor(lo)), b(glm::ceil(hi));
  return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

// Boxes are x, y, width, height. Boxes that do not meet give a size of 0, never a negative one:
// 0..10 against 20..25 has width 0.
glm::ivec4 Intersect(glm::ivec4 a, glm::ivec4 b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The target pixels whose centres a rectangle in local units covers, under the painter's projection and
// this matrix: what a quad over the rectangle would draw.
glm::ivec4 ImagePixels(const Painter& painter, const glm::mat4& matrix, const Rect& rect) {
  glm::mat4 toClip = painter.projection() * matrix;
  glm::ivec4 viewport = painter.viewport();
  // Starts inside out, so the first corner sets both ends.
  glm::vec2 lo{1e30f}, hi{-1e30f};
  for (glm::vec2 corner :
       {rect.Min(), glm::vec2(rect.x + rect.width, rect.y), rect.Max(), glm::vec2(rect.x, rect.y + rect.height)}) {
    glm::vec4 clip = toClip * glm::vec4(corner, 0, 1);
    glm::vec2 at = glm::vec2(viewport.x, viewport.y) +
                   (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  }
  // Rounding to nearest selects by pixel centre: an edge at 10.4 still takes in pixel 10, whose
  // centre is 10.5, while an edge at 10.6 starts at pixel 11. PixelBox would take both.
  glm::ivec2 a(glm::round(lo)), b(glm::round(hi));
  return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

// What a camera left in its texture, from what the painter touched since the target began: known
// only when the camera's viewport is the whole texture (outside a smaller one, anything may remain).
std::optional<glm::ivec4> DrawnBox(const Painter& painter, const RenderTexture& texture, glm::ivec4 viewport) {
  if (viewport != glm::ivec4(0, 0, texture.width(), texture.height())) return std::nullopt;
  return painter.touched();
}

// One step of the filter chain, reading source_ and writing into viewport_ of framebuffer_. It
// keeps references, so it must not outlive the DrawCamera call that builds it. ran_ tells that
// call whether the filter drew anything.
class Pass final : public FilterPass {
 public:
  Pass(Painter& painter, Texture& source, GLuint framebuffer, glm::ivec2 targetSize, glm::ivec4 viewport, bool last,
       float time)
      : painter_(painter),
        source_(source),
        framebuffer_(framebuffer),
        targetSize_(targetSize),
        viewport_(viewport),
        last_(last),
        time_(time) {}

  const Texture& source() const override { return source_; }
  float time() const override { return time_; }
  bool ran() const { return ran_; }

  void Run(FilterShader& shader, std::initializer_list<Uniform> uniforms) override {
    GLuint program = Program(shader);
    if (!program) return Copy();
    painter_.BeginTarget(framebuffer_, targetSize_);
    painter_.SetViewport(viewport_);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "sourceSize"), float(source_.width()), float(source_.height()));
    glUniform1f(glGetUniformLocation(program, "time"), time_);
    for (const Uniform& u : uniforms) {
      GLint at = glGetUniformLocation(program, u.name);
      // GL gives -1 for a name the program does not have or does not use, so a filter may pass
      // uniforms that its shader ignores.
      if (at < 0) continue;
      switch (u.components) {
        case 2:
          glUniform2f(at, u.value.x, u.value.y);
          break;
        case 3:
          glUniform3f(at, u.value.x, u.value.y, u.value.z);
          break;
        case 4:
          glUniform4f(at, u.value.x, u.value.y, u.value.z, u.value.w);
          break;
        default:
          glUniform1f(at, u.value.x);
      }
    }
    painter_.FullScreen(program, source_, last_);
    ran_ = true;
  }

  void Copy() override {
    static FilterShader copy("vec4 Filter(vec2 uv) { return texture(source, uv); }");
    // Run falls back to Copy when a shader has no program. Without this check, a copy shader that
    // failed would send the two calling each other without end.
    if (!Program(copy)) return;
    Run(copy, {});
  }

  static GLuint Program(FilterShader& shader) { return shader.Program(); }

 private:
  Painter& painter_;
  Texture& source_;
  GLuint framebuffer_;
  glm::ivec2 targetSize_;
  glm::ivec4 viewport_;
  bool last_;
  float time_;
  bool ran_ = false;
};

}  // namespace

// Compiled on first use in each context; a shader that fails says so once and then copies.
unsigned FilterShader::Program() {
  // A failure is kept for good, even in a new context, so a broken shader is neither compiled nor
  // reported again.
  if (failed_) return 0;
  // A program name means something only in the context that made it. After a change of context the
  // shader is linked anew and the old name is dropped without a delete.
  if (program_ && context_ == CurrentContext()) return program_;
  std::string fragment = std::string(kFilterHeader) + source_ + "\nvoid main() { fragment = Filter(vUv); }\n";
  program_ = internal::LinkProgram(internal::kVertexSource, fragment.c_str(), "filter");
  context_ = CurrentContext();
  failed_ = program_ == 0;
  return program_;
}

FilterShader::~FilterShader() {
  // In another context the same number could belong to a different program, so it is deleted only
  // where it was made.
  if (program_ && context_ == CurrentContext()) glDeleteProgram(program_);
}

Display::Display(Runtime& runtime, Window* window) : runtime_(runtime), window_(window) {
  current = this;
  // The hook captures this, which is why the destructor has to remove it. Without a window, frames
  // draw nothing by themselves, but Capture still works.
  hook_ = runtime_.AddHook(Stage::Draw, [this] {
    if (drawInFrames && window_) Draw(false);
  });
}

Display::~Display() {
  runtime_.RemoveHook(hook_);
  if (current == this) current = nullptr;
}

Display* Display::Current() { return current; }

int Display::lastDrawCalls() const { return painter_ ? painter_->drawCalls : 0; }

glm::ivec2 Display::ScreenPixels() const {
  if (window_) return window_->pixelSize();
  auto& device = runtime_.device();
  return {device.screenWidth, device.screenHeight};
}

bool Display::EnsurePainter() {
  if (!CurrentContext()) return false;
  // The painter and the filter textures belong to the context they were created in, so a new
  // context replaces them together.
  if (!painter_ || painterContext_ != CurrentContext()) {
    painter_ = std::make_unique<Painter>();
    painterContext_ = CurrentContext();
    intermediates_.clear();
  }
  return painter_->ready();
}

void Display::Draw(bool force) {
  bool exposed = window_ && window_->TakeExposed();
  // With an unchanged count the window already shows the current state. An exposed window or a
  // forced call draws regardless.
  if (!force && !exposed && runtime_.changes() == drawnChanges_) return;
  // Leaving before the count is stored keeps the change pending, so a later frame tries again once
  // there is a painter.
  if (!EnsurePainter()) return;
  // A picture taken in between (Capture) does not count: the window still has to show the change.
  drawnChanges_ = runtime_.changes();
  ++framesDrawn_;
  Render(0, ScreenPixels());
  if (window_) window_->Swap();
  if (finishFrames) glFinish();
}

// Renders the same frame into a temporary texture of the screen's size. The bitmap is empty when
// there is no usable painter or framebuffer.
Bitmap Display::Capture() {
  if (!EnsurePainter()) return {};
  glm::ivec2 size = ScreenPixels();
  auto target = RenderTexture::Create(size, "capture");
  GLuint framebuffer = target->Framebuffer();
  if (!framebuffer) return {};
  Render(framebuffer, size);
  Bitmap bitmap = target->ReadPixels();
  // The temporary texture goes away on return, so the binding is put back to the default
  // framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return bitmap;
}

bool Display::SaveShot(const std::string& path) {
  Bitmap bitmap = Capture();
  if (bitmap.empty()) {
    log::Error("cannot take a picture of the screen for {}: nothing to draw with", path);
    return false;
  }
  return SavePng(bitmap, path);
}

void Display::Render(unsigned framebuffer, glm::ivec2 size) {
  Painter& painter = *painter_;
  // The count restarts here, so lastDrawCalls tells about the latest render, a capture included.
  painter.drawCalls = 0;
  painter.BeginTarget(framebuffer, size);
  // Opaque black remains wherever no camera or canvas draws, such as the bars beside an overlay
  // canvas on a wide window.
  painter.Clear({0, 0, 0, 1});

  std::vector<StageItem> drawables = StageDrawables();
  // The position in the registry is kept beside each camera to settle equal depths, since
  // std::sort alone may swap them.
  std::vector<std::pair<Camera*, size_t>> byDepth;
  for (Camera* camera : internal::Cameras())
    if (camera->IsActiveAndEnabled()) byDepth.push_back({camera, byDepth.size()});
  std::sort(byDepth.begin(), byDepth.end(), [](auto& a, auto& b) {
    return a.first->depth() != b.first->depth() ? a.first->depth() < b.first->depth() : a.second < b.second;
  });
  std::vector<Camera*> cameras;
  for (auto& [camera, index] : byDepth) cameras.push_back(camera);
  std::vector<Canvas*> canvases = Canvas::All();

  // The filters' textures of cameras that are gone, or whose filters are off.
  std::erase_if(intermediates_, [&](auto& entry) {
    // The search has to come first: a key may point to a camera that no longer exists, and it is
    // dereferenced only after it was found among the live ones.
    return std::ranges::find(cameras, entry.first) == cameras.end() || entry.first->ActiveFilters().empty();
  });

  waiting_.clear();
  for (Camera* camera : cameras) {
    CameraWork work = WorkOf(*camera, drawables, canvases);
    if (RenderTexture* texture = camera->targetTexture().get()) {
      // It is drawn now or waits afresh, at the size it is drawn at: what it holds is what its drawn box
      // says.
      if (texture->followsScreen()) texture->Resize(size);
      texture->stale_ = false;
      if (MayWait(work, cameras)) {
        texture->stale_ = true;
        // The texture may be filled later by Redraw, or still hold an older picture. Marking it
        // now makes the camera clear it once when it has nothing left to show.
        camera->targetShowsSomething_ = true;
        waiting_.emplace(texture, std::move(work));
        continue;
      }
    }
    DrawCamera(work, framebuffer, size);
  }

  // The cameras may have left another target bound, so the overlays set the screen's again. A
  // canvas in Camera mode that has lost its camera is drawn with them.
  painter.BeginTarget(framebuffer, size);
  for (Canvas* canvas : canvases)
    if (canvas->mode() == Canvas::Mode::Overlay || !canvas->camera()) DrawCanvas(*canvas, {0, 0, size.x, size.y});
  painter.Flush();
  // Their items may be gone by the next frame; a texture still waiting is drawn from the tree then.
  waiting_.clear();
}

// Every stage drawable in tree order, once; each camera takes those of its layers.
std::vector<Display::StageItem> Display::StageDrawables() const {
  std::vector<StageItem> drawables;
  // The last entry is taken first, so the scene's tree comes before the kept one.
  std::vector<Node*> stack{&runtime_.keptRoot(), &runtime_.sceneRoot()};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // Skipping a node here leaves out its whole subtree, since its children are never pushed.
    if (!n->activeInHierarchy() || n->IsDestroying()) continue;
    for (auto& c : n->components())
      if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->IsActiveAndEnabled() && d->HasContent())
        drawables.push_back({d, d->sortingRank(), d->sortingOrder(), n->WorldPosition().z, drawables.size()});
    // Pushed in reverse so that the first child is taken first. The index given to each drawable
    // then follows tree order, which settles ties in WorkOf.
    for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(&n->Child(i));
  }
  return drawables;
}

Display::CameraWork Display::WorkOf(Camera& camera, const std::vector<StageItem>& drawables,
                                    const std::vector<Canvas*>& canvases) {
  CameraWork work{&camera, {}, {}};
  uint32_t mask = camera.cullingMask();
  for (auto& item : drawables)
    if (mask & Layers::Bit(item.drawable->node().layer())) work.items.push_back(item);
  // Rank decides first, then order, then z with the larger value drawn earlier, then tree order.
  // With equal rank and order, an item at z 5 is drawn before one at z 0 and so lies beneath it.
  std::sort(work.items.begin(), work.items.end(), [](const StageItem& a, const StageItem& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
  for (Canvas* canvas : canvases)
    if (canvas->mode() == Canvas::Mode::Camera && canvas->camera() == &camera &&
        (mask & Layers::Bit(canvas->node().layer())))
      work.canvases.push_back(canvas);
  return work;
}

// The texture is then exactly its drawables blended over transparent, so drawing them over what an
// image would show the texture on gives the same picture.
bool Display::MayWait(const CameraWork& work, const std::vector<Camera*>& cameras) {
  Camera& camera = *work.camera;
  RenderTexture* texture = camera.targetTexture().get();
  // Canvases and filters need a real picture to work on, and DrawStraight replays nothing but the
  // items.
  if (!texture || work.items.empty() || !work.canvases.empty() || !camera.ActiveFilters().empty()) return false;
  // Without a clear colour the texture would keep what it held before, and with a visible one it
  // would hold more than its items.
  if (!camera.clearColor() || camera.clearColor()->a > 0) return false;
  const Rect& v = camera.viewport();
  // The viewport has to cover the whole texture, because the part outside it would not come from
  // this camera's items.
  if (v.x > 0 || v.y > 0 || v.x + v.width < 1 || v.y + v.height < 1) return false;
  // A second camera on the same texture would add to the picture, and its items are not in this
  // work.
  for (Camera* other : cameras)
    if (other != &camera && other->targetTexture().get() == texture) return false;
  return std::all_of(work.items.begin(), work.items.end(),
                     [](const StageItem& item) { return item.drawable->BlendsOnlyOver(); });
}

void Display::Redraw(RenderTexture& texture) {
  if (!EnsurePainter()) return;
  Painter& painter = *painter_;
  // This can run in the middle of a frame, so the painter's state is saved and handed back to
  // whatever was being drawn.
  Painter::Context context = painter.Save();
  // Entries exist only while Render runs. At other times the work is gathered from the tree, for
  // the first enabled camera that draws into this texture.
  if (auto at = waiting_.find(&texture); at != waiting_.end()) {
    // The framebuffer 0 goes unused, as DrawCamera takes the texture's own; the screen size
    // matters for a texture that follows the screen.
    DrawCamera(at->second, 0, ScreenPixels());
  } else {
    for (Camera* camera : internal::Cameras())
      if (camera->IsActiveAndEnabled() && camera->targetTexture().get() == &texture) {
        DrawCamera(WorkOf(*camera, StageDrawables(), Canvas::All()), 0, ScreenPixels());
        break;
      }
  }
  painter.Restore(context);
}

void Display::DrawCamera(const CameraWork& work, unsigned framebuffer, glm::ivec2 size) {
  Painter& painter = *painter_;
  Camera* camera = work.camera;
  RenderTexture* texture = camera->targetTexture().get();
  if (texture && texture->followsScreen()) texture->Resize(size);
  glm::ivec2 targetSize = texture ? texture->size() : size;
  const Rect& v = camera->viewport();
  // The right half of a target 1081 pixels wide starts at 540.5 and becomes x 540, width 541. The
  // intersection below then cuts off what reaches beyond the target.
  glm::ivec4 viewport = PixelBox(glm::vec2(v.x, v.y) * glm::vec2(targetSize),
                                 glm::vec2(v.x + v.width, v.y + v.height) * glm::vec2(targetSize));
  viewport = Intersect(viewport, {0, 0, targetSize.x, targetSize.y});
  if (viewport.z <= 0 || viewport.w <= 0) return;

  // A camera with nothing to show costs nothing but its clear. Its filters still work on what the
  // cameras before it drew.
  std::vector<CameraFilter*> filters = camera->ActiveFilters();
  bool nothing = work.items.empty() && work.canvases.empty() && (filters.empty() || texture);
  // A texture that the empty camera fills alone and clears to transparent gives its storage back
  // instead: it reads as all clear, and is made again when the camera next has something to draw. So
  // a layer that shows nothing holds no pixels.
  if (nothing && texture && viewport == glm::ivec4(0, 0, targetSize.x, targetSize.y) &&
      camera->clearColor().value_or(glm::vec4(0)).a <= 0) {
    texture->Discard();
    camera->targetShowsSomething_ = false;
    return;
  }
  GLuint targetBuffer = texture ? texture->Framebuffer() : framebuffer;
  // Going on with framebuffer 0 would draw this camera onto the screen.
  if (texture && !targetBuffer) return;
  // Otherwise its texture is cleared once, so that what it showed before does not linger.
  if (nothing) {
    if (!texture && camera->clearColor()) {
      painter.BeginTarget(targetBuffer, targetSize);
      painter.SetViewport(viewport);
      painter.Clear(*camera->clearColor());
    } else if (texture && camera->targetShowsSomething_ && texture->drawnBox() != std::optional(glm::ivec4(0))) {
      // An unknown drawn box also leads here, because an empty optional differs from the all-zero
      // box. A texture known to be clear is left alone.
      painter.BeginTarget(targetBuffer, targetSize);
      painter.SetViewport(viewport);
      painter.Clear(camera->clearColor().value_or(glm::vec4(0)));
      camera->targetShowsSomething_ = false;
      texture->SetDrawnBox(DrawnBox(painter, *texture, viewport));
    }
    return;
  }
  camera->targetShowsSomething_ = true;

  glm::ivec2 viewSize{viewport.z, viewport.w};
  Intermediates* pair = nullptr;
  if (!filters.empty()) {
    pair = &intermediates_[camera];
    for (auto* slot : {&pair->a, &pair->b}) {
      if (!*slot) *slot = RenderTexture::Create(viewSize, "filter");
      (*slot)->Resize(viewSize);
    }
    // What the painter still holds back has to reach the target before the blit below reads it.
    painter.Flush();
    if (camera->clearColor()) {
      painter.BeginTarget(pair->a->Framebuffer(), viewSize);
      painter.Clear(*camera->clearColor());
    } else {
      // A camera that draws over the others filters the whole picture in its viewport: what they
      // drew is its filters' starting point, and the result replaces it.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, targetBuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pair->a->Framebuffer());
      // Source and destination are the same size, so this is a pixel for pixel copy that moves the
      // viewport's corner to (0, 0).
      glBlitFramebuffer(viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w, 0, 0, viewSize.x,
                        viewSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      painter.BeginTarget(pair->a->Framebuffer(), viewSize);
    }
  } else {
    painter.BeginTarget(targetBuffer, targetSize);
    painter.SetViewport(viewport);
    if (camera->clearColor()) {
      // Into a texture that is clear outside its drawn box, clearing that box to transparent is enough.
      std::optional<glm::ivec4> box;
      // An unknown box leaves the clear unlimited. A box of no size means the texture is clear
      // already, and then the clear is skipped.
      if (texture && camera->clearColor()->a <= 0 && texture->drawnBox()) box = texture->drawnBox();
      if (!box || (box->z > 0 && box->w > 0)) painter.Clear(*camera->clearColor(), box);
    }
  }

  painter.SetProjection(camera->ViewProjection());
  // A canvas drawn earlier may have left its mask's clip in force.
  painter.SetClip(std::nullopt);
  DrawItems(work.items);
  // An intermediate texture holds just the viewport, so canvases start at (0, 0) there rather than
  // at the viewport's place on the target.
  glm::ivec4 canvasViewport = filters.empty() ? viewport : glm::ivec4(0, 0, viewSize.x, viewSize.y);
  for (Canvas* canvas : work.canvases) DrawCanvas(*canvas, canvasViewport);
  // The first filter reads this picture, so nothing may still be held back.
  painter.Flush();

  if (!filters.empty()) {
    RenderTexture* source = pair->a.get();
    RenderTexture* spare = pair->b.get();
    for (size_t i = 0; i < filters.size(); ++i) {
      // The two textures swap roles after each step but the last, which writes to the real target.
      // Three filters go a to b, b to a, a to target; a single one goes straight from a to the
      // target.
      bool last = i + 1 == filters.size();
      Pass pass(painter, *source, last ? targetBuffer : spare->Framebuffer(), last ? targetSize : viewSize,
                last ? viewport : glm::ivec4(0, 0, viewSize.x, viewSize.y), last && camera->clearColor().has_value(),
                float(runtime_.time().time));
      try {
        filters[i]->Apply(pass);
      } catch (...) {
        log::Exception("camera filter", std::current_exception());
      }
      // A filter that threw before running, or chose not to run, passes the picture on unchanged.
      // Otherwise the next step would read whatever the spare texture held.
      if (!pass.ran()) pass.Copy();
      if (!last) std::swap(source, spare);
    }
  }
  // After filters the box is recorded as unknown, so the next clear covers the whole viewport.
  if (texture) texture->SetDrawnBox(pair ? std::nullopt : DrawnBox(painter, *texture, viewport));
}

// Under the projection in force; each with its node's matrix and no inherited alpha.
void Display::DrawItems(const std::vector<StageItem>& items) {
  Painter& painter = *painter_;
  for (auto& item : items) {
    painter.SetNode(item.drawable->node().WorldMatrix(), 1);
    // A drawable that throws is logged and the rest are still drawn.
    try {
      item.drawable->Draw(painter);
    } catch (...) {
      log::Exception("drawing " + item.drawable->node().name(), std::current_exception());
    }
  }
}

// Draws a waiting camera's items in place of the image that shows its texture. False means nothing
// was drawn and the caller has to draw the image in the usual way.
bool Display::DrawStraight(RawImage& image, const glm::mat4& matrix, float alpha, glm::ivec4 pixels) {
  // An image with no texture, or one that is not a render texture, looks up null, which is never a
  // key here.
  auto waiting = waiting_.find(dynamic_cast<const RenderTexture*>(image.texture().get()));
  if (waiting == waiting_.end()) return false;
  // Seen through, or blended otherwise, the picture is not the sum of its parts; turned, no scissor
  // cuts it to the image.
  glm::vec4 color = image.color();
  if (image.blend() != Blend::Alpha || alpha * color.a < 1 || matrix[0][1] != 0 || matrix[1][0] != 0) return false;
  Rect rect = image.node().LocalRect();
  const Rect& uv = image.uvRect();
  if (rect.width <= 0 || rect.height <= 0 || uv.width <= 0 || uv.height <= 0) return false;
  // Outside 0..1 the image would sample beyond the camera's picture, which the items alone cannot
  // reproduce.
  if (uv.x < 0 || uv.y < 0 || uv.x + uv.width > 1 || uv.y + uv.height > 1) return false;
  Painter& painter = *painter_;
  // The camera's clip space, where the texture spans -1..1, to the image's units.
  glm::vec2 scale(rect.width / uv.width, rect.height / uv.height);
  glm::mat4 place = glm::translate(glm::mat4(1), glm::vec3(rect.Min() + (0.5f - uv.Min()) * scale, 0)) *
                    glm::scale(glm::mat4(1), glm::vec3(0.5f * scale, 1));
  glm::mat4 canvasProjection = painter.projection();
  // Items can reach past the image or the shown part of the texture, so they are cut to the pixels
  // the image itself would cover.
  painter.SetClip(Intersect(pixels, ImagePixels(painter, matrix, rect)));
  painter.SetTint(glm::vec3(color), image.grey());
  // Read from the right: world to the camera's clip space, to the image's units, to the canvas, to
  // the canvas's clip space.
  painter.SetProjection(canvasProjection * matrix * place * waiting->second.camera->ViewProjection());
  DrawItems(waiting->second.items);
  // Tint and projection are put back for the graphics that follow. The clip is not, because
  // DrawCanvas sets it before each ordinary draw.
  painter.SetTint(glm::vec3(1), false);
  painter.SetProjection(canvasProjection);
  return true;
}

void Display::DrawCanvas(Canvas& canvas, glm::ivec4 viewport) {
  Painter& painter = *painter_;
  glm::vec2 pixels{viewport.z, viewport.w};
  // The layout is worked out from the viewport passed in, so it also fits an intermediate texture.
  // For 1600 × 900 pixels the scale is 0.5625 and the offset about 547 to the right.
  glm::vec2 units = Canvas::SizeFor(pixels);
  float scale = std::min(pixels.x / units.x, pixels.y / units.y);
  glm::vec2 offset = (pixels - units * scale) * 0.5f;
  painter.SetViewport(viewport);
  // Canvas units to pixels of the viewport, then to clip space.
  glm::mat4 projection =
      glm::translate(glm::mat4(1), glm::vec3(-1, -1, 0)) * glm::scale(glm::mat4(1), glm::vec3(2.0f / pixels, 1)) *
      glm::translate(glm::mat4(1), glm::vec3(offset, 0)) * glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1));
  painter.SetProjection(projection);
  glm::vec2 origin = glm::vec2(viewport.x, viewport.y) + offset;
  auto toPixels = [&](const Rect& r) {
    // The small margin keeps rounding errors from cutting off a row of pixels; an edge exactly at
    // pixel 10 opens the box from pixel 9.
    return PixelBox(origin + r.Min() * scale - 0.01f, origin + r.Max() * scale + 0.01f);
  };

  // What a node inherits from its parent. The clip is in canvas units and turns into pixels only
  // when something is drawn.
  struct Walk {
    Node* node;
    glm::mat4 matrix;
    float alpha;
    std::optional<Rect> clip;
  };
  std::vector<Walk> stack{{&canvas.node(), glm::mat4(1), 1, std::nullopt}};
  while (!stack.empty()) {
    Walk at = stack.back();
    stack.pop_back();
    Node& n = *at.node;
    if (!n.activeInHierarchy() || n.IsDestroying()) continue;
    // The canvas's own node counts as the origin, so its place in the scene does not move the
    // interface.
    glm::mat4 m = &n == &canvas.node() ? glm::mat4(1) : at.matrix * n.LocalMatrix();
    float alpha = at.alpha;
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner group
    // ignores its parents.
    if (auto group = n.Get<CanvasGroup>(); group && group->enabled())
      alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();
    if (alpha <= 0) continue;
    for (auto& c : n.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || !g->HasContent()) continue;
      if (at.clip && (at.clip->width <= 0 || at.clip->height <= 0)) continue;
      painter.SetNode(m, alpha);
      // DrawStraight needs an actual box to intersect with, so without a mask it gets the
      // viewport. The ordinary path below sets no clip in that case.
      glm::ivec4 clip = at.clip ? Intersect(toPixels(*at.clip), viewport) : viewport;
      if (auto* image = dynamic_cast<RawImage*>(g); image && DrawStraight(*image, m, alpha, clip)) continue;
      painter.SetClip(at.clip ? std::optional(clip) : std::nullopt);
      try {
        g->Draw(painter);
      } catch (...) {
        log::Exception("drawing " + n.name(), std::current_exception());
      }
    }
    // The node's own graphics were drawn above with the inherited clip, so a mask cuts its
    // children and not itself.
    std::optional<Rect> clip = at.clip;
    if (auto mask = n.Get<RectMask>(); mask && mask->enabled()) {
      Rect local = n.LocalRect();
      // A turned mask clips to the upright bounds of its four corners, which is larger than the
      // mask itself.
      glm::vec2 lo{1e30f}, hi{-1e30f};
      for (glm::vec2 corner : {local.Min(), glm::vec2(local.x + local.width, local.y), local.Max(),
                               glm::vec2(local.x, local.y + local.height)}) {
        glm::vec2 p(m * glm::vec4(corner, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      if (clip) {
        // Nested masks narrow each other: 0..100 within 50..200 leaves 50..100. Masks that do not
        // meet leave a size of 0, and the graphics below are then skipped.
        glm::vec2 a = glm::max(clip->Min(), r.Min()), b = glm::min(clip->Max(), r.Max());
        r = {a.x, a.y, std::max(0.0f, b.x - a.x), std::max(0.0f, b.y - a.y)};
      }
      clip = r;
    }
    // In reverse, so the first child is taken first and later siblings are drawn over it, after
    // the graphics of their parent.
    for (size_t i = n.ChildCount(); i-- > 0;) stack.push_back({&n.Child(i), m, alpha, clip});
  }
}

}  // namespace engine::gfx
