#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

enum class EpisodeType { Chapter = 0, Ending = 1, Side = 2 };
// Play state relative to the main story's position; records set only Prev, Current and Future.
enum class EpisodeState { None = 0, Prev = 1, Current = 2, Future = 3, Block = 4 };
// A story line is End when its play position is final and an ending.
enum class StoryState { active = 0, End = 1 };

// One episode of the project, from a row of "episodes" or "sides" (or of an extra pack).
class EpisodeData {
 public:
  explicit EpisodeData(const engine::Json& row = engine::Json());

  bool isValidData() const { return episodeID > 0; }
  // Reads a row again.
  void SetEpisodeData(const engine::Json& row) { InitData(row); }
  // Recomputes episodeState against the main story's position and the user's episode progress.
  void SetEpisodePlayState();
  bool CheckExistsUnlockCondition(int) const { return false; }
  bool CheckUserHist() const { return false; }
  // Makes the record invalid; every other field stays.
  void ResetData() { episodeID = -1; }

  int episodeID = -1;
  std::string episodeNO;  // the chapter number as text, shown in titles
  int episodeNumber = 0;  // the chapter number, compared and formatted
  int dlcID = -1;         // 0 or less for the main story
  std::string episodeTypeString;
  EpisodeType episodeType = EpisodeType::Chapter;
  std::string episodeTitle;
  std::string episodeSummary;
  std::string combinedEpisodeTitle;
  std::string storyLobbyTitle;
  std::string titleWithNewLine;
  std::string flowPrefix;
  std::string endingType;
  int dependEpisode = 0;
  bool endingOpen = false;
  std::string connectedSpeaker;
  std::string bannerURL;
  std::string bannerKey;
  EpisodeState episodeState = EpisodeState::Future;
  std::string unlockStyle = "none";
  int unlockBy = -1;
  bool isUnlock = true;
  bool isClear = false;

 private:
  void InitData(const engine::Json& row);
};

}  // namespace Vorlane
