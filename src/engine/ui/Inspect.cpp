#include "engine/ui/Inspect.h"

#include <algorithm>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

Component* ControlOf(const Node& node) {
  for (auto& c : node.components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<ClickHandler*>(c.get())) return c.get();
  }
  return nullptr;
}

text::Label* FirstLabel(const Node& node) {
  auto label = node.GetInChildren<text::Label>();
  return label && label->enabled() ? label.Get() : nullptr;
}

// The alpha it is seen with: the strongest of its graphics, through the canvas groups above it. A
// control is seen through its children too (an icon over a clear tap area).
float SeenAlpha(const Node& node, bool control) {
  float alpha = 0;
  auto graphics = control ? node.GetAllInChildren<gfx::Graphic>() : node.GetAll<gfx::Graphic>();
  for (auto& g : graphics)
    if (g->enabled()) alpha = std::max(alpha, g->VisibleAlpha());
  return alpha;
}

struct Walker {
  const EventSystem& events;
  gfx::Canvas& canvas;
  float screenHeight;
  std::vector<SeenNode>& out;

  // The labels that controls around the node already tell as their texts.
  std::vector<const text::Label*> told;

  void Visit(const Node& node) {
    if (!node.activeInHierarchy()) return;
    Component* control = ControlOf(node);
    text::Label* label = node.Get<text::Label>().Get();
    if (label && !label->enabled()) label = nullptr;
    text::Label* text = control ? FirstLabel(node) : label;
    // A control's label is its text; a surface that takes taps (a whole view) only borrows one.
    bool tells = control && dynamic_cast<Selectable*>(control);
    if (tells) told.push_back(text);
    if (control || (label && std::ranges::find(told, label) == told.end())) Report(node, control, text);
    for (auto& child : node.children()) Visit(*child);
    if (tells) told.pop_back();
  }

  void Report(const Node& node, Component* control, text::Label* label) {
    if (SeenAlpha(node, control != nullptr) <= 0) return;
    Rect r = gfx::CanvasRectOf(node);
    if (auto clip = gfx::ClipOf(node)) {
      float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
      float x1 = std::min(r.Max().x, clip->Max().x), y1 = std::min(r.Max().y, clip->Max().y);
      if (x1 <= x0 || y1 <= y0) return;
    }
    glm::vec2 a = canvas.CanvasToScreen(r.Min()), b = canvas.CanvasToScreen(r.Max());
    Rect pixels{a.x, screenHeight - b.y, b.x - a.x, b.y - a.y};
    Runtime& runtime = Runtime::Current();
    float width = float(runtime.device().screenWidth);
    if (pixels.x >= width || pixels.Max().x <= 0 || pixels.y >= screenHeight || pixels.Max().y <= 0) return;
    SeenNode seen{node.name(), pixels};
    if (label) {
      seen.text = label->plainText();
      seen.truncated = label->IsTruncated();
    }
    if (control) {
      auto* selectable = dynamic_cast<Selectable*>(control);
      bool enabled = selectable ? selectable->IsInteractable() : control->IsActiveAndEnabled();
      seen.tappable = enabled && events.WouldReach(*control, canvas.CanvasToScreen(r.Center()));
    }
    out.push_back(std::move(seen));
  }
};

}  // namespace

std::vector<SeenNode> SeenNodes(const EventSystem& events) {
  std::vector<SeenNode> out;
  float height = float(Runtime::Current().device().screenHeight);
  for (gfx::Canvas* canvas : gfx::Canvas::All()) Walker{events, *canvas, height, out}.Visit(canvas->node());
  return out;
}

}  // namespace engine::ui
