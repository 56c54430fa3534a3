#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Runtime.h"

namespace engine::gfx {

class Window;
class Painter;
class Canvas;
class Camera;
class Drawable;
class RawImage;

// Draws a runtime's scene into a window: cameras by depth, each with the stage drawables of its
// layers and its canvases, then the overlay canvases by sort order. Hooked into the frame's draw
// stage; a frame in which nothing changed is not drawn again, and then nothing waits for the
// display's refresh either: the frame loop paces itself. Destroy it before its window and runtime.
//
// A camera that only draws into a clear texture, with drawables that blend only over, is not drawn
// into its texture at once: an opaque, upright image that shows the texture draws the camera's view
// straight into its place instead, which spares a pass, a clear and a blend of the whole picture. The
// texture is drawn when anything else binds or reads it, while its camera is on: a camera switched off
// leaves in it what was last drawn into it, which may be older than what was last shown.
class Display {
 public:
  // The window must outlive the display. Without a window (null) nothing is drawn during frames,
  // but Capture still works as long as some GL context is current.
  Display(Runtime& runtime, Window* window);
  ~Display();
  Display(const Display&) = delete;

  // Whether the frame's draw stage draws (and swaps); off for the driver without --draw.
  bool drawInFrames = true;
  // Waits until the device has finished each drawn frame (the driver's --draw).
  bool finishFrames = false;

  // Draws now when anything changed since the last draw (or always, with force), then swaps.
  void Draw(bool force = false);
  // Draws the current frame into a picture of the screen's pixel size; empty without a context.
  Bitmap Capture();
  // Capture, saved as a PNG; false with an error line when it fails.
  bool SaveShot(const std::string& path);

  // Draw calls of the last drawn frame (batches), for tests and the benchmark.
  int lastDrawCalls() const;
  // How many frames were really drawn into the window.
  long long framesDrawn() const { return framesDrawn_; }

  static Display* Current();
  // Draws the camera that draws into this texture, now; for a texture that was skipped (see above).
  void Redraw(RenderTexture& texture);

 private:
  struct Intermediates {
    std::shared_ptr<RenderTexture> a, b;
  };
  struct StageItem {
    Drawable* drawable;
    int rank;
    int order;
    float z;
    size_t index;
  };
  // What a camera draws: its stage drawables back to front and its own canvases.
  struct CameraWork {
    Camera* camera;
    std::vector<StageItem> items;
    std::vector<Canvas*> canvases;
  };
  glm::ivec2 ScreenPixels() const;
  bool EnsurePainter();
  void Render(unsigned framebuffer, glm::ivec2 size);
  std::vector<StageItem> StageDrawables() const;
  static CameraWork WorkOf(Camera& camera, const std::vector<StageItem>& drawables,
                           const std::vector<Canvas*>& canvases);
  // Whether the camera's texture may wait for someone to bind it (see above).
  static bool MayWait(const CameraWork& work, const std::vector<Camera*>& cameras);
  void DrawCamera(const CameraWork& work, unsigned framebuffer, glm::ivec2 size);
  void DrawItems(const std::vector<StageItem>& items);
  void DrawCanvas(Canvas& canvas, glm::ivec4 viewport);
  // Draws a waiting camera's view where the image would show its texture; false when the image
  // must show the texture itself.
  bool DrawStraight(RawImage& image, const glm::mat4& matrix, float alpha, glm::ivec4 pixels);
  Runtime& runtime_;
  Window* window_;
  std::unique_ptr<Painter> painter_;
  unsigned long long painterContext_ = 0;
  std::map<const Camera*, Intermediates> intermediates_;
  // While a frame is drawn: the cameras whose textures wait, by texture.
  std::map<const RenderTexture*, CameraWork> waiting_;
  int hook_ = 0;
  unsigned long long drawnChanges_ = 0;
  long long framesDrawn_ = 0;
};

}  // namespace engine::gfx
