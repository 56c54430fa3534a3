/*
 * Refills the episode popup from the story store, reusing the rows it already has.
 */
#include "game/dev/PopupDevEpisodeList.h"

#include "engine/scene/Node.h"
#include "game/dev/DevEpisodeRow.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void PopupDevEpisodeList::InitEpisodeFlowList() {
  for (auto& row : listRow)
    if (row) row->node().SetActive(false);
  if (StoryManager::main) {
    const auto& episodes = StoryManager::main->ListCurrentProjectEpisodes;
    for (size_t i = 0; i < episodes.size(); ++i) {
      // With 3 rows and 5 episodes makeRow runs twice; when it is unset or returns null, the
      // episodes past the last row are left out.
      while (i >= listRow.size() && makeRow) {
        auto made = makeRow();
        if (!made) break;
        listRow.push_back(made);
      }
      if (i >= listRow.size()) break;
      if (listRow[i]) listRow[i]->InitDevRow(episodes[i], engine::Ref<engine::Node>(node()));
    }
  }
  if (scroll) scroll->SetNormalizedPosition({0, 1});
}

}  // namespace Vorlane
