/*
 * Builds the records that belong to the project's speakers from the nodes of the project detail.
 * SetProjectProfile drives the work: when asked to refresh it rebuilds abilities, lines, items and
 * costumes, then makes the profiles, and ends with SetLobbySpeakerDress, which joins profiles and
 * costumes. Records are held by shared pointers and often sit in a per-speaker dictionary and a
 * flat list at once. SetStoryAbilityDictionary also serves the progress replies, where it writes
 * new values into the records already held.
 */
#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryRows.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/DressData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/ProfileLineData.h"

namespace Vorlane {

// Each set is built before the sets that look it up: abilities, lines, items, costumes, then the
// profiles and the lobby costumes.
void StoryManager::SetProjectProfile(const engine::Json* profile, bool needRefresh) {
  // With false, the sets already held are kept, and just the profiles and lobby costumes are made
  // again.
  if (needRefresh) {
    SetProjectAbility();
    SetProfileLine();
    SetProjectItems();
    SetProjectDress();
  }
  listProfile.clear();
  DictSpeakerProfile.Clear();
  // Profiles are empty from here on, and lobby costumes are not touched. A node of another type is
  // reported as a wrong node; a missing, null or empty one is only logged.
  if (!profile || !profile->is_array() || profile->empty()) {
    if (profile && !profile->is_null() && !profile->is_array())
      NetworkLoader::ReportRequestError("\"profile\" is not a list", "wrong node [profile]");
    engine::log::Error("No Profile DATA");
    return;
  }
  ForEachRow(*profile, CommonConst::NODE_PROFILE, [this](const engine::Json& row) {
    auto data = std::make_shared<ProfileData>(row);
    listProfile.push_back(data);
    DictSpeakerProfile.Set(data->speaker, data);  // a later row of a speaker replaces the earlier one
  });
  SetLobbySpeakerDress();
}

void StoryManager::SetProjectAbility() {
  if (auto* ability = Node(CommonConst::NODE_USER_ABILITY))
    SetStoryAbilityDictionary(*ability, false);
  else
    engine::log::Error("### No Ability Data");
}

// Works in two ways. With update false it drops all abilities and builds new records; with true it
// changes the values of existing ones and adds none. The raw JSON is replaced in both cases.
void StoryManager::SetStoryAbilityDictionary(const engine::Json& ability, bool update) {
  currentStoryAbilityJson = ability;
  if (!update) {
    DictStoryAbility.Clear();
    allAbilityData.clear();
    ForEachGroup(ability, CommonConst::NODE_USER_ABILITY, [this](const std::string& speaker, const engine::Json& rows) {
      auto list = std::make_shared<RecordList<AbilityData>>();
      ForEachRow(rows, CommonConst::NODE_USER_ABILITY, [&](const engine::Json& row) {
        auto data = std::make_shared<AbilityData>(row);
        list->push_back(data);
        // The speaker's list and the flat list share one object, so a later UpdateAbility is seen
        // through both.
        allAbilityData.push_back(data);
      });
      DictStoryAbility.Set(speaker, list);
    });
    return;
  }
  // Refresh: the records stay the same objects, so items, profiles and rules holding them see the values.
  ForEachGroup(ability, CommonConst::NODE_USER_ABILITY, [this](const std::string& speaker, const engine::Json& rows) {
    ForEachRow(rows, CommonConst::NODE_USER_ABILITY, [&](const engine::Json& row) {
      AbilityData fresh(row);
      // The row is read into a temporary record and matched by speaker and ability id. A row
      // without a valid match is passed over.
      auto held = GetAbilityDataByID(speaker, fresh.abilityID);
      if (held && held->isValidData()) held->UpdateAbility(fresh);
    });
  });
}

void StoryManager::SetProfileLine() {
  const engine::Json* lines = Node(CommonConst::NODE_PROFILE_LINE);
  // Returning before the clear keeps the lines already held.
  if (!lines) {
    engine::log::Error("#### NO profileLineJSON in SetProfileLine #####");
    return;
  }
  profileLineJSON = *lines;
  DictProfileLine.Clear();
  ForEachGroup(*lines, CommonConst::NODE_PROFILE_LINE, [this](const std::string& speaker, const engine::Json& rows) {
    auto list = std::make_shared<RecordList<ProfileLineData>>();
    ForEachRow(rows, CommonConst::NODE_PROFILE_LINE,
               [&](const engine::Json& row) { list->push_back(std::make_shared<ProfileLineData>(row)); });
    DictProfileLine.Set(speaker, list);
    engine::log::Info("{} has {} lines", speaker, list->size());
  });
}

void StoryManager::SetProjectItems() {
  const engine::Json* items = Node("items");
  itemListJSON = items ? *items : engine::Json();
  if (!items) {
    // No value means that the detail had no "items"; an empty dictionary means that the node was
    // there but named no speaker.
    DictSpeakerItems.reset();
    return;
  }
  DictSpeakerItems.emplace();
  allItemDataList.clear();
  inventoryItemList.clear();
  ForEachRow(*items, "items", [this](const engine::Json& row) {
    std::string speaker = SystemManager::GetJsonNodeString(row, "speaker");
    // The list is created before the item is added, under the same non-empty test as the last line
    // of this handler, so Find there cannot give null. Rows for speakers "A", "A" and "" give one
    // list of two items, while allItemDataList gets all three.
    if (!speaker.empty() && !DictSpeakerItems->Contains(speaker))
      DictSpeakerItems->Set(speaker, std::make_shared<RecordList<ItemData>>());
    auto item = std::make_shared<ItemData>(row);
    // The inventory takes keys and gifts; other types are found through the other lists.
    if (item->item_type == "key" || item->item_type == "gift") inventoryItemList.push_back(item);
    allItemDataList.push_back(item);
    if (!speaker.empty()) (*DictSpeakerItems->Find(speaker))->push_back(item);
  });
  for (auto& [speaker, list] : *DictSpeakerItems) engine::log::Info("#ITEM# : {} has {} items", speaker, list->size());
  engine::log::Info("### SetProjectItems Done");
}

void StoryManager::SetProjectDress() {
  const engine::Json* dress = Node(CommonConst::NODE_DRESS);
  if (!dress) {
    engine::log::Error("the project detail has no {}", CommonConst::NODE_DRESS);
    return;
  }
  dressJSON = *dress;
  // Emplace drops any earlier contents and starts empty, so building the costumes again adds no
  // duplicates.
  listProjectDress.emplace();
  DictProjectSpeakerDress.emplace();
  ForEachRow(*dress, CommonConst::NODE_DRESS, [this](const engine::Json& row) {
    auto data = std::make_shared<DressData>(row);
    listProjectDress->push_back(data);
    auto* list = DictProjectSpeakerDress->Find(data->speaker);
    // Set returns the stored entry, so list points into the dictionary and the push below reaches
    // the speaker's own list.
    if (!list) list = &DictProjectSpeakerDress->Set(data->speaker, std::make_shared<RecordList<DressData>>());
    (*list)->push_back(data);
  });
}

// Works in two passes: every speaker with a profile first gets the default costume, then the
// user's choices are laid over it. A speaker without a valid default has no entry, and a choice
// for that speaker is ignored in the second pass.
void StoryManager::SetLobbySpeakerDress() {
  DictLobbyCostume.emplace();
  for (auto& [speaker, profile] : DictSpeakerProfile) {
    if (DictLobbyCostume->Contains(speaker)) continue;
    auto dress = GetSpeakerDefaultDress(speaker);
    if (dress && dress->isValidData())
      DictLobbyCostume->Set(speaker, std::make_shared<LobbyCostumeData>(dress));
    else
      engine::log::Error("{} has no default costume", speaker);
  }
  const engine::Json* chosen = Node(CommonConst::NODE_USER_DRESS);
  if (!chosen) {
    engine::log::Error("the project detail has no {}", CommonConst::NODE_USER_DRESS);
    return;
  }
  ForEachRow(*chosen, CommonConst::NODE_USER_DRESS, [this](const engine::Json& row) {
    std::string speaker = SystemManager::GetJsonNodeString(row, "speaker");
    int dressID = SystemManager::GetJsonNodeInt(row, "dress_id");
    bool isMain = SystemManager::GetJsonNodeBool(row, "is_main");
    auto* costume = DictLobbyCostume->Find(speaker);
    if (!costume) return;
    std::shared_ptr<DressData> dress;
    // The list has no value when no costume node has been read. The search stops at the first
    // costume with the chosen id.
    if (listProjectDress)
      for (auto& candidate : *listProjectDress)
        if (candidate->dress_id == dressID) {
          dress = candidate;
          break;
        }
    // An unknown costume leaves both the default dress and the isMain mark of this speaker
    // unchanged.
    if (!dress || !dress->isValidData()) {
      engine::log::Error("{} chose costume {} that the project does not have", speaker, dressID);
      return;
    }
    (*costume)->SetNewDress(dress);
    (*costume)->isMain = isMain;
  });
}

// Null has two meanings here: the speaker has no costumes at all, or none is marked as default.
// With several marked, the first in list order is taken.
std::shared_ptr<DressData> StoryManager::GetSpeakerDefaultDress(const std::string& speaker) const {
  auto list = GetSpeakerAllDress(speaker);
  if (!list) return nullptr;
  for (auto& dress : *list)
    if (dress->isDefault) return dress;
  return nullptr;
}

}  // namespace Vorlane
