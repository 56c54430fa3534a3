#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rig/ModelData.h"

namespace engine::rig {

class Model;

enum class Interpolation { Linear, Step, Smooth };

// One value over time: points (time, value) at rising times, held before the first and after the last.
struct MotionCurve {
  enum class Target { Parameter, PartOpacity };
  Target target = Target::Parameter;
  std::string id;
  ParameterBlend blend = ParameterBlend::Override;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;
  std::vector<float> values;

  float Sample(float time) const;
};

// A motion: curves over parameters and part opacities, read from a ".motion3.json" file. Clips are
// shared and never change once made; players hold them by shared_ptr.
struct MotionClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  float fadeIn = 0.5f;
  float fadeOut = 0.5f;
  std::vector<MotionCurve> curves;

  // Applies the curves at a time with a weight (0..1) to a model's parameters and parts. Curves that
  // name what the model lacks are passed over.
  void Apply(Model& model, float time, float weight) const;
};
using ClipPtr = std::shared_ptr<const MotionClip>;

// The newest motion file version this runtime reads.
inline constexpr int kMotionFormatVersion = 1;

// A clip from the text of a motion file, named `name`; null with the reason in `error` when the text
// is not a valid motion.
ClipPtr ParseMotion(std::string_view text, std::string name, std::string* error = nullptr);

}  // namespace engine::rig
