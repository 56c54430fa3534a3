#pragma once

#include <glm/glm.hpp>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "support/Frames.h"

namespace vorlane::test {

// A runtime with an event system and one overlay canvas of 900 × 1600 units, and taps given in canvas
// units as the window would send them.
class Ui {
 public:
  Ui() : events(frames.runtime()) {
    engine::Node& node = frames.root().AddChild("Canvas");
    canvas = &*node.Add<engine::gfx::Canvas>();
    frames.Step();
  }

  engine::Node& root() { return canvas->node(); }

  // A plain rectangle (a raycast target) at the given canvas rectangle, under the parent.
  static engine::Node& Box(engine::Node& parent, const char* name, engine::Rect r) {
    engine::Node& node = parent.AddChild(name);
    node.SetAnchors({0, 0}, {0, 0});
    node.SetPivot({0, 0});
    node.SetAnchoredPosition({r.x, r.y});
    node.SetSizeDelta({r.width, r.height});
    node.Add<engine::gfx::Image>();
    return node;
  }

  glm::vec2 Pixels(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  void Push(engine::PointerEvent::Kind kind, glm::vec2 canvasPoint) {
    frames.runtime().input().Push(engine::PointerEvent{kind, Pixels(canvasPoint)});
  }
  void Tap(glm::vec2 p) {
    Push(engine::PointerEvent::Kind::Press, p);
    frames.Step();
    Push(engine::PointerEvent::Kind::Release, p);
    frames.Step();
  }
  // Press, move in even steps over `seconds`, release.
  void Drag(glm::vec2 from, glm::vec2 to, float seconds = 0.2f, bool release = true) {
    Push(engine::PointerEvent::Kind::Press, from);
    frames.Step();
    int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
      Push(engine::PointerEvent::Kind::Move, from + (to - from) * (float(i) / steps));
      frames.Step();
    }
    if (!release) return;
    Push(engine::PointerEvent::Kind::Release, to);
    frames.Step();
  }
  void Wheel(glm::vec2 p, float steps) {
    engine::PointerEvent e{engine::PointerEvent::Kind::Wheel, Pixels(p)};
    e.wheel = {0, steps};
    frames.runtime().input().Push(e);
    frames.Step();
  }
  void Key(const char* name) {
    frames.runtime().input().Push(engine::KeyEvent{name, true});
    frames.runtime().input().Push(engine::KeyEvent{name, false});
    frames.Step();
  }

  Frames frames;
  engine::ui::EventSystem events;
  engine::gfx::Canvas* canvas = nullptr;
};

}  // namespace vorlane::test
