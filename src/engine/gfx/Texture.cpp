#include "engine/gfx/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/TextureCount.h"
#include "engine/gfx/Window.h"
#include "engine/gfx/internal/Gl.h"
#include "engine/gfx/internal/Shrink.h"
#include "engine/scene/Runtime.h"

namespace engine::gfx {

namespace {
// Pictures may be made on a decoding worker.
std::atomic<long> live{0};
}  // namespace

Texture::Texture(glm::ivec2 size, std::string name) : size_(size), name_(std::move(name)) { ++live; }

Texture::~Texture() {
  Release();
  --live;
}

long LiveTextures() { return live; }

void Texture::Release() {
  if (handle_ && context_ == CurrentContext()) glDeleteTextures(1, &handle_);
  handle_ = 0;
}

namespace {

// Pictures are drawn for the reference screen of 900 × 1600 (a stage sprite has 100 pixels a unit);
// a smaller window shows fewer of their pixels. Below this many pixels a side a picture is kept whole.
constexpr int kSmallestScaled = 128;

// What a picture of that size keeps of its pixels on a screen that shows that share of them.
glm::ivec2 KeptPixels(glm::ivec2 size, float share = Texture::ScreenShare()) {
  glm::ivec2 kept = glm::max(glm::ivec2(glm::round(glm::vec2(size) * share)), glm::ivec2(1));
  return share < 1 && std::min(size.x, size.y) >= kSmallestScaled ? kept : size;
}

}  // namespace

float Texture::ScreenShare() {
  if (!Runtime::Exists()) return 1;
  const DeviceInfo& device = Runtime::Current().device();
  float share = std::max(float(device.screenWidth) / 900.0f, float(device.screenHeight) / 1600.0f);
  return std::clamp(share, 0.0f, 1.0f);
}

std::shared_ptr<Texture> Texture::FromPicture(Bitmap bitmap, std::string name) {
  if (bitmap.empty()) return nullptr;
  std::shared_ptr<Texture> texture(new Texture(bitmap.size(), std::move(name)));
  if (glm::ivec2 kept = KeptPixels(bitmap.size()); kept != bitmap.size()) bitmap = internal::Shrink(bitmap, kept);
  texture->pending_ = std::move(bitmap);
  return texture;
}

std::shared_ptr<Texture> Texture::FromBytes(std::span<const uint8_t> bytes, std::string_view name) {
  return FromBytes(bytes, name, ScreenShare());
}

std::shared_ptr<Texture> Texture::FromBytes(std::span<const uint8_t> bytes, std::string_view name, float screenShare) {
  // Reduced while decoding: the full-size pixels are never held twice.
  glm::ivec2 size{0};
  Bitmap bitmap = internal::DecodePicture(bytes, name, [&size, screenShare](glm::ivec2 picture) {
    size = picture;
    return KeptPixels(picture, screenShare);
  });
  if (bitmap.empty()) return nullptr;
  std::shared_ptr<Texture> texture(new Texture(size, std::string(name)));
  texture->pending_ = std::move(bitmap);
  return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) { return FromPicture(LoadPicture(path), path); }

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, std::string name) {
  if (bitmap.empty()) return nullptr;
  std::shared_ptr<Texture> texture(new Texture(bitmap.size(), std::move(name)));
  texture->pending_ = std::move(bitmap);
  return texture;
}

std::shared_ptr<Texture> Texture::Painted(glm::ivec2 size, std::function<Bitmap(glm::ivec2 pixels)> paint,
                                          std::string name) {
  if (size.x <= 0 || size.y <= 0 || !paint) return nullptr;
  std::shared_ptr<Texture> texture(new Texture(size, std::move(name)));
  texture->painter_ = std::move(paint);
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    Bitmap bitmap{1, 1, {255, 255, 255, 255}};
    return FromBitmap(std::move(bitmap), "white");
  }();
  return white;
}

