#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/rig/ModelData.h"

namespace engine::rig {

// The state of one model: parameter values and part opacities in, deformed meshes out. Knows nothing
// of nodes or time, so what a parameter does can be checked in numbers.
//
//   model.ResetParameters();
//   model.SetParameter(model.data().ParameterIndex("AngleZ"), 10);
//   model.Evaluate();
//   model.mesh(0).positions ...
class Model {
 public:
  explicit Model(std::shared_ptr<const ModelData> data);

  const ModelData& data() const { return *data_; }
  const std::shared_ptr<const ModelData>& shared() const { return data_; }

  // --- in
  // Parameters to their defaults, parts to their own opacities: the start of every frame.
  void ResetParameters();
  float parameter(int index) const { return values_.at(index); }
  // Blends a value into a parameter with a weight 0..1: override moves towards it, add adds value ×
  // weight, multiply scales by 1 + (value − 1) × weight. Values are kept to the parameter's range
  // when the model is evaluated. An index out of range is ignored.
  void SetParameter(int index, float value, ParameterBlend blend = ParameterBlend::Override, float weight = 1);
  // By id; false when the model has no such parameter.
  bool SetParameter(std::string_view id, float value, ParameterBlend blend = ParameterBlend::Override,
                    float weight = 1);
  float partOpacity(int index) const { return partOpacities_.at(index); }
  void SetPartOpacity(int index, float opacity, float weight = 1);
  // The opacity of the whole model, over every part.
  float opacity() const { return opacity_; }
  void SetOpacity(float opacity);

  // --- out
  // Deforms every mesh by the parameters as they stand now.
  void Evaluate();

  struct MeshState {
    std::vector<glm::vec2> positions;  // units, the model's local space
    float opacity = 1;                 // everything multiplied in, the model's own opacity too
    int order = 0;
    Rect bounds;  // of the deformed positions
  };
  const std::vector<MeshState>& meshes() const { return meshes_; }
  const MeshState& mesh(int index) const { return meshes_.at(index); }
  // Mesh indices back to front: by order, then as the file lists them.
  const std::vector<int>& drawOrder() const { return drawOrder_; }
  // The bounds of every mesh that can be seen.
  Rect VisibleBounds() const;

 private:
  struct DeformerState {
    glm::vec2 translate{0, 0};
    float angle = 0;
    glm::vec2 scale{1, 1};
    float opacity = 1;            // its own and its parents'
    std::vector<glm::vec2> grid;  // warp: the grid points as bent now
    float cosAngle = 1, sinAngle = 0;
  };
  glm::vec2 Deform(int deformer, glm::vec2 point) const;

  std::shared_ptr<const ModelData> data_;
  std::vector<float> values_;
  std::vector<float> partOpacities_;
  float opacity_ = 1;
  std::vector<DeformerState> deformers_;
  std::vector<MeshState> meshes_;
  std::vector<int> drawOrder_;
};

}  // namespace engine::rig
