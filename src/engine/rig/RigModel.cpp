/*
 * Rebuilds the model's pose from scratch in each Tick and draws the result. Tick resets the
 * parameters, steps the motion players on the node, then lays the expression, the automatic
 * motions and the queued procedural values over them in that order before it evaluates. Each stage
 * works on what the earlier ones left, so the order decides what wins. Setters only store their
 * values for the next Tick, while Draw and the bounds read the last evaluated state.
 */
#include "engine/rig/RigModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "engine/rig/Playback.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::rig {
namespace {

constexpr float kBreathSeconds = 3.4f;
// Sway: two slow waves of a small part of each parameter's range, out of step with each other.
constexpr float kSwaySeconds[] = {5.3f, 7.9f};
constexpr float kSwayShare = 0.12f;
// A blink: closing, held shut, opening.
constexpr float kBlinkClose = 0.07f, kBlinkShut = 0.05f, kBlinkOpen = 0.11f;
constexpr float kBlinkGapMin = 2.2f, kBlinkGapMax = 6.0f;

float BlinkOpenness(float age) {
  if (age < kBlinkClose) return 1 - age / kBlinkClose;
  age -= kBlinkClose;
  if (age < kBlinkShut) return 0;
  age -= kBlinkShut;
  return std::min(1.0f, age / kBlinkOpen);
}

float NextBlinkGap() {
  // Without a Runtime the gap is fixed at the middle of the range, 4.1 seconds.
  if (!Runtime::Exists()) return (kBlinkGapMin + kBlinkGapMax) / 2;
  return Chance().Range(kBlinkGapMin, kBlinkGapMax);
}

}  // namespace

void RigModel::SetModel(std::shared_ptr<const ModelData> data) {
  model_ = data ? std::make_unique<Model>(std::move(data)) : nullptr;
  // Queued values hold parameter indices of the old model, and expression names belong to its
  // data, so neither may outlive it.
  procedural_.clear();
  expression_.clear();
  previousExpression_.clear();
  // Evaluates once without moving time, so the new model has a pose before its first frame. Tick
  // uses node(), so the component must already be attached when data is given.
  if (model_) Tick(0);
  Changed();
}

Model& RigModel::model() {
  if (!model_) throw std::logic_error("the rigged model has no model data");
  return *model_;
}

const Model& RigModel::model() const {
  if (!model_) throw std::logic_error("the rigged model has no model data");
  return *model_;
}

void RigModel::SetOpacity(float opacity) {
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (opacity == opacity_) return;
  opacity_ = opacity;
  Changed();
}

bool RigModel::SetParameter(std::string_view id, float value, ParameterBlend blend, float weight) {
  if (!model_) return false;
  int index = model_->data().ParameterIndex(id);
  if (index < 0) return false;
  // The index is looked up now, but the value waits in the queue until Tick applies it, in call
  // order, and clears the queue.
  procedural_.push_back({index, value, blend, weight});
  return true;
}

void RigModel::SetLipValue(float value) { lip_ = std::clamp(value, 0.0f, 1.0f); }

bool RigModel::SetExpression(std::string_view name, float fadeSeconds) {
  if (!model_) return false;
  if (!name.empty() && !model_->data().expressions.contains(name)) return false;
  // Asking again for the current expression leaves its fade running rather than restarting it.
  if (name == expression_) return true;
  // Only one outgoing expression is held; a change during a fade replaces the one that was still
  // fading out.
  previousExpression_ = expression_;
  expression_ = std::string(name);
  expressionFade_ = std::max(0.0f, fadeSeconds);
  expressionAge_ = 0;
  return true;
}

void RigModel::ApplyExpression(std::string_view name, float weight) {
  if (name.empty() || weight <= 0) return;
  auto it = model_->data().expressions.find(name);
  if (it == model_->data().expressions.end()) return;
  for (auto& v : it->second) model_->SetParameter(v.parameter, v.value, v.blend, weight);
}

