#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Vorlane {

class AbilityData;
class EpisodeData;
class ItemData;

// A rule that opens a side episode: an ability reaching a share of its maximum ("ability"), all items
// collected ("allItem"), or the "ability" rules before it opened ("allAbilityClear"). Its targets are
// fixed when it is built.
class SideUnlockData {
 public:
  explicit SideUnlockData(const engine::Json& row);
  bool IsValidData() const { return id > 0; }
  const std::shared_ptr<AbilityData>& TargetAbility() const { return targetAbility; }
  // Opens the side episode when the rule is met and not yet open: tells the game server (not waited),
  // marks the episode open at once, and returns the message that says so; empty when nothing opened.
  // The caller shows it (StoryManager::CheckSideEpisodeUnlock, which tells all that one check opened
  // in one popup).
  std::string UnlockSideEpisode();

  int id = 0;
  std::string unlock_type;
  int target_id = 0;
  int target_percent = 0;
  int episode_id = 0;
  bool is_unlock = false;  // already opened
  float currentValue = 0;  // progress in percent, set by the check

 private:
  bool CheckUnlockState();
  std::string GetUnlockMessage() const;

  std::shared_ptr<EpisodeData> sideEpisode;
  std::shared_ptr<AbilityData> targetAbility;
  std::vector<std::shared_ptr<ItemData>> targetItems;
  std::vector<std::shared_ptr<SideUnlockData>> targetUnlocks;
};

}  // namespace Vorlane
