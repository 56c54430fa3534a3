/*
 * Each frame it rebuilds the caption from the showcase's list, current model and playing clip, and
 * sets the label only when the text differs from the last one set.
 */
#include "lab/ShowcaseCaption.h"

#include <fmt/format.h>

#include "engine/rig/MotionController.h"

namespace Vorlane::lab {

void ShowcaseCaption::LateUpdate() {
  if (!showcase || !label) return;
  std::string text;
  size_t count = showcase->ListModels.size();
  if (count == 0) {
    text = "Loading the catalogue's models…";
  } else if (!showcase->currentModel) {
    text = fmt::format("{} model(s) on the shelf: S shows one", count);
  } else {
    // Counts from one, so the first model reads "model 1"; 0 means the current model is not in the
    // list.
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
      if (showcase->ListModels[i].Get() == showcase->currentModel.Get()) at = i + 1;
    text = fmt::format("<b>{}</b>  ·  model {} of {}", showcase->currentModel->name(), at, count);
    auto player = showcase->currentModel->Get<engine::rig::MotionController>();
    if (player && player->Current()) text += fmt::format("  ·  {}", player->Current()->name);
  }
  if (text == shown_) return;
  shown_ = text;
  label->SetText(text);
}

}  // namespace Vorlane::lab
