/*
 * Opens an SDL window with an OpenGL ES 3.0 context and carries its state and events to the
 * engine. Open fills an Impl step by step; the Impl owns the SDL objects, so a failure after its
 * creation cleans up through its destructor. ScreenChanged copies the pixel size to the runtime's
 * device at opening and on size changes. PumpEvents turns SDL events into input in pixels from the
 * lower left, then brings SDL's text entry in line with what the input asks for.
 */
#include "engine/gfx/Window.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/core/Log.h"
#include "engine/gfx/internal/Gl.h"
#include "engine/scene/Runtime.h"

namespace engine::gfx {

namespace {
// 0 means no context. Ids count up from 1 and are not reused, so a texture that remembers its
// context's id can tell that its handle belongs to an earlier one, even if the driver hands out
// the same GL names again.
unsigned long long currentContext = 0;
unsigned long long nextContext = 1;
}  // namespace

unsigned long long CurrentContext() { return currentContext; }

namespace {
// The GL driver is loaded with the first context. It stays loaded until the program ends, so that
// what it keeps for itself stays attributable to it instead of to an unloaded library.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it only marks a library that
        // is already in memory as staying there. The main program is listed with an empty name and
        // skipped. Returning 0 goes on to the next library.
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
}  // namespace

// Owns the SDL objects and one use of the video subsystem, which must already be started when an
// Impl is made. They go in reverse order of creation: context, window, subsystem. The current id
// is cleared first, so textures destroyed later make no GL calls, but only if it is this window's
// own: a window opened since may have set another.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  unsigned long long contextId = 0;
  ~Impl() {
    if (context) {
      if (currentContext == contextId) currentContext = 0;
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Window> Window::Open(const Options& options) {
  // GL ES through EGL on X11 as well as on the offscreen driver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("no video: {}", SDL_GetError());
    return nullptr;
  }
  // SDL falls back to drawing offscreen when it finds no display; a window that nobody can see is no
  // window, unless that is what was asked for.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // An offscreen driver passes when the window is hidden or when SDL_VIDEODRIVER is set to
  // something non-empty.
  if (options.visible && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !(asked && *asked)) {
    log::Error("no display to open a window on (is DISPLAY set?)");
    // No Impl exists yet to do this; the later early returns leave it to its destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                  options.size.y, flags);
  if (!impl->window) {
    log::Error("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    log::Error("no OpenGL ES 3.0 context: {}", SDL_GetError());
    return nullptr;
  }
  // Must come after the context is created, since only then is the driver among the loaded
  // libraries.
  PinLoadedLibraries();
  impl->contextId = nextContext++;
  currentContext = impl->contextId;
  // A driver may refuse the swap interval; the window then runs without vsync instead of failing.
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // SDL starts with text entry on; the interface turns it on when a field wants it.
  SDL_StopTextInput();
  log::Info("window {}x{} ({}): {} on {}", options.size.x, options.size.y, SDL_GetCurrentVideoDriver(),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::unique_ptr<Window> window(new Window(std::move(impl)));
  // Gives the device its real pixel size before the caller gets the window; Texture::ScreenShare,
  // for one, is worked out from it.
  window->ScreenChanged();
  if (Runtime::Exists()) Runtime::Current().device().refreshRate = window->refreshRate();
  return window;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::pixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  // 60 stands in when the display or its mode cannot be read, or when the mode gives no rate,
  // which SDL reports as 0.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

void Window::Resize(glm::ivec2 size) {
  SDL_SetWindowSize(impl_->window, size.x, size.y);
  ScreenChanged();
}

void Window::ScreenChanged() {
  exposed_ = true;
  if (Runtime::Exists()) {
    auto& device = Runtime::Current().device();
    // Pixels, not window units: on a high-density display the two differ.
    glm::ivec2 pixels = pixelSize();
    device.screenWidth = pixels.x;
    device.screenHeight = pixels.y;
    device.safeArea = {0, 0, float(pixels.x), float(pixels.y)};
    Runtime::Current().MarkChanged();
  }
}

void Window::PumpEvents(Input& input) {
  glm::vec2 units = size();
  glm::vec2 pixels = pixelSize();
  // Pixels per window unit, or 1 when a side is zero, which avoids dividing by it. A 450 x 800
  // window with 900 x 1600 pixels has scale 2, so a click at (100, 200) becomes (200, (800 - 200)
  // * 2) = (200, 1200).
  glm::vec2 scale = units.x > 0 && units.y > 0 ? pixels / units : glm::vec2(1);
  // Window units from the top left to pixels from the bottom left.
  auto toPixels = [&](int x, int y) { return glm::vec2(x * scale.x, (units.y - y) * scale.y); };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
          ScreenChanged();
          // toPixels captures these by reference, so pointer events later in the same loop already
          // use the new size.
          units = size();
          pixels = pixelSize();
          scale = units.x > 0 && units.y > 0 ? pixels / units : glm::vec2(1);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN) {
          exposed_ = true;
          // Back from the task bar, as a phone game comes back from the background.
          if (event.window.event == SDL_WINDOWEVENT_RESTORED && Runtime::Exists())
            Runtime::Current().SetApplicationPaused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          if (Runtime::Exists()) Runtime::Current().SetApplicationPaused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit_ = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
          input.Push(
              PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
                           toPixels(event.button.x, event.button.y)});
        break;
      case SDL_MOUSEMOTION:
        input.Push(PointerEvent{PointerEvent::Kind::Move, toPixels(event.motion.x, event.motion.y)});
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The position is asked for separately and goes through the same conversion as a click.
        SDL_GetMouseState(&x, &y);
        glm::vec2 steps{event.wheel.preciseX, event.wheel.preciseY};
        // SDL reports the opposite sign under this setting; negating restores the usual direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        input.Push(PointerEvent{PointerEvent::Kind::Wheel, toPixels(x, y), steps});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats of a held key go through as further presses.
        if (!event.key.repeat || event.type == SDL_KEYDOWN)
          input.Push(KeyEvent{SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN});
        break;
      case SDL_TEXTINPUT:
        input.Push(TextEvent{TextEvent::Kind::Commit, event.text.text});
        break;
      case SDL_TEXTEDITING:
        input.Push(TextEvent{TextEvent::Kind::Composition, event.edit.text, event.edit.start});
        break;
      default:
        break;
    }
  }
  // SDL is called only when the wish changes, not on every pump.
  if (input.textInputWanted != textInputOn_) {
    textInputOn_ = input.textInputWanted;
    if (textInputOn_)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  if (textInputOn_) {
    // Pixels from the lower left back to window units from the top left.
    glm::vec4 r = input.textInputRect;
    // SDL wants the top edge, so the height (r.w) is added before turning y over. At scale 2 in a
    // window 800 units high, a field with bottom 1100 and height 100 gets y = 800 - 1200 / 2 = 200
    // and height 50.
    SDL_Rect rect{int(r.x / scale.x), int(units.y - (r.y + r.w) / scale.y), int(r.z / scale.x), int(r.w / scale.y)};
    SDL_SetTextInputRect(&rect);
  }
}

// Reading clears the flag, so several exposures between two calls count as one.
bool Window::TakeExposed() {
  bool exposed = exposed_;
  exposed_ = false;
  return exposed;
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

}  // namespace engine::gfx
