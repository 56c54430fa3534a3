#pragma once

#include <memory>
#include <string>

#include "game/core/views/CommonView.h"
#include "game/lobby/gallery/EndingColCtrl.h"
#include "game/lobby/gallery/GalleryGrid.h"
#include "game/lobby/gallery/MemoryColCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

// The memories and endings of the character who stands in the lobby now. Slot i shows entry i of the
// project's list, so the shown slots are the positions of that character's entries.
class ViewMemory : public CommonView {
 public:
  RecordList<VisualCollectionData> listCollection;
  RecordList<EpisodeData> listEndingEpisode;
  SlotGrid<MemoryColCtrl> listMemory;
  SlotGrid<EndingColCtrl> listEnding;
  std::string speaker;

  void OnStartView() override;
  void OnHideView() override;
  void InitMemoryCols();
  void InitEndings();
};

}  // namespace Vorlane
