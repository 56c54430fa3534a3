#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Input.h"

namespace engine::gfx {

// The program's window with its OpenGL ES 3.0 context. Works on a display, under Xvfb, and with the
// offscreen video driver (no display at all), where it is never shown but draws all the same.
class Window {
 public:
  struct Options {
    std::string title = "Vorlane";
    glm::ivec2 size{540, 960};  // window units (pixels on a screen without scaling)
    bool visible = true;        // false: a context to draw into, with no window on screen
    bool resizable = true;
    bool vsync = true;
  };
  // Null, with one error line, when there is no video or no GL ES 3.0.
  static std::unique_ptr<Window> Open(const Options& options);
  ~Window();
  Window(const Window&) = delete;

  // Window units and drawable pixels; they differ on scaled screens.
  glm::ivec2 size() const;
  glm::ivec2 pixelSize() const;
  // The display's refresh rate in Hz (60 when it does not say).
  int refreshRate() const;
  void Resize(glm::ivec2 size);

  // Turns the window system's events into input events (pixels from the lower left), quits and
  // resizes; also starts and stops text entry as input.textInputWanted asks, with the input method's
  // window beside input.textInputRect. Updates the runtime's screen size when one exists, and pauses
  // the application while the window is minimized.
  void PumpEvents(Input& input);
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // The window was resized, exposed or restored since the last call: draw again.
  bool TakeExposed();

  // Shows what was drawn; waits for the display's refresh with vsync on.
  void Swap();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  // The runtime's screen follows the window's pixel size; the next frame draws again.
  void ScreenChanged();
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
  bool exposed_ = true;
  bool textInputOn_ = false;
};

// An identifier of the current GL context, 0 when none: textures made in one context are not used in
// another.
unsigned long long CurrentContext();

}  // namespace engine::gfx
