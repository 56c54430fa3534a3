#pragma once

#include "engine/core/Ref.h"
#include "engine/text/Label.h"
#include "game/core/views/CommonView.h"
#include "game/lobby/gallery/EndingColCtrl.h"
#include "game/lobby/gallery/GalleryGrid.h"
#include "game/lobby/gallery/MemoryColCtrl.h"
#include "game/lobby/gallery/SpecialEpisodeElement.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

// The whole collection: every gallery entry and every main-story ending, with how many of each are
// collected, and the side episodes as cards that start them.
class ViewGallery : public CommonView {
 public:
  RecordList<VisualCollectionData> listCollection;
  RecordList<EpisodeData> listEndingEpisode;
  engine::Ref<engine::text::Label> textTitle, textMemoryCount, textEndingCount;
  SlotGrid<MemoryColCtrl> listMemory;
  SlotGrid<EndingColCtrl> listEnding;
  SlotGrid<SpecialEpisodeElement> listSpecial;

  void OnStartView() override;
  void InitMemmoryGroup();
  void InitSpecialEpisodes();
};

}  // namespace Vorlane
