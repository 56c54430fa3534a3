/*
 * Sizes and places nodes under layout groups and fitters, first the whole tree horizontally, then
 * vertically, because the height of a label or grid depends on its width. The topmost group or
 * fitter starts the pass from LateUpdate. ApplyTree then works downwards: a node takes its own
 * fitted size, its group places the children, and the children follow. Measuring runs the other
 * way, with groups asking SizesOf for their children's sizes, and the results are cached for the
 * length of one axis.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace engine::ui {
namespace {

// What one pass has measured, per axis; a pass measures each node once.
std::unordered_map<const Node*, LayoutSizes>* passCache[2] = {nullptr, nullptr};

bool TakesPart(const Node& child) {
  if (!child.activeSelf() || child.IsDestroying()) return false;
  auto element = child.Get<LayoutElement>();
  return !(element && element->enabled() && element->ignoreLayout);
}

std::vector<Node*> LaidOutChildren(Node& node) {
  std::vector<Node*> children;
  for (auto& child : node.children())
    if (TakesPart(*child)) children.push_back(child.get());
  return children;
}

LayoutGroup* GroupOf(const Node& node) {
  for (auto& g : node.GetAll<LayoutGroup>())
    if (g->enabled()) return g.Get();
  return nullptr;
}

float SizeAlong(const Node& node, int axis) { return node.Size()[axis]; }

float PaddingAlong(const Padding& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }
float PaddingStart(const Padding& p, int axis) { return axis == 0 ? p.left : p.top; }

// Fraction of the free room that goes before the children: 0 at the left or top, 1 at the right or bottom.
float AlignFraction(Alignment a, int axis) {
  // Nine alignments, three to a row: the column is the horizontal place, the row the vertical one.
  int i = static_cast<int>(a);
  // Value 5, for example, is column 2 and row 1: fraction 1 across and 0.5 down.
  int column = i % 3, row = i / 3;
  return axis == 0 ? column * 0.5f : row * 0.5f;
}

// Sets a node's size along one axis, keeping its anchors. Touches the node only when it changes, so a
// layout that has settled does not make the frame draw again.
void SetSizeAlong(Node& node, int axis, float size) {
  float parent = node.parent() ? node.parent()->Size()[axis] : 0;
  const RectLayout& r = node.rect();
  // A node's size is its anchor span times the parent's size, plus sizeDelta. With anchors 0 to 1
  // in a parent 400 wide, a wanted size of 300 gives a delta of -100.
  float delta = size - (r.anchorMax[axis] - r.anchorMin[axis]) * parent;
  if (std::abs(r.sizeDelta[axis] - delta) < 1e-3f) return;
  glm::vec2 sizeDelta = r.sizeDelta;
  sizeDelta[axis] = delta;
  node.SetSizeDelta(sizeDelta);
}

// Places a child of a group: `start` from the parent's left (x) or top (y) edge, `size` long.
void Place(Node& child, int axis, float start, float size) {
  RectLayout r = child.rect();
  // The y axis points up, so the top edge is anchor 1 and distances down from it are negative.
  float edge = axis == 0 ? 0.0f : 1.0f;
  r.anchorMin[axis] = r.anchorMax[axis] = edge;
  r.sizeDelta[axis] = size;
  // The anchored position locates the pivot, not the edge: 10 from the top, 40 high, with pivot
  // 0.5, gives -(10 + 20) = -30.
  r.anchoredPosition[axis] = axis == 0 ? start + r.pivot.x * size : -(start + (1 - r.pivot.y) * size);
  const RectLayout& now = child.rect();
  auto same = [&](float a, float b) { return std::abs(a - b) < 1e-3f; };
  // As in SetSizeAlong, a rectangle that is already right within 0.001 is left untouched.
  if (same(now.anchorMin[axis], r.anchorMin[axis]) && same(now.anchorMax[axis], r.anchorMax[axis]) &&
      same(now.sizeDelta[axis], r.sizeDelta[axis]) && same(now.anchoredPosition[axis], r.anchoredPosition[axis]))
    return;
  child.SetRect(r);
}

LayoutSizes ContentSizes(Node& node, int axis) {
  // The first match decides: a group's measure hides that of a label or image on the same node.
  if (LayoutGroup* group = GroupOf(node)) return group->Measure(node, axis);
  if (auto label = node.Get<text::Label>(); label && label->enabled()) {
    // The height is that of the text at the node's present width, which the horizontal pass has
    // already settled.
    float preferred = axis == 0 ? label->PreferredWidth() : label->PreferredHeight(node.Size().x);
    return {0, preferred, 0};
  }
  if (auto image = node.Get<gfx::Image>(); image && image->enabled() && image->sprite()) {
    const auto& sprite = *image->sprite();
    if (image->type() == gfx::Image::Type::Sliced) {
      // A sliced image asks only for its two borders on this axis, as both minimum and preferred
      // size; the middle stretches.
      float border = axis == 0 ? sprite.border.x + sprite.border.z : sprite.border.y + sprite.border.w;
      border *= image->pixelsPerUnitMultiplier();
      return {border, border, 0};
    }
    return {0, sprite.size()[axis], 0};
  }
  return {};
}

}  // namespace

LayoutSizes LayoutEngine::SizesOf(Node& node, int axis) {
  // Null outside a pass over this axis; the sizes are then measured afresh.
  auto* cache = passCache[axis];
  if (cache)
    if (auto found = cache->find(&node); found != cache->end()) return found->second;
  LayoutSizes sizes = ContentSizes(node, axis);
  if (auto element = node.Get<LayoutElement>(); element && element->enabled()) {
    float min = axis == 0 ? element->minWidth : element->minHeight;
    float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
    float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
    // A negative value leaves the measured size as it is, while 0 overrides it.
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
  }
  // Arrange interpolates and clamps between the two, which needs min <= preferred.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  if (cache) (*cache)[&node] = sizes;
  return sizes;
}

bool LayoutEngine::IsLaidOutByParent(const Node& node) {
  return node.parent() && GroupOf(*node.parent()) && TakesPart(node);
}

namespace {

void ApplyTree(Node& node, int axis) {
  // The fitter gives way when a parent's group lays the node out, or the two would set its size in
  // turn.
  if (auto fitter = node.Get<ContentSizeFitter>();
      fitter && fitter->enabled() && !LayoutEngine::IsLaidOutByParent(node)) {
    auto fit = axis == 0 ? fitter->horizontal : fitter->vertical;
    if (fit != ContentSizeFitter::Fit::Unconstrained) {
      LayoutSizes sizes = LayoutEngine::SizesOf(node, axis);
      SetSizeAlong(node, axis, fit == ContentSizeFitter::Fit::MinSize ? sizes.min : sizes.preferred);
    }
  }
  // Must follow the fitting, since the group divides the node's final size, and precede the
  // descent, since it sets the sizes the children work with.
  if (LayoutGroup* group = GroupOf(node)) group->Arrange(node, axis);
  for (auto& child : node.children())
    if (child->activeSelf()) ApplyTree(*child, axis);
}

// A node whose ancestors hold no group or fitter: it lays out the whole tree below it once a frame.
bool IsLayoutRoot(const Node& node) {
  for (const Node* n = node.parent(); n; n = n->parent())
    if (GroupOf(*n) || n->Get<ContentSizeFitter>()) return false;
  return true;
}

}  // namespace

void LayoutEngine::Rebuild(Node& node) {
  for (int axis = 0; axis < 2; ++axis) {
    std::unordered_map<const Node*, LayoutSizes> cache;
    // Points at a local map, so it is cleared before the map goes out of scope.
    passCache[axis] = &cache;
    ApplyTree(node, axis);
    passCache[axis] = nullptr;
  }
}

void LayoutGroup::LateUpdate() {
  if (IsLayoutRoot(node())) LayoutEngine::Rebuild(node());
}

void ContentSizeFitter::LateUpdate() {
  // With a group on the same node, the group's own LateUpdate runs the pass; this avoids a second
  // one.
  if (!GroupOf(node()) && IsLayoutRoot(node())) LayoutEngine::Rebuild(node());
}

// --- linear

namespace {

struct ChildSizes {
  Node* node;
  LayoutSizes sizes;
};

std::vector<ChildSizes> MeasureChildren(Node& node, int axis, bool control, bool expand) {
  std::vector<ChildSizes> out;
  for (Node* child : LaidOutChildren(node)) {
    LayoutSizes s;
    if (control) {
      s = LayoutEngine::SizesOf(*child, axis);
    } else {
      // A child whose size is not controlled counts its present size as both minimum and
      // preferred, so it has nothing to give up when room is short.
      float size = SizeAlong(*child, axis);
      s = {size, size, 0};
    }
    // Expanding gives each child a share of at least 1 in the spare room.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    out.push_back({child, s});
  }
  return out;
}

}  // namespace

LayoutSizes LinearLayoutGroup::Measure(Node& node, int axis) {
  bool control = axis == 0 ? controlChildWidth : controlChildHeight;
  bool expand = axis == 0 ? expandChildWidth : expandChildHeight;
  auto children = MeasureChildren(node, axis, control, expand);
  float pad = PaddingAlong(padding, axis);
  LayoutSizes total{pad, pad, 0};
  // Along the group's axis sizes add up, across it the largest child counts. Children of 100 and
  // 50 with spacing 10 and padding 20 prefer 180 along and 120 across if those are their sizes
  // there too.
  if (axis == axis_) {
    for (auto& c : children) {
      total.min += c.sizes.min;
      total.preferred += c.sizes.preferred;
      total.flexible += c.sizes.flexible;
    }
    // The cast to int matters: with no children, an unsigned 0 - 1 would wrap round to a huge
    // number.
    float gaps = spacing * std::max(0, static_cast<int>(children.size()) - 1);
    total.min += gaps;
    total.preferred += gaps;
  } else {
    float min = 0, preferred = 0, flexible = 0;
    for (auto& c : children) {
      min = std::max(min, c.sizes.min);
      preferred = std::max(preferred, c.sizes.preferred);
      flexible = std::max(flexible, c.sizes.flexible);
    }
    total = {pad + min, pad + preferred, flexible};
  }
  return total;
}

void LinearLayoutGroup::Arrange(Node& node, int axis) {
  bool control = axis == 0 ? controlChildWidth : controlChildHeight;
  bool expand = axis == 0 ? expandChildWidth : expandChildHeight;
  auto children = MeasureChildren(node, axis, control, expand);
  // Also keeps children.size() - 1 below from wrapping round.
  if (children.empty()) return;
  if (reverse) std::reverse(children.begin(), children.end());
  float inner = SizeAlong(node, axis) - PaddingAlong(padding, axis);
  float start = PaddingStart(padding, axis);
  float align = AlignFraction(childAlignment, axis);

  if (axis != axis_) {
    for (auto& c : children) {
      float size = SizeAlong(*c.node, axis);
      // A flexible child fills the inner size but keeps its minimum; another stops at its
      // preferred size. With inner 200, minimum 50 and preferred 120 it gets 120, and centring
      // puts it 40 in.
      if (control)
        size = c.sizes.flexible > 0 ? std::max(c.sizes.min, inner) : std::clamp(inner, c.sizes.min, c.sizes.preferred);
      Place(*c.node, axis, start + (inner - size) * align, size);
    }
    return;
  }

  float sumMin = 0, sumPreferred = 0, sumFlexible = 0;
  for (auto& c : children) {
    sumMin += c.sizes.min;
    sumPreferred += c.sizes.preferred;
    sumFlexible += c.sizes.flexible;
  }
  float room = inner - spacing * (children.size() - 1);
  // Short of room the children give up their preferred sizes evenly down to their minimums; with room
  // to spare the flexible ones share it.
  float squeeze = 1, extra = 0;
  // Minimums totalling 80 and preferred sizes totalling 160 in a room of 120 give 0.5, so each
  // child lands halfway between its two sizes. Below the minimums the clamp holds at 0 and the
  // children overflow; equal sums would divide by zero, hence the test.
  if (room < sumPreferred)
    squeeze = sumPreferred > sumMin ? std::clamp((room - sumMin) / (sumPreferred - sumMin), 0.0f, 1.0f) : 0;
  else if (sumFlexible > 0)
    extra = room - sumPreferred;
  std::vector<float> slots;
  float used = 0;
  for (auto& c : children) {
    float slot = c.sizes.min + (c.sizes.preferred - c.sizes.min) * squeeze;
    // Spare room goes by weight: 140 over weights 1 and 3 adds 35 and 105.
    if (sumFlexible > 0) slot += extra * c.sizes.flexible / sumFlexible;
    slots.push_back(slot);
    used += slot;
  }
  used += spacing * (children.size() - 1);
  // Alignment has an effect only if room is left over; children that overflow start at the
  // padding.
  float position = start + std::max(0.0f, inner - used) * align;
  for (size_t i = 0; i < children.size(); ++i) {
    Node& child = *children[i].node;
    // An uncontrolled child keeps its size and is aligned within its slot: 60 in a slot of 100,
    // centred, starts 20 in.
    float size = control ? slots[i] : SizeAlong(child, axis);
    Place(child, axis, position + (slots[i] - size) * align, size);
    position += slots[i] + spacing;
  }
}

// --- grid

int GridLayoutGroup::ColumnsFor(float width, int count) const {
  if (columns > 0) return columns;
  float inner = width - padding.left - padding.right;
  // n cells have n - 1 gaps, so one more gap is added before dividing: inner 320, cells of 100 and
  // spacing 10 give 330 / 110 = 3. The small addend keeps rounding from losing an exact fit.
  int fit = static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / (cellSize.x + spacing.x)));
  return std::max(1, std::min(fit, std::max(1, count)));
}

LayoutSizes GridLayoutGroup::Measure(Node& node, int axis) {
  int count = static_cast<int>(LaidOutChildren(node).size());
  if (axis == 0) {
    auto width = [&](int cols) { return padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x; };
    if (columns > 0) return {width(columns), width(columns), 0};
    // Prefers a roughly square grid: 7 children ask for 3 columns.
    int preferred = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    return {width(1), width(preferred), 0};
  }
  int cols = ColumnsFor(node.Size().x, count);
  // Rounds up, so 7 children in 3 columns take 3 rows.
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  float height = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {height, height, 0};
}

void GridLayoutGroup::Arrange(Node& node, int axis) {
  auto children = LaidOutChildren(node);
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  int cols = ColumnsFor(node.Size().x, count);
  int rows = (count + cols - 1) / cols;
  // A fixed column count may exceed the children; only the columns in use are aligned as a block.
  int lines = axis == 0 ? std::min(cols, count) : rows;
  float block = lines * cellSize[axis] + (lines - 1) * spacing[axis];
  float inner = SizeAlong(node, axis) - PaddingAlong(padding, axis);
  float start = PaddingStart(padding, axis) + std::max(0.0f, inner - block) * AlignFraction(childAlignment, axis);
  for (int i = 0; i < count; ++i) {
    int index = axis == 0 ? i % cols : i / cols;
    // Mirrors columns and leaves rows alone: of 3 columns, the first becomes the last, so a short
    // final row sits at the right of the block.
    if (axis == 0 && reverse) index = lines - 1 - index;
    Place(*children[i], axis, start + index * (cellSize[axis] + spacing[axis]), cellSize[axis]);
  }
}

}  // namespace engine::ui
