#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Drawable.h"
#include "engine/rig/Model.h"

namespace engine::rig {

// A rigged model on stage: each frame, after the tweens, it steps the motion players on its node,
// lays its expression, the automatic breathing, blinking and sway, the mouth and any procedural values
// over them, deforms, and hands its meshes to the camera back to front. It is its own render
// controller: the sorting layer and order are those of any drawable, its meshes sort by draw order.
class RigModel final : public gfx::Drawable {
 public:
  void SetModel(std::shared_ptr<const ModelData> data);
  bool HasModel() const { return model_ != nullptr; }
  // Throws when there is no model.
  Model& model();
  const Model& model() const;

  // Opacity of the whole model, 0..1; also as alpha, so tweens can fade it.
  float opacity() const { return opacity_; }
  void SetOpacity(float opacity);
  float alpha() const { return opacity_; }
  void SetAlpha(float alpha) { SetOpacity(alpha); }

  // Procedural motion: blended over motions and expressions in the next evaluation only, so a caller
  // that moves a parameter does so every frame. False when the model has no such parameter.
  bool SetParameter(std::string_view id, float value, ParameterBlend blend = ParameterBlend::Override,
                    float weight = 1);

  // The automatic motions, on unless switched off; a model that names no parameter for one lacks it.
  bool breathing = true;
  bool blinking = true;
  bool swaying = true;

  // How far the mouth is open from outside (the voice), 0..1; held until changed. The mouth opens at
  // least this far whatever the motions say.
  void SetLipValue(float value);
  float lipValue() const { return lip_; }

  // Fades to one of the model's expressions over the time; an empty name fades the expression out.
  // False for a name that the model lacks (and nothing changes).
  bool SetExpression(std::string_view name, float fadeSeconds = 0.3f);
  const std::string& expression() const { return expression_; }

  // What a frame does: steps the players by the seconds and evaluates. Called by LateUpdate; tests
  // and tools may call it directly.
  void Tick(float seconds);

  // The bounds of every mesh in the node's local units (units), in the file's mesh order; meshes
  // that cannot be seen give empty rectangles.
  std::vector<Rect> DrawableBounds() const;
  // The bounds of everything that can be seen.
  Rect Bounds() const;

  void Draw(gfx::DrawList& list) override;
  bool HasContent() const override;
  bool BlendsOnlyOver() const override;

 protected:
  void LateUpdate() override;

 private:
  struct Procedural {
    int parameter;
    float value;
    ParameterBlend blend;
    float weight;
  };
  void ApplyAutomatic(float seconds);
  void ApplyExpression(std::string_view name, float weight);

  std::unique_ptr<Model> model_;
  float opacity_ = 1;
  float lip_ = 0;
  std::vector<Procedural> procedural_;
  std::string expression_, previousExpression_;
  float expressionFade_ = 0, expressionAge_ = 0;
  double clock_ = 0;  // seconds of animation, for breathing and sway
  float nextBlink_ = 2.0f;
  float blinkAge_ = -1;  // seconds into a blink; negative between blinks
};

}  // namespace engine::rig
