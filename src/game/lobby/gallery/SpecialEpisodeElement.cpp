/*
 * Drives three small widgets: a side-episode card, an ending announcement and a mission hint line.
 * The card keeps the episode it was filled with and starts it only while it is unlocked, the
 * announcement passes its tap to the callback it was given, and the hint line just displays its
 * values.
 */
#include "game/lobby/gallery/SpecialEpisodeElement.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Signals.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/stage/GameManager.h"
#include "game/story/DLCManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {

void SpecialEpisodeElement::InitSpecialEpisode(std::shared_ptr<EpisodeData> episode) {
  if (!episode) return;
  specialEpisode = std::move(episode);
  if (episodeBanner) episodeBanner->SetDownloadURL(specialEpisode->bannerURL, specialEpisode->bannerKey, false);
  if (groupPrice) groupPrice->SetActive(false);
  node().SetActive(true);
  // One label carries both texts: the title at the label's own size and, after the line break, the
  // summary at size 20 through a rich text tag.
  SystemManager::SetText(textTitle.Get(), fmt::format("{}\n<size=20>{}</size>", specialEpisode->episodeTitle,
                                                      specialEpisode->episodeSummary));
  bool open = specialEpisode->isUnlock;
  if (lockCover) lockCover->SetActive(!open);
  if (buttonImage) buttonImage->SetSprite(open ? spriteAfterPurchase : spriteLockButton);
}

void SpecialEpisodeElement::OnClickStartSpecialEpisode() {
  // The lock is read from the shared record at the tap, not remembered from the fill, so a change
  // to that record counts at once.
  if (!specialEpisode || !specialEpisode->isUnlock) return;
  engine::log::Info("## OnClickStartSpecialEpisode");
  StartSpecialEpisode();
}

void SpecialEpisodeElement::StartSpecialEpisode() {
  // Played unrecorded and outside any pack, so the main story's saved position stays as it is.
  if (UserManager::main) UserManager::main->useRecord = false;
  if (DLCManager::main) DLCManager::main->isDLC_Play = false;
  if (SystemManager::main) SystemManager::main->givenEpisodeData = specialEpisode;
  SystemManager::ShowNetworkLoading(false);
  engine::ui::Signals::Send("Common", "GameBegin", "");
  if (StoryLobbyManager::main) StoryLobbyManager::main->CleanLobbyLive2D();
  GameManager::SetNewGame();
}

void EndingNotification::SetEndingNotification(std::shared_ptr<EpisodeData> target, engine::Callback click) {
  if (!target) return;
  engine::log::Info("SetEndingNotification : {}", target->episodeTitle);
  node().SetActive(true);
  // The title is logged through target before this move, which leaves target null; from here on
  // the member is used.
  targetEpisode = std::move(target);
  if (episodeBanner) episodeBanner->SetDownloadURL(targetEpisode->bannerURL, targetEpisode->bannerKey, false);
  SystemManager::SetText(textTitle.Get(), targetEpisode->episodeTitle);
  // Replaces any earlier action, even with an empty one, in which case a tap only writes its log
  // line.
  OnClick = std::move(click);
}

void EndingNotification::OnClickEnding() {
  engine::log::Info("OnClickEnding");
  if (OnClick) OnClick();
}

void MissionHintElement::InitMissionHint(bool isComplete, const std::string& title, const std::string& count) {
  // Set both ways, so a line that is filled again does not keep the mark of its earlier mission.
  if (radioButton) radioButton->SetActive(isComplete);
  SystemManager::SetText(episodeTitle.Get(), title);
  SystemManager::SetText(totalCount.Get(), count);
}

}  // namespace Vorlane
