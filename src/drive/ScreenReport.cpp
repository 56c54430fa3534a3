#include "drive/ScreenReport.h"

#include <algorithm>

#include "app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"

namespace Vorlane {
namespace {

struct Collector {
  const engine::gfx::Canvas& canvas;
  float windowHeight;
  glm::vec2 windowSize;
  engine::Json& nodes;

  // The rectangle in window pixels from the top left, or nothing when it lies off screen.
  std::optional<engine::Json> WindowRect(const engine::Node& node) const {
    engine::Rect r = engine::gfx::CanvasRectOf(node);
    glm::vec2 a = canvas.CanvasToScreen(r.Min());
    glm::vec2 b = canvas.CanvasToScreen(r.Max());
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    if (hi.x <= 0 || hi.y <= 0 || lo.x >= windowSize.x || lo.y >= windowSize.y) return std::nullopt;
    return engine::Json::array(
        {std::lround(lo.x), std::lround(windowHeight - hi.y), std::lround(hi.x - lo.x), std::lround(hi.y - lo.y)});
  }

  void Visit(const engine::Node& node) {
    if (!node.activeInHierarchy()) return;
    if (auto label = node.Get<engine::text::Label>(); label && label->enabled() && label->VisibleAlpha() > 0) {
      if (auto rect = WindowRect(node)) {
        nodes.push_back({{"name", node.name()},
                         {"rect", *rect},
                         {"text", label->plainText()},
                         {"truncated", label->IsTruncated()},
                         {"tappable", false}});
      }
    }
    for (auto& child : node.children()) Visit(*child);
  }
};

}  // namespace

engine::Json DescribeScreen(App& app) {
  auto& runtime = app.runtime();
  engine::Json nodes = engine::Json::array();
  glm::vec2 windowSize = app.window().size();
  for (engine::gfx::Canvas* canvas : engine::gfx::Canvas::All()) {
    Collector collector{*canvas, windowSize.y, windowSize, nodes};
    collector.Visit(canvas->node());
  }
  return engine::Json{{"time", runtime.time().time},
                      {"scene", runtime.activeScene()},
                      {"views", engine::Json::array()},
                      {"popups", engine::Json::array()},
                      {"signals", engine::Json::array()},
                      {"errors", engine::Json::array()},
                      {"sounds", engine::audio::PlayingClipNames()},
                      {"nodes", std::move(nodes)}};
}

}  // namespace Vorlane
