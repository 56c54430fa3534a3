/*
 * Puts a list of clips on a clip player under their names and cross-fades through them in turn.
 * The fade asks for a clip by name, so AddClips has to run before CrossFadeNext can succeed.
 */
#include "lab/ModelTester.h"

#include "engine/core/Log.h"
#include "engine/scene/Input.h"

void ModelTester::Update() {
  auto& input = engine::Input::Current();
  if (input.KeyPressedThisFrame("Z")) AddClips();
  if (input.KeyPressedThisFrame("G")) CrossFadeNext();
}

void ModelTester::AddClips() {
  engine::log::Info("ListTuvoClipCount : {}", ListTuvoClip.size());
  for (auto& clip : ListTuvoClip) {
    if (!clip) continue;
    engine::log::Info("{}", clip->name);
    // The clip player is the legacy road: a clip added to it plays by name, and loops as its file says.
    if (singleAnimation) singleAnimation->AddClip(clip->name, clip, clip->loop);
  }
}

void ModelTester::CrossFadeNext() {
  if (ListTuvoClip.empty() || !singleAnimation) return;
  if (clipIndex >= static_cast<int>(ListTuvoClip.size())) clipIndex = 0;
  const auto& clip = ListTuvoClip[clipIndex];
  if (clip && !singleAnimation->CrossFade(clip->name))
    engine::log::Warning("The clip {} cannot be played: it is not on the clip player (Z adds the clips)", clip->name);
  // The index advances even after a null or refused clip, so one such entry does not stop the
  // cycle.
  clipIndex = (clipIndex + 1) % static_cast<int>(ListTuvoClip.size());
}

void ModelTester::SetAnimator() {
  if (!animator) return;
  // emplace keeps an existing entry, so the map is emptied first; of two clips with one name the
  // first stays.
  overrideController_.clear();
  for (auto& clip : animator->ListClips) {
    if (!clip) continue;
    overrideController_.emplace(clip->name, clip);
    engine::log::Info("{}", clip->name);
  }
}
