/*
 * Rebuilds the whole collection screen each time the view starts: memories and endings with their
 * counts, then the side-episode cards. Each grid is hidden, grown to fit the data and filled by
 * index, so slots beyond the data stay hidden.
 */
#include "game/lobby/gallery/ViewGallery.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

void ViewGallery::OnStartView() {
  CommonView::OnStartView();
  InitMemmoryGroup();
  InitSpecialEpisodes();
}

void ViewGallery::InitMemmoryGroup() {
  if (textMemoryCount) textMemoryCount->SetText("");
  if (textEndingCount) textEndingCount->SetText("");
  listMemory.HideAll();
  listEnding.HideAll();
  // Without a story manager both lists are empty, which leaves the slots hidden and both counts at
  // 0 / 0.
  listCollection = StoryManager::main ? StoryManager::main->listVisualCollection : RecordList<VisualCollectionData>{};
  listEndingEpisode = StoryManager::main ? StoryManager::main->GetRegularEnding() : RecordList<EpisodeData>{};

  // The gallery shows everyone's: each slot is handed its own entry's character.
  listMemory.Reserve(listCollection.size());
  // Reserve can stop short when the maker is missing or returns null, so only the smaller size is
  // walked. With 12 entries and 10 slots this is 10, which is also the total shown in the memory
  // label.
  size_t memories = std::min(listCollection.size(), listMemory.size());
  int collected = 0;
  for (size_t i = 0; i < memories; ++i) {
    auto& entry = listCollection[i];
    if (auto* slot = listMemory[i]) slot->InitMemoryData(entry, entry->speaker);
    if (entry->has_collection) ++collected;
  }
  listEnding.Reserve(listEndingEpisode.size());
  int opened = 0;
  for (size_t i = 0; i < listEndingEpisode.size(); ++i) {
    auto& ending = listEndingEpisode[i];
    if (i < listEnding.size())
      if (auto* slot = listEnding[i]) slot->InitEnding(ending, ending->connectedSpeaker);
    // Counted outside the slot check, so an ending that got no slot is still part of the count.
    if (ending->endingOpen) ++opened;
  }

  std::string name = UserManager::main ? UserManager::main->gameName : "";
  // A missing user manager and an empty name both end up here, so the title is never formatted
  // with an unset name.
  if (name.empty()) name = SystemManager::GetLocalizedText("4004");
  SystemManager::SetText(textTitle.Get(), FormatText(SystemManager::GetLocalizedText("6713"), name));
  // Counts are digits, read left to right in every language: they keep the label's own direction.
  if (textMemoryCount) textMemoryCount->SetText(fmt::format("{} / {}", collected, memories));
  if (textEndingCount) textEndingCount->SetText(fmt::format("{} / {}", opened, listEndingEpisode.size()));
}

void ViewGallery::InitSpecialEpisodes() {
  listSpecial.HideAll();
  if (!StoryManager::main) return;
  const auto& sides = StoryManager::main->SideEpisodes();
  listSpecial.Reserve(sides.size());
  for (size_t i = 0; i < std::min(sides.size(), listSpecial.size()); ++i)
    if (auto* element = listSpecial[i]) element->InitSpecialEpisode(sides[i]);
}

}  // namespace Vorlane
