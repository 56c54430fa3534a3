/*
 * Turns an episode row into a record with ready-made titles, an unlock flag and a play state. The
 * constructor and SetEpisodeData share InitData, which reads the raw fields first because the
 * titles are built from them, and sets the play state last because it needs the id and the type.
 * That state is a snapshot of the progress in StoryManager and has to be recomputed when the
 * progress changes.
 */
#include "game/story/records/EpisodeData.h"

#include <fmt/format.h>

#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/story/StoryManager.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {
namespace {
constexpr std::string_view kChapterTitleText = "6090";  // "{0}" is the chapter number
}

EpisodeData::EpisodeData(const engine::Json& row) {
  if (!row.is_null()) InitData(row);
}

void EpisodeData::InitData(const engine::Json& row) {
  if (row.is_null()) return;
  episodeID = fields::Int(row, "episode_id");
  episodeNO = fields::Text(row, "chapter_number");
  episodeNumber = fields::Int(row, "chapter_number");
  dlcID = fields::Int(row, "dlc_id");
  episodeTypeString = fields::Text(row, "episode_type");
  episodeTitle = fields::Text(row, CommonConst::COL_TITLE);
  episodeSummary = fields::Text(row, "summary");
  endingType = fields::Text(row, "ending_type");
  dependEpisode = fields::Int(row, "depend_episode");
  endingOpen = fields::Bool(row, "ending_open");
  connectedSpeaker = fields::Text(row, "speaker");
  bannerURL = fields::Text(row, "banner_url");
  bannerKey = fields::Text(row, "banner_key");
  isClear = fields::Bool(row, "is_clear");

  // A record can be filled again from another row, and no branch below sets all four texts, so old
  // ones are cleared first.
  combinedEpisodeTitle = storyLobbyTitle = titleWithNewLine = flowPrefix = "";
  isUnlock = true;
  if (episodeTypeString == CommonConst::COL_CHAPTER) {
    episodeType = EpisodeType::Chapter;
    combinedEpisodeTitle = FormatText(SystemManager::GetLocalizedText(kChapterTitleText), episodeNO) + episodeTitle;
    if (dlcID > 0) {
      storyLobbyTitle = fmt::format("[DLC] EP {}. {}", episodeNO, episodeTitle);
      // The number is padded to two digits: chapter 3 of a pack gives "[DLC] EP.03".
      flowPrefix = fmt::format("[DLC] EP.{:02}", episodeNumber);
    } else {
      storyLobbyTitle = fmt::format("EP {}. {}", episodeNO, episodeTitle);
      titleWithNewLine = fmt::format("EP {}. {}", episodeNO, episodeTitle);
      flowPrefix = fmt::format("EP.{:02}", episodeNumber);
    }
  } else if (episodeTypeString == CommonConst::COL_ENDING) {
    episodeType = EpisodeType::Ending;
    combinedEpisodeTitle = storyLobbyTitle = "Ending. " + episodeTitle;
    flowPrefix = "Ending";
    // Endings and sides each take the flag from a column of their own; chapters keep the true set
    // above.
    isUnlock = endingOpen;
  } else if (episodeTypeString == CommonConst::COL_SIDE) {
    episodeType = EpisodeType::Side;
    combinedEpisodeTitle = storyLobbyTitle = "Special. " + episodeTitle;
    isUnlock = fields::Bool(row, CommonConst::IS_OPEN);
  } else {
    // An unknown type is handled as a chapter, but its composed titles stay empty.
    episodeType = EpisodeType::Chapter;
  }
  unlockStyle = fields::Text(row, "unlock_style");
  unlockBy = fields::Int(row, "unlock_by");
  SetEpisodePlayState();
}

void EpisodeData::SetEpisodePlayState() {
  int currentEpisode = StoryManager::main ? StoryManager::main->GetRegularProjectCurrentEpiosdeID() : 0;
  // A side episode counts as Current wherever the main story stands, so its progress is not looked
  // up.
  if (episodeType == EpisodeType::Side || episodeID == currentEpisode) {
    episodeState = EpisodeState::Current;
    return;
  }
  bool passed = StoryManager::main && StoryManager::main->CheckEpisodeProgress(episodeID);
  episodeState = passed ? EpisodeState::Prev : EpisodeState::Future;
}

}  // namespace Vorlane
