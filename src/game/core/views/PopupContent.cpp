/*
 * Fills a popup's labels, pictures and button captions from lists matched by index. An empty input
 * or an empty holder list changes nothing, and a shorter input leaves the remaining slots as they
 * were.
 */
#include "game/core/views/PopupContent.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

void PopupContent::SetLabelsTexts(const std::vector<std::string>& texts) {
  if (texts.empty() || Labels.empty()) return;
  for (size_t i = 0; i < texts.size(); ++i) {
    // With 3 texts and 2 labels, both labels are written before index 2 logs the error and ends
    // the loop.
    if (i >= Labels.size()) {
      engine::log::Error("Too many text labels");
      return;
    }
    SystemManager::SetText(Labels[i].Get(), texts[i]);
  }
}

void PopupContent::SetImagesSprites(const std::vector<engine::gfx::SpritePtr>& sprites) {
  if (sprites.empty() || Images.empty()) return;
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (i >= Images.size()) {
      engine::log::Error("Too many sprites");
      return;
    }
    // A null slot still uses up its index, so later sprites keep their places.
    if (!Images[i]) continue;
    Images[i]->SetSprite(sprites[i]);
    Images[i]->SetNativeSize();
  }
}

void PopupContent::SetButtonsText(const std::vector<std::string>& buttonTexts) {
  if (buttonTexts.empty() || Buttons.empty()) {
    engine::log::Info("SetButtonsText, No Button here!");
    return;
  }
  // Surplus texts are dropped here without a log line.
  for (size_t i = 0; i < Buttons.size() && i < buttonTexts.size(); ++i) {
    if (!Buttons[i]) continue;
    if (auto label = Buttons[i]->node().GetInChildren<engine::text::Label>(true))
      SystemManager::SetText(label.Get(), buttonTexts[i]);
  }
}

}  // namespace Vorlane
