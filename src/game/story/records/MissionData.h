/*
 * Holds two plain records for story missions and chapter challenges, each built from one JSON row
 * and read through public fields. The default values describe a record before its row is read: a
 * locked mission of type drop, and a challenge with neither reward received. Both keep a JSON
 * member beside the typed fields, private in the mission and public in the challenge.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Vorlane {

// The numbers are written out, so inserting or reordering names does not shift the existing
// values.
enum class MissionType { drop = 0, scene = 1, illust = 2, episode = 3 };
enum class MissionState { locked = 0, unlocked = 1, finish = 2 };

// One mission with its hints.
class MissionData {
 public:
  struct EventDetailHintData {
    std::string episodeId;
    int played = 0;
    int total = 0;
  };

  explicit MissionData(const engine::Json& row);
  void SetMissionData(const engine::Json& row);
  bool CheckExistsCondition(const std::string& id) const;
  bool CheckUserHist() const { return true; }

  int missionID = 0;
  std::string missionName;
  std::string originName;
  std::string missionHint;
  MissionType missionType = MissionType::drop;
  bool isHidden = false;
  std::string rewardCurrency;
  std::string currency_icon_url, currency_icon_key;
  int rewardQuantity = 0;
  int rewardExp = 0;
  std::string imageURL, imageKey;
  MissionState missionState = MissionState::locked;
  std::string idCondition;
  std::vector<std::string> arrCondition;
  bool detailHint = false;
  std::vector<std::string> episodeDetailHint;
  std::vector<EventDetailHintData> eventDetailHint;

 private:
  engine::Json missionJSON;
};

// A chapter challenge's rewards, free and premium.
class ChallengeData {
 public:
  // The chapter number arrives as text beside the row, while chapterNumber holds it as an integer.
  ChallengeData(const engine::Json& row, const std::string& chapterNumberText);

  engine::Json jsonData;
  int premiumID = 0;
  int chapterNumber = 0;
  int detailNo = 9;
  std::string freeCurrency;
  int freeQuantity = 0;
  std::string freeRewardDate;
  bool isFreeReceived = false;
  std::string premiumCurrency;
  int premiumQuantity = 0;
  std::string premiumRewardDate;
  bool isPremiumReceived = false;
};

}  // namespace Vorlane
