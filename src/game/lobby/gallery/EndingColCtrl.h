#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace Vorlane {

class EpisodeData;
class ImageRequireDownload;

// One slot of a grid of endings: the banner and a lock cover. A tap on an opened ending replays it
// in the story scene, without recording progress.
class EndingColCtrl : public engine::Component {
 public:
  std::shared_ptr<EpisodeData> endingData;
  engine::Ref<ImageRequireDownload> thumbnail;
  engine::Ref<engine::Node> lockCover;
  engine::Ref<engine::gfx::Image> thumbnailImage;
  std::string speaker;
  // The ending's title under its banner, when the slot has a place for it.
  engine::Ref<engine::text::Label> textTitle;

  // Fills and shows the slot when the ending belongs to `speaker`.
  void InitEnding(std::shared_ptr<EpisodeData> data, const std::string& speaker);
  void SetLockedUI(bool flag);
  void OnClickEnding();
};

}  // namespace Vorlane
