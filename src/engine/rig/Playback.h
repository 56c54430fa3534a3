#pragma once

#include <vector>

#include "engine/rig/MotionClip.h"

namespace engine::rig {

class Model;

// Components that move a model's parameters: the model on the same node steps each of them once a
// frame, in component order, before it deforms.
class MotionPlayer {
 public:
  virtual ~MotionPlayer() = default;
  virtual void Step(float seconds, Model& model) = 0;
};

// What the clips of one layer (or one player) ask for, gathered before it reaches the model: values
// that override mix by their weights, so a cross-fade passes from one motion to the next rather than
// through the defaults, and a value that only the outgoing motion sets fades back to what lies below.
class PoseMix {
 public:
  void Add(const MotionClip& clip, const ModelData& data, float time, float weight);
  // Lays the mix over the model and empties it.
  void Commit(Model& model);

 private:
  struct Slot {
    float sum = 0, weight = 0, add = 0, multiply = 1;
  };
  void Reset(const ModelData& data);
  std::vector<Slot> parameters_, parts_;
  bool used_ = false;
};

// One clip being played: where it is, how fast, and how much it counts while it fades in or out.
struct Playback {
  ClipPtr clip;
  float time = 0;  // seconds into the clip
  float speed = 1;
  bool loop = false;
  float fadeIn = 0;       // seconds the weight takes to rise
  bool fadeAtEnd = true;  // a clip played once fades out over its last fadeOut seconds
  float age = 0;          // seconds since it began
  float fadeOut = -1;     // seconds of a fade-out under way; negative while none is
  float fadeOutAge = 0;
  bool finished = false;  // a clip played once has reached its end

  // Moves on by frame seconds; true in the step in which a clip played once reaches its end.
  bool Advance(float seconds);
  // 0..1, eased.
  float Weight() const;
  void BeginFadeOut(float seconds);
  // Adds nothing any more: faded out, or finished.
  bool Gone() const;
};

}  // namespace engine::rig
