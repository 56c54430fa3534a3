#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"

namespace engine::gfx {

enum class Filter { Linear, Nearest };

// A picture on the graphics device. Textures are shared: whoever shows one holds a shared_ptr, so a
// picture in a view's hands outlives a reload of its store. The pixels go to the device when the
// texture is first drawn, so textures can be made, and sized, before any window exists.
class Texture {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;

  // Null, with one error line, when the picture cannot be decoded or is too large.
  // Decoded pictures keep only as many pixels as the screen can show of them (a picture is drawn for
  // the 900 × 1600 reference): size() stays the picture's own, so sprites and texture coordinates are
  // the same on every screen, and a small window holds a fraction of the memory.
  static std::shared_ptr<Texture> FromBytes(std::span<const uint8_t> bytes, std::string_view name);
  // The same off the main thread, which must not read the screen: it is given the screen's share,
  // read on the main thread when the work was posted.
  static std::shared_ptr<Texture> FromBytes(std::span<const uint8_t> bytes, std::string_view name, float screenShare);
  // The part of a picture's pixels that the screen can show: 1 on a screen at least as large as the
  // reference. Main thread only.
  static float ScreenShare();
  static std::shared_ptr<Texture> FromFile(const std::string& path);
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, std::string name = {});
  // A picture painted in code when it is first drawn, and again for a new graphics context: until
  // then it holds no pixels, so art that may never show costs nothing. `paint` is given the pixels
  // that the screen keeps of a picture of `size` (as FromBytes keeps of a decoded one) and may paint
  // that many or the full size; size() is `size` either way.
  static std::shared_ptr<Texture> Painted(glm::ivec2 size, std::function<Bitmap(glm::ivec2 pixels)> paint,
                                          std::string name);
  // One opaque white pixel: what untextured quads draw with.
  static const std::shared_ptr<Texture>& White();

  int width() const { return size_.x; }
  int height() const { return size_.y; }
  glm::ivec2 size() const { return size_; }
  const std::string& name() const { return name_; }
  void SetFilter(Filter filter);
  Filter filter() const { return filter_; }

  // The device's name for it, uploading first when needed; 0 without a graphics context. For the
  // engine's drawing code only.
  unsigned Bind();
  // Whether the device holds its pixels now.
  bool uploaded() const { return handle_ != 0; }

 protected:
  Texture(glm::ivec2 size, std::string name);
  static std::shared_ptr<Texture> FromPicture(Bitmap bitmap, std::string name);
  virtual void Upload();
  // Brings the contents up to date before they are used; for pictures that are drawn on demand.
  virtual void Refresh() {}
  void Release();

  glm::ivec2 size_;
  std::string name_;
  Filter filter_ = Filter::Linear;
  Bitmap pending_;
  std::function<Bitmap(glm::ivec2)> painter_;  // for a painted picture (see Painted)
  unsigned handle_ = 0;
  unsigned long long context_ = 0;  // the context the handle belongs to
  bool filterDirty_ = true;
};

// A texture that cameras and filters draw into. Its contents are premultiplied like every texture's.
class RenderTexture final : public Texture {
 public:
  ~RenderTexture() override;
  static std::shared_ptr<RenderTexture> Create(glm::ivec2 size, std::string name = {});
  // One that keeps the window's pixel size, following resizes (what the stage's layer cameras use).
  static std::shared_ptr<RenderTexture> ScreenSized(std::string name = {});

  bool followsScreen() const { return followsScreen_; }
  // Changes the pixel size; the contents are lost.
  void Resize(glm::ivec2 size);
  // Gives the device's storage back: the texture reads as all clear (an empty drawn box) until it is
  // drawn into again, which makes it anew.
  void Discard();
  // For the engine's drawing code: the framebuffer, made on first use; 0 without a context.
  unsigned Framebuffer();
  // Reads the contents back (premultiplied, rows bottom-up); empty without a context.
  Bitmap ReadPixels();
  // The box of pixels (x, y, width, height from the lower left) outside which the texture is known to
  // be transparent: zero-sized when it is all clear, nothing when any pixel may hold colour. The display
  // keeps it as it draws, so that whoever shows the texture need not blend its empty parts.
  const std::optional<glm::ivec4>& drawnBox() {
    Refresh();
    return drawnBox_;
  }
  void SetDrawnBox(std::optional<glm::ivec4> box) { drawnBox_ = box; }

 private:
  RenderTexture(glm::ivec2 size, std::string name, bool followsScreen);
  void Upload() override;
  void Refresh() override;
  friend class Display;
  // Set when the display drew the camera's picture straight where the texture is shown, and not into
  // the texture: whoever binds or reads it then has the display draw it first (see Display).
  bool stale_ = false;
  unsigned framebuffer_ = 0;
  bool followsScreen_ = false;
  // A new target starts transparent (see Upload).
  std::optional<glm::ivec4> drawnBox_ = glm::ivec4(0);
};

}  // namespace engine::gfx
