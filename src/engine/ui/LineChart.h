#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Graphic.h"
#include "engine/ui/Event.h"
#include "engine/ui/Events.h"

namespace engine::ui {

// A line chart in its node's rectangle: named categories of points, each drawn as a line through its
// points with a dot on each. The view shows x from horizontalViewOrigin over horizontalViewSize (a drag
// scrolls along x when the points reach further) and y from verticalViewOrigin over verticalViewSize.
// Changes made between StartBatch and EndBatch draw once, at the end, and fire onRedraw.
class LineChart : public gfx::Graphic, public DragHandler {
 public:
  struct Point {
    float x = 0, y = 0;
    float size = -1;  // dot diameter in canvas units; negative: pointSize
  };

  float horizontalViewOrigin = 0;
  float horizontalViewSize = 10;
  float verticalViewOrigin = 0;
  float verticalViewSize = 100;
  float lineWidth = 6;
  float pointSize = 16;
  Event<> onRedraw;

  void StartBatch();
  void EndBatch();
  void ClearCategory(const std::string& category);
  void AddPoint(const std::string& category, Point point);
  // Lines are drawn in the chart's colour unless the category has its own.
  void SetCategoryColor(const std::string& category, glm::vec4 color);
  const std::vector<Point>& Points(const std::string& category) const;
  std::optional<Point> LastPoint(const std::string& category) const;

  // How far the view has scrolled along x, in chart units.
  float scroll() const { return scroll_; }
  void SetScroll(float scroll);
  // Where a chart point lies in the world (the node's space through its transforms); nothing for a
  // chart without a rectangle to map into.
  std::optional<glm::vec3> PointToWorld(Point point) const;

  void Draw(gfx::DrawList& list) override;
  bool HasContent() const override;

  void OnBeginDrag(PointerEventData& data) override {}
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override {}

 private:
  glm::vec2 ToLocal(Point point) const;
  float MaxScroll() const;
  void Redraw();
  struct Category {
    std::vector<Point> points;
    std::optional<glm::vec4> color;
  };
  std::map<std::string, Category> categories_;
  int batch_ = 0;
  float scroll_ = 0;
};

}  // namespace engine::ui
