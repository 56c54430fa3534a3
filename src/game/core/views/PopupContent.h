#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace Vorlane {

class EpisodeData;

// A holder of a popup's content: its labels, images and buttons, and what fills them.
class PopupContent {
 public:
  std::string targetData;
  std::vector<engine::Ref<engine::ui::Button>> Buttons;
  std::vector<engine::Ref<engine::gfx::Image>> Images;
  std::vector<engine::Ref<engine::text::Label>> Labels;
  engine::Json contentJson;
  std::shared_ptr<EpisodeData> contentEpisode;
  engine::Callback positiveButtonCallback, negativeButtonCallback;
  std::string imageURL, imageKey;
  bool isConfirm = true;
  bool isPositive = true;
  int contentValue = 0;

  bool HasImages() const { return !Images.empty(); }
  size_t ImagesCount() const { return Images.size(); }
  bool HasLabels() const { return !Labels.empty(); }
  size_t LabelsCount() const { return Labels.size(); }
  bool HasButtons() const { return !Buttons.empty(); }
  void SetTargetData(std::string data) { targetData = std::move(data); }
  void SetContentJson(engine::Json json) { contentJson = std::move(json); }
  void SetPositiveButtonCallback(engine::Callback callback) { positiveButtonCallback = std::move(callback); }
  void SetNegativeButtonCallback(engine::Callback callback) { negativeButtonCallback = std::move(callback); }

  // Each text into the label of its index; more texts than labels stop with an error line.
  void SetLabelsTexts(const std::vector<std::string>& texts);
  // Each picture into the image of its index at its native size; likewise.
  void SetImagesSprites(const std::vector<engine::gfx::SpritePtr>& sprites);
  // The texts into the buttons' first labels, up to the number of texts.
  void SetButtonsText(const std::vector<std::string>& buttonTexts);
};

}  // namespace Vorlane
