/*
 * Decides when a side episode opens and carries out the opening. The constructor reads a rule and
 * resolves its targets from StoryManager; CheckUnlockState measures progress on them, and
 * UnlockSideEpisode reports a newly met rule to the server, marks rule and episode open and
 * returns the message to show. Targets are resolved only once, so the store must already hold its
 * episodes, abilities and items when a rule is built.
 */
#include "game/story/records/SideUnlockData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/RecordFields.h"

namespace Vorlane {
namespace {
constexpr std::string_view kAbilityType = "ability";
constexpr std::string_view kAllItemType = "allItem";
constexpr std::string_view kAllAbilityClearType = "allAbilityClear";
constexpr std::string_view kAbilityUnlockText = "4000";     // name, ability, percent
constexpr std::string_view kAllAbilityUnlockText = "4001";  // percent
constexpr std::string_view kAllItemUnlockText = "4002";
}  // namespace

SideUnlockData::SideUnlockData(const engine::Json& row) {
  if (row.is_null()) return;
  id = fields::Int(row, "id");
  unlock_type = fields::Text(row, "unlock_type");
  target_id = fields::Int(row, "target_id");
  target_percent = fields::Int(row, "target_percent");
  episode_id = fields::Int(row, "episode_id");
  is_unlock = fields::Bool(row, "is_unlock");

  auto* store = StoryManager::main.Get();
  // Without a store the targets stay empty, and CheckUnlockState then returns false for each type.
  if (!store) return;
  sideEpisode = store->FindEpisode(episode_id);
  if (unlock_type == kAbilityType) {
    targetAbility = store->GetAbilityDataByID(target_id);
  } else if (unlock_type == kAllItemType) {
    // Only keys and gifts count toward this rule; items of other types affect neither the opened
    // number nor the total.
    for (auto& item : store->allItemDataList)
      if (item->item_type == "key" || item->item_type == "gift") targetItems.push_back(item);
  } else if (unlock_type == kAllAbilityClearType) {
    targetUnlocks = store->GetAbilitySideuUnlocks();
  }
}

// Only the two share rules write progress to currentValue; for an ability rule it stays 0 even
// when the rule is met.
bool SideUnlockData::CheckUnlockState() {
  currentValue = 0;
  // An empty target list has no share (0 / 0), so it is never met.
  auto share = [this](size_t opened, size_t total) {
    if (total == 0) return false;
    // With 3 of 4 opened this gives 75, which meets a target_percent of 75 but not one of 80.
    currentValue = static_cast<float>(opened) / static_cast<float>(total) * 100.0f;
    return currentValue >= static_cast<float>(target_percent);
  };
  // abilityPercent is a fraction while target_percent is a whole percentage: 0.5 becomes 50 before
  // the comparison.
  if (unlock_type == kAbilityType) return targetAbility && targetAbility->abilityPercent * 100.0f >= target_percent;
  if (unlock_type == kAllAbilityClearType) {
    size_t opened = 0;
    // Counts rules already marked open, so ability rules should be processed before this one if
    // their new state is to count in the same pass.
    for (auto& rule : targetUnlocks) opened += rule->is_unlock ? 1 : 0;
    return share(opened, targetUnlocks.size());
  }
  if (unlock_type == kAllItemType) {
    size_t opened = 0;
    for (auto& item : targetItems) opened += item->is_unlock ? 1 : 0;
    return share(opened, targetItems.size());
  }
  return false;
}

// An empty result means that nothing opened now: the rule was open already or is not met. The
// is_unlock test keeps a rule from being sent and announced twice.
std::string SideUnlockData::UnlockSideEpisode() {
  engine::log::Info("UnlockSideEpisode [{}] {}", id, unlock_type);
  if (is_unlock || !CheckUnlockState()) return {};
  engine::log::Info("side episode {} opens by rule {}", episode_id, id);
  engine::Json body = engine::Json::object();
  body["unlock_id"] = id;
  body[std::string(CommonConst::FUNC)] = "unlockSideEpisode";
  NetworkLoader::SendPost(nullptr, std::move(body), false, false);
  // Set without looking at any result of the request, so the next call returns early.
  is_unlock = true;
  // The episode opens with its rule, as the message says: the screens that offer it read the
  // episode, whose "is_open" would otherwise wait for the next project detail.
  if (sideEpisode) sideEpisode->isUnlock = true;
  return GetUnlockMessage();
}

std::string SideUnlockData::GetUnlockMessage() const {
  if (unlock_type == kAbilityType) {
    // A missing store or ability gives empty texts for the name and the ability, and the message
    // is still built.
    std::string name = StoryManager::main && targetAbility ? StoryManager::main->GetNametagName(targetAbility->speaker)
                                                           : std::string();
    return FormatText(SystemManager::GetLocalizedText(kAbilityUnlockText), name,
                      targetAbility ? targetAbility->abilityName : std::string(), fmt::format("{}", target_percent));
  }
  if (unlock_type == kAllAbilityClearType)
    return FormatText(SystemManager::GetLocalizedText(kAllAbilityUnlockText), fmt::format("{}", target_percent));
  if (unlock_type == kAllItemType) return SystemManager::GetLocalizedText(kAllItemUnlockText);
  // An unknown type has no message; CheckUnlockState also refuses it, so such a rule does not open
  // here.
  return "";
}

}  // namespace Vorlane
