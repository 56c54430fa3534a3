/*
 * Lists the story's chapters in rows that are reused each time the view opens. OnStartView walks
 * the project's episodes, makes rows as needed and lets InitElement fill and show each one;
 * OnHideView switches them all off. A click on a reached chapter leads to the flow reset popup.
 */
#include "game/lobby/frame/ViewEpisodeList.h"

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void EpisodeListElement::InitElement(std::shared_ptr<EpisodeData> episode) {
  if (!episode) {
    engine::log::Error("Null episode Data in InitElement");
    return;
  }
  currentEpisode = std::move(episode);
  node().SetActive(true);
  SystemManager::SetText(textEpisodeTitle.Get(), currentEpisode->combinedEpisodeTitle);
  isFree = false;
  // Rows are reused, so the marks of the last episode are cleared first.
  for (auto* mark : {free.Get(), payGroup.Get(), lockIcon.Get()})
    if (mark) mark->SetActive(false);
  auto state = currentEpisode->episodeState;
  // The number is tested before the state, so episode 1 is marked free even when its state is
  // Future.
  if (currentEpisode->episodeNumber == 1) {
    if (free) free->SetActive(true);
    isFree = true;
  } else if (state == EpisodeState::Prev || state == EpisodeState::Current) {
    if (payGroup) payGroup->SetActive(true);
  } else if (state == EpisodeState::Future) {
    if (lockIcon) lockIcon->SetActive(true);
  }
}

void EpisodeListElement::OnClickElement() {
  if (!currentEpisode) return;
  auto state = currentEpisode->episodeState;
  // A Future episode has not been reached, so its row ignores the click.
  if (state == EpisodeState::Prev || state == EpisodeState::Current) SystemManager::ShowFlowResetPopup(currentEpisode);
}

void ViewEpisodeList::OnStartView() {
  CommonView::OnStartView();
  if (!StoryManager::main) return;
  SystemManager::SetText(textCurrentEpisodeTitle.Get(), StoryManager::main->GetCurrentEpisodeLobbyTitle());
  size_t row = 0;
  for (auto& episode : StoryManager::main->ListCurrentProjectEpisodes) {
    // Skipped episodes do not advance row, so the chapters fill the rows without gaps.
    if (episode->episodeType != EpisodeType::Chapter) continue;
    // Rows are made as the story needs them, so that every chapter can be reached.
    while (row >= listEpisodeElement.size() && makeElement) {
      auto made = makeElement();
      // Without this stop, a maker that returns nothing would keep the loop running forever.
      if (!made) break;
      listEpisodeElement.push_back(made);
    }
    if (row >= listEpisodeElement.size()) break;
    if (listEpisodeElement[row]) listEpisodeElement[row]->InitElement(episode);
    ++row;
  }
  if (rect) rect->SetNormalizedPosition({0, 1});
}

void ViewEpisodeList::OnHideView() {
  CommonView::OnHideView();
  for (auto& element : listEpisodeElement)
    if (element) element->node().SetActive(false);
}

}  // namespace Vorlane