void RigModel::ApplyAutomatic(float seconds) {
  const AutomaticParameters& automatic = model_->data().automatic;
  const auto& parameters = model_->data().parameters;
  if (breathing && automatic.breath >= 0) {
    const Parameter& p = parameters[automatic.breath];
    // The wave runs 0..1 and starts at 0.5. For a parameter with range 0..1 it adds 0.5 at clock 0
    // and the full 1 at 0.85 seconds, a quarter of the period.
    float wave = 0.5f + 0.5f * std::sin(static_cast<float>(clock_) * glm::two_pi<float>() / kBreathSeconds);
    model_->SetParameter(automatic.breath, (p.max - p.min) * wave, ParameterBlend::Add);
  }
  if (swaying) {
    for (size_t i = 0; i < automatic.sway.size(); ++i) {
      const Parameter& p = parameters[automatic.sway[i]];
      // The two periods alternate; each later pair of parameters sways a little slower.
      size_t pair = i / 2;
      // Periods for the first four parameters are 5.3, 7.9, 6.0 and 8.6 seconds; the phase step of
      // 1.3 radians below keeps them from starting together.
      float period = kSwaySeconds[i % 2] + 0.7f * static_cast<float>(pair);
      float wave = std::sin(static_cast<float>(clock_) * glm::two_pi<float>() / period + 1.3f * i);
      // Swings both ways around the current value: a range of -30..30 gives at most 3.6 to either
      // side.
      model_->SetParameter(automatic.sway[i], (p.max - p.min) * 0.5f * kSwayShare * wave, ParameterBlend::Add);
    }
  }
  if (blinking && !automatic.blink.empty()) {
    // Two states share blinkAge_: negative counts nextBlink_ down, zero or more runs the blink.
    // The step that ends the wait starts at age 0, still fully open.
    if (blinkAge_ < 0) {
      nextBlink_ -= seconds;
      if (nextBlink_ <= 0) blinkAge_ = 0;
    } else {
      blinkAge_ += seconds;
      if (blinkAge_ >= kBlinkClose + kBlinkShut + kBlinkOpen) {
        blinkAge_ = -1;
        nextBlink_ = NextBlinkGap();
      }
    }
    // Multiplying scales the openness that motions and expressions left, so a half-closed eye
    // blinks from half closed.
    if (blinkAge_ >= 0)
      for (int index : automatic.blink) model_->SetParameter(index, BlinkOpenness(blinkAge_), ParameterBlend::Multiply);
  }
  // Reads the value after motions and expressions and only ever raises it. Procedural values come
  // later and can still change it.
  if (automatic.lip >= 0 && lip_ > 0 && model_->parameter(automatic.lip) < lip_)
    model_->SetParameter(automatic.lip, lip_);
}

void RigModel::Tick(float seconds) {
  if (!model_) return;
  seconds = std::max(0.0f, seconds);
  clock_ += seconds;
  model_->ResetParameters();
  // By index: an end callback may add components to the node while its player steps.
  const auto& components = node().components();
  for (size_t i = 0; i < components.size(); ++i) {
    // A disabled player is not stepped, so its motions stand still until it is enabled again.
    Component* component = components[i].get();
    if (auto* player = dynamic_cast<MotionPlayer*>(component); player && component->enabled())
      player->Step(seconds, *model_);
  }
  expressionAge_ += seconds;
  // With a fade of 0.3 seconds, after 0.1 the new expression has weight 0.33 and the previous one
  // 0.67. A fade of 0 switches at once.
  float w = expressionFade_ > 0 ? std::min(1.0f, expressionAge_ / expressionFade_) : 1;
  ApplyExpression(previousExpression_, 1 - w);
  ApplyExpression(expression_, w);
  ApplyAutomatic(seconds);
  for (auto& p : procedural_) model_->SetParameter(p.parameter, p.value, p.blend, p.weight);
  procedural_.clear();
  model_->SetOpacity(opacity_);
  model_->Evaluate();
  Changed();
}

void RigModel::LateUpdate() { Tick(static_cast<float>(Time().deltaTime)); }

std::vector<Rect> RigModel::DrawableBounds() const {
  std::vector<Rect> out;
  if (!model_) return out;
  for (auto& m : model_->meshes()) out.push_back(m.opacity > 0 ? m.bounds : Rect{});
  return out;
}

Rect RigModel::Bounds() const { return model_ ? model_->VisibleBounds() : Rect{}; }

bool RigModel::HasContent() const { return model_ && opacity_ > 0; }

bool RigModel::BlendsOnlyOver() const {
  // Without a model nothing is drawn. Otherwise every mesh counts, even one that is invisible at
  // the moment.
  if (!model_) return true;
  const auto& meshes = model_->data().meshes;
  return std::all_of(meshes.begin(), meshes.end(), [](const Mesh& mesh) { return mesh.blend == gfx::Blend::Alpha; });
}

void RigModel::Draw(gfx::DrawList& list) {
  if (!model_) return;
  const ModelData& data = model_->data();
  for (int index : model_->drawOrder()) {
    const Model::MeshState& state = model_->mesh(index);
    // Less than one step of 8-bit alpha, so the mesh is skipped.
    if (state.opacity < 1.0f / 255) continue;
    const Mesh& mesh = data.meshes[index];
    // Positions and opacity come from this model's own deformed state; the rest comes from the
    // shared model data.
    list.Mesh(gfx::MeshDraw{.positions = state.positions,
                            .uvs = mesh.uvs,
                            .indices = mesh.indices,
                            .texture = data.textures[mesh.texture],
                            .color = {1, 1, 1, state.opacity},
                            .blend = mesh.blend});
  }
}

}  // namespace engine::rig
