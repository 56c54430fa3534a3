#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/rig/MotionClip.h"
#include "engine/scene/Component.h"

namespace engine::rig {

// The motion clips that a model template carries, in the template's order, each named after its
// motion file with the ending ".anim" (Idle.anim for .../Idle.motion3.json).
class ModelClips final : public Component {
 public:
  std::vector<ClipPtr> ListClips;
  // Clips by motion name, for whoever maps them; the template leaves it empty.
  std::map<std::string, ClipPtr> DictMotion;
};

// The fade times of a template's motions, one entry a clip of its ModelClips, in the same order: a
// template whose lists disagree is damaged.
class FadeController final : public Component {
 public:
  struct FadeMotion {
    std::string clip;
    float fadeIn = 0;
    float fadeOut = 0;
  };
  std::vector<FadeMotion> fadeMotionList;
};

}  // namespace engine::rig
