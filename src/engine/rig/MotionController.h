#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/rig/Playback.h"
#include "engine/scene/Component.h"

namespace engine::rig {

// Plays motions on layers, each with a priority. A layer plays one motion at a time; a new one fades
// in over its fade-in time while the one before fades out over the same time. Higher layers blend over
// lower ones. The model on the same node steps it each frame.
class MotionController final : public Component, public MotionPlayer {
 public:
  static constexpr int kPriorityNone = 0;
  static constexpr int kPriorityIdle = 1;
  static constexpr int kPriorityNormal = 2;
  // Always plays, whatever the layer plays now.
  static constexpr int kPriorityForce = 3;
  static constexpr int kMaxLayers = 8;

  // Starts the clip on a layer; false (and nothing changes) when the layer plays a motion of higher
  // priority, or for a null clip or a layer out of range. A clip played once gives the layer back
  // (priority 0) when it ends.
  bool Play(ClipPtr clip, int layer = 0, int priority = kPriorityNormal, bool loop = false, float speed = 1);
  // Stops at once, without end callbacks.
  void Stop(int layer);
  void StopAll();

  bool IsPlaying(int layer = 0) const;
  // The motion that the layer plays or fades in now, or null.
  ClipPtr Current(int layer = 0) const;
  int Priority(int layer = 0) const;
  // Seconds into the layer's current motion.
  float Time(int layer = 0) const;

  // Hears the layer of a motion played once that reached its end. It may start another at once.
  Action<int> onAnimationEnd;

  void Step(float seconds, Model& model) override;

 private:
  struct Layer {
    std::vector<Playback> playing;  // the last one is current; the others fade out
    int priority = kPriorityNone;
  };
  const Layer* Find(int layer) const;
  std::vector<Layer> layers_;
};

}  // namespace engine::rig
