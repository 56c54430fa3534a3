/*
 * Computes deformed meshes from parameter values and opacities. The setters just store blended
 * inputs; nothing in the output changes until Evaluate runs. Evaluate clamps the parameters, works
 * out the state of each deformer from its bindings, then bends, fades and orders the meshes with
 * those states, so its stages must stay in this order. Find and Lerp turn a parameter value into a
 * place among a binding's keys and a blended value there.
 */
#include "engine/rig/Model.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::rig {
namespace {

// Where a value falls among rising keys: the two keys around it and how far between them.
struct Segment {
  size_t from = 0, to = 0;
  float t = 0;
};

// Outside the keys the end key holds, with no extrapolation. For keys -30, 0, 30 and a value of
// 15, upper_bound gives index 2, so the result is from 1, to 2, t 0.5. Since keys[from] <= at <
// keys[to], the divisor is above zero even when keys repeat.
Segment Find(const std::vector<float>& keys, float at) {
  if (keys.size() < 2 || at <= keys.front()) return {0, 0, 0};
  if (at >= keys.back()) return {keys.size() - 1, keys.size() - 1, 0};
  size_t to = std::upper_bound(keys.begin(), keys.end(), at) - keys.begin();
  size_t from = to - 1;
  return {from, to, (at - keys[from]) / (keys[to] - keys[from])};
}

float Lerp(const std::vector<float>& values, Segment s) {
  return values[s.from] + (values[s.to] - values[s.from]) * s.t;
}

// Adds a binding's offsets at the parameter's value to the points.
void AddOffsets(const Binding& binding, Segment s, std::vector<glm::vec2>& points) {
  // Each key's offset list must be at least as long as points, because the loop indexes both lists
  // by point.
  if (binding.offsets.empty()) return;
  auto& a = binding.offsets[s.from];
  auto& b = binding.offsets[s.to];
  for (size_t i = 0; i < points.size(); ++i) points[i] += a[i] + (b[i] - a[i]) * s.t;
}

}  // namespace

Model::Model(std::shared_ptr<const ModelData> data) : data_(std::move(data)) {
  values_.resize(data_->parameters.size());
  partOpacities_.resize(data_->parts.size());
  deformers_.resize(data_->deformers.size());
  meshes_.resize(data_->meshes.size());
  drawOrder_.resize(data_->meshes.size());
  // Defaults go in first, so that a new model already has valid meshes and bounds in its rest
  // state.
  ResetParameters();
  Evaluate();
}

// The whole model's opacity_ is not reset here; it stays until SetOpacity changes it.
void Model::ResetParameters() {
  for (size_t i = 0; i < values_.size(); ++i) values_[i] = data_->parameters[i].defaultValue;
  for (size_t i = 0; i < partOpacities_.size(); ++i) partOpacities_[i] = data_->parts[i].opacity;
}

// Calls build on each other within a frame. From 10, an Override to 20 at weight 0.25 gives 12.5,
// while a Multiply by 2 at weight 0.5 gives 15. The value may leave the parameter's range until
// Evaluate clamps it.
void Model::SetParameter(int index, float value, ParameterBlend blend, float weight) {
  if (index < 0 || index >= static_cast<int>(values_.size())) return;
  weight = std::clamp(weight, 0.0f, 1.0f);
  float& v = values_[index];
  switch (blend) {
    case ParameterBlend::Override:
      v += (value - v) * weight;
      break;
    case ParameterBlend::Add:
      v += value * weight;
      break;
    case ParameterBlend::Multiply:
      v *= 1 + (value - 1) * weight;
      break;
  }
}

bool Model::SetParameter(std::string_view id, float value, ParameterBlend blend, float weight) {
  int index = data_->ParameterIndex(id);
  if (index < 0) return false;
  SetParameter(index, value, blend, weight);
  return true;
}

void Model::SetPartOpacity(int index, float opacity, float weight) {
  if (index < 0 || index >= static_cast<int>(partOpacities_.size())) return;
  float& o = partOpacities_[index];
  o += (opacity - o) * std::clamp(weight, 0.0f, 1.0f);
}

void Model::SetOpacity(float opacity) { opacity_ = std::clamp(opacity, 0.0f, 1.0f); }

// Carries a point from the innermost deformer up to the root, each result being the input of the
// parent. A Transform scales about its pivot, then rotates, then translates.
glm::vec2 Model::Deform(int index, glm::vec2 p) const {
  for (; index >= 0; index = data_->deformers[index].parent) {
    const Deformer& d = data_->deformers[index];
    const DeformerState& s = deformers_[index];
    if (d.kind == DeformerKind::Transform) {
      glm::vec2 q = (p - d.pivot) * s.scale;
      p = d.pivot + glm::vec2(q.x * s.cosAngle - q.y * s.sinAngle, q.x * s.sinAngle + q.y * s.cosAngle) + s.translate;
    } else {
      // Bilinear through the bent grid; beyond the area the edge cells carry on straight.
      float u = (p.x - d.area.x) / d.area.width * d.columns;
      float v = (p.y - d.area.y) / d.area.height * d.rows;
      // The cell is clamped but the fraction is not, which gives the straight continuation. With 4
      // columns over a width of 100 from 0, x = 30 gives u = 1.2, cell 1, fraction 0.2; x = 120
      // gives u = 4.8, cell 3, fraction 1.8.
      int c = std::clamp(static_cast<int>(std::floor(u)), 0, d.columns - 1);
      int r = std::clamp(static_cast<int>(std::floor(v)), 0, d.rows - 1);
      float fu = u - c, fv = v - r;
      const int stride = d.columns + 1;
      glm::vec2 g00 = s.grid[r * stride + c], g10 = s.grid[r * stride + c + 1];
      glm::vec2 g01 = s.grid[(r + 1) * stride + c], g11 = s.grid[(r + 1) * stride + c + 1];
      p = (g00 * (1 - fu) + g10 * fu) * (1 - fv) + (g01 * (1 - fu) + g11 * fu) * fv;
    }
  }
  return p;
}

