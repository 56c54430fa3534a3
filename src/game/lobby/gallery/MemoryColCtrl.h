#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Vorlane {

class ImageRequireDownload;
class VisualCollectionData;

// One slot of a grid of gallery entries: the thumbnail, a lock cover while the entry is not
// collected, and a mark for an entry of an extra story pack. A tap on a collected entry opens it
// full screen.
class MemoryColCtrl : public engine::Component {
 public:
  std::shared_ptr<VisualCollectionData> vcData;
  engine::Ref<ImageRequireDownload> thumbnail;
  engine::Ref<engine::Node> lockCover;
  engine::Ref<engine::Node> dlcSign;
  bool illustOpen = false;
  // A locked thumbnail is drawn with the grey material.
  engine::Ref<engine::gfx::Image> thumbnailImage;
  std::string speaker;
  std::string illustName, illustPublicName, visualType;
  int dlc_id = -1;

  // Fills and shows the slot when the entry belongs to `speaker`; otherwise the slot stays as its
  // caller left it (hidden).
  void InitMemoryData(std::shared_ptr<VisualCollectionData> vc, const std::string& speaker);
  // Locked (false): the cover shows and the thumbnail turns grey. Open: the cover goes and the
  // thumbnail shows in colour, whatever the slot showed before.
  void SetLockedUI(bool flag);
  void OnClickMemory();
};

}  // namespace Vorlane
