/*
 * Shows the memories and endings of the character in the lobby, with the slots of everyone else's
 * entries left hidden. InitMemoryCols has to run before InitEndings, because it sets the speaker
 * that both filter by.
 */
#include "game/lobby/gallery/ViewMemory.h"

#include <algorithm>

#include "game/lobby/StoryLobbyManager.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

void ViewMemory::OnStartView() {
  CommonView::OnStartView();
  InitMemoryCols();
  InitEndings();
}

void ViewMemory::OnHideView() {
  CommonView::OnHideView();
  listMemory.HideAll();
  listEnding.HideAll();
}

void ViewMemory::InitMemoryCols() {
  speaker = StoryLobbyManager::main ? StoryLobbyManager::main->currentSpeaker : "";
  listCollection = StoryManager::main ? StoryManager::main->listVisualCollection : RecordList<VisualCollectionData>{};
  listMemory.Reserve(listCollection.size());
  // Hiding comes after growing, so new slots are hidden too and the fill activates just the
  // matching ones. If entries 1 and 3 of five belong to the speaker, slots 1 and 3 show.
  listMemory.HideAll();
  for (size_t i = 0; i < std::min(listCollection.size(), listMemory.size()); ++i)
    if (auto* slot = listMemory[i]) slot->InitMemoryData(listCollection[i], speaker);
}

void ViewMemory::InitEndings() {
  listEndingEpisode = StoryManager::main ? StoryManager::main->GetRegularEnding() : RecordList<EpisodeData>{};
  listEnding.Reserve(listEndingEpisode.size());
  listEnding.HideAll();
  for (size_t i = 0; i < std::min(listEndingEpisode.size(), listEnding.size()); ++i)
    if (auto* slot = listEnding[i]) slot->InitEnding(listEndingEpisode[i], speaker);
}

}  // namespace Vorlane
