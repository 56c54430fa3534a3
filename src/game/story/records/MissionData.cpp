/*
 * Reads mission and challenge rows. SetMissionData serves the constructor and later updates of the
 * same record, and it settles the mission type before the hint, because the type selects which
 * hint list is filled. ChallengeData gets its chapter number separately as text and derives its
 * received flags from the reward dates.
 */
#include "game/story/records/MissionData.h"

#include <algorithm>

#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {

MissionData::MissionData(const engine::Json& row) { SetMissionData(row); }

void MissionData::SetMissionData(const engine::Json& row) {
  missionJSON = row;
  if (row.is_null()) return;
  missionID = fields::Int(row, "mission_id");
  missionName = fields::Text(row, "mission_name");
  originName = fields::Text(row, "origin_name");
  missionHint = fields::Text(row, "mission_hint");
  std::string type = fields::Text(row, "mission_type");
  // A type outside these four matches no branch and leaves missionType as it was.
  if (type == "drop")
    missionType = MissionType::drop;
  else if (type == "event")
    missionType = MissionType::scene;
  else if (type == "illust")
    missionType = MissionType::illust;
  else if (type == "episode")
    missionType = MissionType::episode;
  isHidden = fields::Bool(row, "is_hidden");
  rewardCurrency = fields::Text(row, "reward_currency");
  currency_icon_url = fields::Text(row, "icon_image_url");
  currency_icon_key = fields::Text(row, "icon_image_key");
  rewardQuantity = fields::Int(row, "reward_quantity");
  rewardExp = fields::Int(row, "reward_exp");
  imageURL = fields::Text(row, "image_url");
  imageKey = fields::Text(row, "image_key");
  std::string state = fields::Text(row, "unlock_state");
  // The state is compared as text, so an empty one is kept apart from "0" and gives locked, like
  // any other value.
  missionState = state == "0" ? MissionState::unlocked : state == "1" ? MissionState::finish : MissionState::locked;
  idCondition = fields::Text(row, "id_condition");
  arrCondition = text::Split(idCondition, ",");
  detailHint = fields::Bool(row, "detail_hint");

  const engine::Json* hint = SystemManager::GetJsonNode(row, "hint");
  // Without hint elements the lists keep what they held before.
  if (!hint || !hint->is_array() || hint->empty()) return;
  if (missionType == MissionType::episode) {
    // Clearing first keeps a second reading from doubling the hints.
    episodeDetailHint.clear();
    for (auto& element : *hint) episodeDetailHint.push_back(SystemManager::ValueText(element));
  } else if (missionType == MissionType::scene) {
    // Hints of this type are objects with an episode and its played and total counts, while
    // episode hints are single values kept as text.
    eventDetailHint.clear();
    for (auto& element : *hint)
      eventDetailHint.push_back(
          {fields::Text(element, "episode_id"), fields::Int(element, "played"), fields::Int(element, "total")});
  }
}

bool MissionData::CheckExistsCondition(const std::string& id) const {
  // Whole entries are compared: with the condition "12,15" the id "12" is found and "1" is not.
  return std::ranges::find(arrCondition, id) != arrCondition.end();
}

ChallengeData::ChallengeData(const engine::Json& row, const std::string& chapterNumberText)
    : jsonData(row), chapterNumber(text::IntOrZero(chapterNumberText)) {
  premiumID = fields::Int(row, "premium_id");
  freeCurrency = fields::Text(row, "free_currency");
  freeQuantity = fields::Int(row, "free_quantity");
  freeRewardDate = fields::Text(row, "free_reward_date");
  // Any text in the date column counts as received; the date itself is not parsed.
  isFreeReceived = !freeRewardDate.empty();
  premiumCurrency = fields::Text(row, "premium_currency");
  premiumQuantity = fields::Int(row, "premium_quantity");
  premiumRewardDate = fields::Text(row, "premium_reward_date");
  isPremiumReceived = !premiumRewardDate.empty();
}

}  // namespace Vorlane