void Texture::SetFilter(Filter filter) {
  if (filter == filter_) return;
  filter_ = filter;
  filterDirty_ = true;
  if (Runtime::Exists()) Runtime::Current().MarkChanged();
}

unsigned Texture::Bind() {
  unsigned long long context = CurrentContext();
  if (!context) return 0;
  Refresh();
  if (!handle_ || context_ != context) {
    handle_ = 0;
    context_ = context;
    Upload();
    filterDirty_ = true;
  }
  glBindTexture(GL_TEXTURE_2D, handle_);
  if (filterDirty_) {
    GLint f = filter_ == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    filterDirty_ = false;
  }
  return handle_;
}

void Texture::Upload() {
  glGenTextures(1, &handle_);
  glBindTexture(GL_TEXTURE_2D, handle_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are bottom up, as GL reads them: texture coordinate v runs up like the world's y.
  // A picture may be kept at fewer pixels than its size says (see FromPicture): texture coordinates
  // do not tell the difference.
  if (pending_.empty() && painter_) pending_ = painter_(KeptPixels(size_));
  glm::ivec2 stored = pending_.empty() ? size_ : pending_.size();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, stored.x, stored.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pending_.pixels.empty() ? nullptr : pending_.pixels.data());
  // The device holds the pixels now. Small pictures keep theirs, so they survive a new context (the
  // plain white that untextured quads use, swatches); a painted one is painted again.
  if (size_t(size_.x) * size_.y > 64 * 64 || painter_) pending_ = {};
}

namespace {
// A target is at least a pixel and at most what a picture may be.
glm::ivec2 TargetSize(glm::ivec2 size) { return glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxPictureSide)); }
}  // namespace

RenderTexture::RenderTexture(glm::ivec2 size, std::string name, bool followsScreen)
    : Texture(TargetSize(size), std::move(name)), followsScreen_(followsScreen) {}

RenderTexture::~RenderTexture() {
  if (framebuffer_ && context_ == CurrentContext()) glDeleteFramebuffers(1, &framebuffer_);
}

std::shared_ptr<RenderTexture> RenderTexture::Create(glm::ivec2 size, std::string name) {
  return std::shared_ptr<RenderTexture>(new RenderTexture(size, std::move(name), false));
}

std::shared_ptr<RenderTexture> RenderTexture::ScreenSized(std::string name) {
  glm::ivec2 size{540, 960};
  if (Runtime::Exists()) size = {Runtime::Current().device().screenWidth, Runtime::Current().device().screenHeight};
  return std::shared_ptr<RenderTexture>(new RenderTexture(size, std::move(name), true));
}

void RenderTexture::Resize(glm::ivec2 size) {
  size = TargetSize(size);
  if (size == size_) return;
  Discard();
  size_ = size;
}

void RenderTexture::Discard() {
  if (framebuffer_ && context_ == CurrentContext()) glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = 0;
  Release();
  drawnBox_ = glm::ivec4(0);
}

void RenderTexture::Upload() {
  Texture::Upload();
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  glGenFramebuffers(1, &framebuffer_);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("render texture {} ({}x{}) cannot be drawn into", name_, size_.x, size_.y);
  // A new target starts transparent.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  drawnBox_ = glm::ivec4(0);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

void RenderTexture::Refresh() {
  if (!stale_) return;
  stale_ = false;
  if (Display* display = Display::Current()) display->Redraw(*this);
}

unsigned RenderTexture::Framebuffer() {
  if (!Bind()) return 0;
  return framebuffer_;
}

Bitmap RenderTexture::ReadPixels() {
  unsigned framebuffer = Framebuffer();
  if (!framebuffer) return {};
  Bitmap bitmap;
  bitmap.width = size_.x;
  bitmap.height = size_.y;
  bitmap.pixels.resize(size_t(size_.x) * size_.y * 4);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  return bitmap;
}

}  // namespace engine::gfx
