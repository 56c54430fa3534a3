/*
 * Turns Play calls into weighted playbacks on layers and, in Step, into values on the model. Play
 * starts fading out what the layer holds and appends the new clip. Step advances every playback,
 * commits one mix per layer in ascending order, drops playbacks that are done, and only then
 * reports the ends.
 */
#include "engine/rig/MotionController.h"

#include <algorithm>

#include "engine/rig/Model.h"

namespace engine::rig {

bool MotionController::Play(ClipPtr clip, int layer, int priority, bool loop, float speed) {
  if (!clip || layer < 0 || layer >= kMaxLayers) return false;
  if (static_cast<int>(layers_.size()) <= layer) layers_.resize(layer + 1);
  Layer& l = layers_[layer];
  // An equal priority replaces the current motion; a lower one is refused unless it reaches
  // kPriorityForce.
  if (priority < l.priority && priority < kPriorityForce) return false;
  // Reads the clip, so it must come before the move below. With a fade-in of 0 the old playbacks
  // are gone at once and the next line erases them.
  for (auto& p : l.playing) p.BeginFadeOut(clip->fadeIn);
  std::erase_if(l.playing, [](const Playback& p) { return p.Gone(); });
  l.playing.push_back(Playback{.clip = std::move(clip), .speed = speed, .loop = loop});
  l.playing.back().fadeIn = l.playing.back().clip->fadeIn;
  l.priority = priority;
  return true;
}

void MotionController::Stop(int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  layers_[layer] = Layer{};
}

void MotionController::StopAll() { layers_.clear(); }

const MotionController::Layer* MotionController::Find(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  return &layers_[layer];
}

bool MotionController::IsPlaying(int layer) const {
  auto* l = Find(layer);
  return l && !l->playing.empty() && !l->playing.back().finished;
}

ClipPtr MotionController::Current(int layer) const {
  auto* l = Find(layer);
  return l && !l->playing.empty() ? l->playing.back().clip : nullptr;
}

int MotionController::Priority(int layer) const {
  auto* l = Find(layer);
  return l ? l->priority : kPriorityNone;
}

float MotionController::Time(int layer) const {
  auto* l = Find(layer);
  return l && !l->playing.empty() ? l->playing.back().time : 0;
}

void MotionController::Step(float seconds, Model& model) {
  std::vector<int> ended;
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    for (size_t k = 0; k < l.playing.size(); ++k) {
      bool current = k + 1 == l.playing.size();
      if (l.playing[k].Advance(seconds) && current) ended.push_back(static_cast<int>(i));
    }
    PoseMix mix;
    // A finished playback counts as gone, yet the current one is mixed once more at its end time
    // before it is erased.
    for (auto& p : l.playing)
      if (!p.Gone() || (&p == &l.playing.back() && p.finished)) mix.Add(*p.clip, model.data(), p.time, p.Weight());
    mix.Commit(model);
    std::erase_if(l.playing, [](const Playback& p) { return p.Gone(); });
  }
  // After the pass, so that a listener that plays the next motion does not disturb it.
  for (int layer : ended) {
    Layer& l = layers_[layer];
    // Freed before the callback, so a listener can start an idle motion here. If an earlier
    // listener already started one on this layer, its priority stays.
    if (l.playing.empty() || l.playing.back().finished) l.priority = kPriorityNone;
    onAnimationEnd(layer);
  }
}

}  // namespace engine::rig
