#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "game/stage/support/GameSceneWorld.h"
#include "scenes/dev/DevTools.h"

namespace vorlane::test {

// The real story scene against the loopback game server, with the developer lists and their button
// installed as the developer scene has them.
class DevWorld : public GameSceneWorld {
 public:
  DevWorld() { Vorlane::scenes::InstallDevTools(frames.runtime()); }

  // Where a node's centre is on the window, in pixels from the top left.
  glm::vec2 OnWindow(const engine::Node& node) {
    auto* canvas = engine::gfx::Canvas::All().back();
    glm::vec2 p = canvas->CanvasToScreen(engine::gfx::CanvasRectOf(node).Center());
    return {p.x, static_cast<float>(frames.runtime().device().screenHeight) - p.y};
  }
  // A reader's tap at the node's centre.
  void TapNode(const engine::Node& node) {
    glm::vec2 at = OnWindow(node);
    TapAt(at.x, at.y);
  }
  // A finger drawn up the window over the node, from its centre, by this many pixels.
  void DragUp(const engine::Node& node, float pixels) {
    glm::vec2 from = OnWindow(node);
    float height = static_cast<float>(frames.runtime().device().screenHeight);
    auto push = [&](engine::PointerEvent::Kind kind, float y) {
      frames.runtime().input().Push(engine::PointerEvent{kind, {from.x, height - y}});
      frames.Step();
    };
    push(engine::PointerEvent::Kind::Press, from.y);
    for (int i = 1; i <= 10; ++i) push(engine::PointerEvent::Kind::Move, from.y - pixels * i / 10);
    push(engine::PointerEvent::Kind::Release, from.y - pixels);
  }

  // The shown popup of that key, or empty.
  static engine::Ref<engine::ui::Popup> Shown(const std::string& key) {
    for (auto& popup : engine::ui::Popups::Visible())
      if (popup->key == key) return popup;
    return {};
  }
  // The texts of the popups made and not yet closed.
  static std::vector<std::string> PopupTexts() {
    std::vector<std::string> texts;
    for (auto& popup : engine::ui::Popups::Active())
      texts.push_back(popup->key + ": " + (popup->call().texts.empty() ? "" : popup->call().texts[0]));
    return texts;
  }
};

}  // namespace vorlane::test