void Model::Evaluate() {
  const ModelData& data = *data_;
  for (size_t i = 0; i < values_.size(); ++i)
    values_[i] = std::clamp(values_[i], data.parameters[i].min, data.parameters[i].max);

  for (size_t i = 0; i < data.deformers.size(); ++i) {
    const Deformer& d = data.deformers[i];
    DeformerState& s = deformers_[i];
    // Bindings accumulate into the state, so it must start neutral or the last evaluation would
    // add up with this one.
    s = DeformerState{};
    if (d.kind == DeformerKind::Warp) {
      // The unbent grid has one more point than cells each way, stored row by row as Deform reads
      // it. Without offsets it maps a point to itself.
      s.grid.resize(static_cast<size_t>(d.columns + 1) * static_cast<size_t>(d.rows + 1));
      for (int r = 0; r <= d.rows; ++r)
        for (int c = 0; c <= d.columns; ++c)
          s.grid[r * (d.columns + 1) + c] = {d.area.x + d.area.width * c / d.columns,
                                             d.area.y + d.area.height * r / d.rows};
    }
    for (const Binding& b : d.bindings) {
      Segment seg = Find(b.keys, values_[b.parameter]);
      if (!b.x.empty()) s.translate.x += Lerp(b.x, seg);
      if (!b.y.empty()) s.translate.y += Lerp(b.y, seg);
      if (!b.angle.empty()) s.angle += Lerp(b.angle, seg);
      if (!b.scaleX.empty()) s.scale.x *= Lerp(b.scaleX, seg);
      if (!b.scaleY.empty()) s.scale.y *= Lerp(b.scaleY, seg);
      if (!b.opacity.empty()) s.opacity *= std::clamp(Lerp(b.opacity, seg), 0.0f, 1.0f);
      AddOffsets(b, seg, s.grid);
    }
    // The parent's opacity already includes its own ancestors', so one multiplication is enough.
    // This needs parents to come before their children in the list; otherwise the value would be
    // left from the previous evaluation.
    if (d.parent >= 0) s.opacity *= deformers_[d.parent].opacity;
    float radians = glm::radians(s.angle);
    s.cosAngle = std::cos(radians);
    s.sinAngle = std::sin(radians);
  }

  for (size_t i = 0; i < data.meshes.size(); ++i) {
    const Mesh& m = data.meshes[i];
    MeshState& out = meshes_[i];
    // Starts again from the rest positions, so offsets do not pile up from frame to frame.
    out.positions = m.positions;
    float opacity = m.opacity * opacity_;
    float order = static_cast<float>(m.order);
    for (const Binding& b : m.bindings) {
      Segment seg = Find(b.keys, values_[b.parameter]);
      if (!b.opacity.empty()) opacity *= std::clamp(Lerp(b.opacity, seg), 0.0f, 1.0f);
      if (!b.order.empty()) order += Lerp(b.order, seg);
      AddOffsets(b, seg, out.positions);
    }
    // Runs after the mesh's own offsets, which are therefore in undeformed space and get bent
    // along with the mesh.
    if (m.deformer >= 0) {
      opacity *= deformers_[m.deformer].opacity;
      for (auto& p : out.positions) p = Deform(m.deformer, p);
    }
    for (int part = m.part; part >= 0; part = data.parts[part].parent) opacity *= partOpacities_[part];
    out.opacity = std::clamp(opacity, 0.0f, 1.0f);
    // Order is blended as a float and rounded at the end, halves away from zero: 500.5 becomes
    // 501.
    out.order = static_cast<int>(std::lround(order));
    // Needs a mesh with at least one position.
    glm::vec2 lo(out.positions.front()), hi(out.positions.front());
    for (auto& p : out.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    out.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
  // Ties keep the file's order (std::stable_sort trips a deprecation in this standard library).
  std::sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) {
    return meshes_[a].order != meshes_[b].order ? meshes_[a].order < meshes_[b].order : a < b;
  });
}

Rect Model::VisibleBounds() const {
  bool any = false;
  glm::vec2 lo(0), hi(0);
  for (auto& m : meshes_) {
    if (m.opacity <= 0) continue;
    // The first visible mesh seeds the box, so the origin is not drawn into it. With none visible
    // the result is an empty rectangle at 0, 0.
    if (!any) {
      lo = m.bounds.Min();
      hi = m.bounds.Max();
      any = true;
    }
    lo = glm::min(lo, m.bounds.Min());
    hi = glm::max(hi, m.bounds.Max());
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine::rig
