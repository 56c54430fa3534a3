/*
 * Answers lookups on the records and progress nodes that StoryManager holds: episodes, abilities,
 * items, costumes, name tags, images, gallery entries, unlock rules and story packs. List lookups
 * run through First and All, which scan in list order and hand out shared records, so a change
 * made through a result is seen by every other holder. Lookups by speaker or name go to
 * dictionaries instead, and progress checks compare ids as text through HoldsId. A miss comes back
 * as null, an empty string, 0 or false, at times with a log line, so callers test the result. A
 * few methods also change state: they set the current episode, the lobby costume or play states,
 * add a resume route, or run the unlock rules.
 */
#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/DressData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/LiveResourceData.h"
#include "game/story/records/NametagData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/ProfileLineData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/story/records/StaticImageData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {
namespace {

// Returns the first record in list order that satisfies the predicate, so with duplicates the
// earlier one wins. The predicate takes a reference and each entry is dereferenced unchecked, so
// the lists must hold no null pointers.
template <class T, class P>
std::shared_ptr<T> First(const RecordList<T>& list, P&& matches) {
  for (auto& record : list)
    if (matches(*record)) return record;
  return nullptr;
}

// Keeps the source order and copies only the pointers: the new list can be changed freely, but the
// records in it are still the shared ones. No match gives an empty list.
template <class T, class P>
RecordList<T> All(const RecordList<T>& list, P&& matches) {
  RecordList<T> found;
  for (auto& record : list)
    if (matches(*record)) found.push_back(record);
  return found;
}

// The array is a function-local static because the node getters return by reference; a temporary
// would be gone by the time the caller read it.
const engine::Json& EmptyArray() {
  static const engine::Json empty = engine::Json::array();
  return empty;
}

// Ids in the progress nodes are compared as decimal text: 12 and "12" match 12, "012" does not.
bool HoldsId(const engine::Json* node, int id) {
  // Null and non-array nodes count as holding nothing, so callers can pass a node without checking
  // its type.
  if (!node || !node->is_array()) return false;
  std::string wanted = fmt::format("{}", id);
  for (auto& element : *node)
    if (SystemManager::ValueText(element) == wanted) return true;
  return false;
}

}  // namespace

// ---- episodes

std::shared_ptr<EpisodeData> StoryManager::FindEpisode(int episodeID) const {
  // The order of the searches matters: regular episodes come first, then side episodes, and the
  // project list is consulted last and only for endings. If a regular and a side episode shared id
  // 12, the regular one would be returned.
  auto sameId = [episodeID](const EpisodeData& e) { return e.episodeID == episodeID; };
  if (auto found = First(RegularEpisodeList, sameId)) return found;
  if (auto found = First(SideEpisodeList, sameId)) return found;
  return First(ListCurrentProjectEpisodes, [episodeID](const EpisodeData& e) {
    return e.episodeType == EpisodeType::Ending && e.episodeID == episodeID;
  });
}

// Unlike FindEpisode, this looks in RegularEpisodeList alone, so an id found only among side
// episodes or in the project list gives null.
std::shared_ptr<EpisodeData> StoryManager::FindRegularEpisode(int episodeID) const {
  return First(RegularEpisodeList, [episodeID](const EpisodeData& e) { return e.episodeID == episodeID; });
}

// Searches the whole project list of main with no test of the type, so an ending or side episode
// in that list can be returned too. FindRegularEpisode is the lookup limited to
// RegularEpisodeList.
std::shared_ptr<EpisodeData> StoryManager::GetRegularEpisodeByID(int episodeID) {
  if (!main) return nullptr;
  return First(main->ListCurrentProjectEpisodes,
               [episodeID](const EpisodeData& e) { return e.episodeID == episodeID; });
}

std::shared_ptr<EpisodeData> StoryManager::GetNextFollowingEpisodeData(int targetID) {
  return GetRegularEpisodeByID(targetID);
}

// Null means there is nothing to move on to: no main, no current episode, a current episode that
// is an ending or a side episode, or no record with the following number.
std::shared_ptr<EpisodeData> StoryManager::GetNextRegularEpisodeData(const std::shared_ptr<EpisodeData>& current) {
  if (!main || !current) return nullptr;
  if (current->episodeType == EpisodeType::Ending || current->episodeType == EpisodeType::Side) return nullptr;
  // The step goes by episodeNumber, not by position in the list or by id: after number 3 only
  // number 4 qualifies, and if the list jumps from 3 to 5 the result is null.
  int next = current->episodeNumber + 1;
  return First(main->RegularEpisodeList, [next](const EpisodeData& e) { return e.episodeNumber == next; });
}

// The opening episode is recognised by its episodeNO text being exactly "1", whereas
// GetNextRegularEpisodeData counts with the integer episodeNumber. Changing how episodeNO is
// written affects this lookup.
std::shared_ptr<EpisodeData> StoryManager::GetFirstRegularEpisodeData() {
  if (!main) return nullptr;
  return First(main->RegularEpisodeList, [](const EpisodeData& e) {
    return e.episodeType != EpisodeType::Ending && e.episodeType != EpisodeType::Side && e.episodeNO == "1";
  });
}

// Endings with a dlcID of 0 or less count as belonging to the main story; an ending with dlcID 3,
// for instance, is left out.
RecordList<EpisodeData> StoryManager::GetRegularEnding() const {
  return All(ListCurrentProjectEpisodes,
             [](const EpisodeData& e) { return e.episodeType == EpisodeType::Ending && e.dlcID <= 0; });
}

// 0 stands for no usable position, either because no record is set or because the record reports
// itself invalid.
int StoryManager::GetRegularProjectCurrentEpiosdeID() const {
  return regularProjectCurrent && regularProjectCurrent->isValidData() ? regularProjectCurrent->episode_id : 0;
}

std::string StoryManager::GetCurrentEpisodeLobbyTitle() const {
  return CurrentEpisodeData && CurrentEpisodeData->isValidData() ? CurrentEpisodeData->storyLobbyTitle : "";
}

std::string StoryManager::GetCurrentEpisodeFlowPrefix() const {
  return CurrentEpisodeData && CurrentEpisodeData->isValidData() ? CurrentEpisodeData->flowPrefix : "";
}

// Keeps CurrentEpisodeData and the fields copied from it in step, so switch episodes through here
// rather than by assigning the pointer alone.
void StoryManager::SetCurrentEpisodeJson(std::shared_ptr<EpisodeData> data) {
  CurrentEpisodeData = std::move(data);
  // With null, only the pointer is cleared; the id, title and side-episode flag keep the values of
  // the previous episode. The member is tested because data has been moved from.
  if (!CurrentEpisodeData) return;
  CurrentEpisodeID = CurrentEpisodeData->episodeID;
  CurrentEpisodeTitle = CurrentEpisodeData->episodeTitle;
  playSideEpisode = CurrentEpisodeData->episodeType == EpisodeType::Side;
}

// Only records in RegularEpisodeList are refreshed; episodes held solely in the side or project
// lists keep their state.
void StoryManager::RefreshRegularEpisodePlayState() {
  for (auto& episode : RegularEpisodeList) episode->SetEpisodePlayState();
}

// ---- progress and history

const engine::Json& StoryManager::GetNodeUserEpisodeHistory() const {
  auto* node = Node(CommonConst::NODE_EPISODE_HISTORY);
  return node ? *node : EmptyArray();
}

const engine::Json& StoryManager::GetNodeUserEpisodeProgress() const {
  auto* node = Node(CommonConst::NODE_EPISODE_PROGRESS);
  return node ? *node : EmptyArray();
}

const engine::Json& StoryManager::GetNodeStorySceneProgress() const {
  auto* node = Node(CommonConst::NODE_SCENE_PROGRESS);
  return node ? *node : EmptyArray();
}

const engine::Json* StoryManager::GetNodeProjectSceneHistory() const { return Node(CommonConst::NODE_SCENE_HISTORY); }
const engine::Json* StoryManager::GetRawStoryAbility() const { return Node(CommonConst::NODE_RAW_STORY_ABILITY); }

bool StoryManager::CheckEpisodeProgress(int episodeID) const {
  return HoldsId(&GetNodeUserEpisodeProgress(), episodeID);
}

// Reads the node directly rather than through GetNodeStorySceneProgress, so that an absent node
// returns false before anything is logged.
bool StoryManager::CheckSceneProgress(int scene_id) const {
  const engine::Json* progress = Node(CommonConst::NODE_SCENE_PROGRESS);
  if (!progress) return false;
  engine::log::Info("CheckSceneProgress : [{}]", scene_id);
  if (HoldsId(progress, scene_id)) return true;
  engine::log::Info("{} No progress scene", scene_id);
  return false;
}

bool StoryManager::CheckSceneHistory(int sceneID) const {
  const engine::Json* history = GetNodeProjectSceneHistory();
  if (!history) {
    engine::log::Info("GetNodeProjectSceneHistory is empty");
    return false;
  }
  return HoldsId(history, sceneID);
}

// A grant counts as already given only when all five fields agree. If add_value 5 was recorded for
// a scene, asking about 10 for the same scene, speaker and ability returns false.
bool StoryManager::CheckSceneAbilityHistory(int episode_id, int scene_id, const std::string& speaker,
                                            const std::string& abilityName, int value) const {
  const engine::Json* grants = GetRawStoryAbility();
  if (!grants || !grants->is_array()) return false;
  for (auto& grant : *grants) {
    if (SystemManager::GetJsonNodeInt(grant, "episode_id") == episode_id &&
        SystemManager::GetJsonNodeInt(grant, "scene_id") == scene_id &&
        SystemManager::GetJsonNodeString(grant, "speaker") == speaker &&
        SystemManager::GetJsonNodeString(grant, "ability_name") == abilityName &&
        SystemManager::GetJsonNodeInt(grant, "add_value") == value)
      return true;
  }
  return false;
}

// The node is keyed by the episode id as text, which is why CheckProjectSelectionProgressExists
// formats its integer first: 12 becomes "12".
const engine::Json* StoryManager::GetUserProjectSelectionProgress(const std::string& episodeID) const {
  return SystemManager::GetJsonNode(Node(CommonConst::NODE_SELECTION_PROGRESS), episodeID);
}

// More than a query, despite being const: on success it also hands the matching record to
// GameManager as a resume route. Calling it twice can therefore add two routes.
bool StoryManager::CheckProjectSelectionProgressExists(int episodeID, int targetSceneID) const {
  const engine::Json* records = GetUserProjectSelectionProgress(fmt::format("{}", episodeID));
  if (!records || !records->is_array() || !GameManager::main) return false;
  for (auto& record : *records) {
    if (SystemManager::GetJsonNodeInt(record, "target_scene_id") != targetSceneID) continue;
    // A record already passed is skipped rather than ending the search, so a later record with the
    // same target scene can still be used.
    if (GameManager::main->CheckResumeSelectionPassed(record)) continue;
    engine::log::Info("## Move to __targetSceneID : {}", targetSceneID);
    // Only the first usable record is added; the return right after it keeps further records for
    // this target from being added in the same call.
    GameManager::main->AddResumeSelectionRoute(record);
    return true;
  }
  return false;
}

// ---- abilities and items

std::shared_ptr<AbilityData> StoryManager::GetAbilityDataByID(const std::string& speaker, int abilityID) const {
  engine::log::Info("GetAbilityDataByID : [{}]/[{}]", speaker, abilityID);
  auto* list = DictStoryAbility.Find(speaker);
  // There are two ways to have no list: the speaker has no entry, or the entry holds a null
  // pointer. Both must be ruled out before the double dereference below.
  if (!list || !*list) {
    engine::log::Error("능력치 정보가 없음 {} / {}", speaker, abilityID);
    return nullptr;
  }
  if (auto found = First(**list, [abilityID](const AbilityData& a) { return a.abilityID == abilityID; })) return found;
  engine::log::Error("{}, 이 캐릭터는 {} 능력치가 존재하지 않습니다", speaker, abilityID);
  return nullptr;
}

// Searches the abilities of the whole project, so it needs no speaker; the overload above sees
// only the given speaker's list.
std::shared_ptr<AbilityData> StoryManager::GetAbilityDataByID(int abilityID) const {
  if (auto found = First(allAbilityData, [abilityID](const AbilityData& a) { return a.abilityID == abilityID; }))
    return found;
  engine::log::Error("the project has no ability {}", abilityID);
  return nullptr;
}

// Matches originAbilityName, as GetSpeakerAbilityValue does, so a display name passed here is not
// found unless the two texts are the same.
std::shared_ptr<AbilityData> StoryManager::GetAbilityDataByName(const std::string& speaker,
                                                                const std::string& abilityName) const {
  auto* list = DictStoryAbility.Find(speaker);
  if (!list || !*list) {
    engine::log::Error("{}, 이 캐릭터는 능력치 데이터에 없는걸", speaker);
    return nullptr;
  }
  if (auto found = First(**list, [&](const AbilityData& a) { return a.originAbilityName == abilityName; }))
    return found;
  engine::log::Error("{}, 이 캐릭터는 {} 능력치가 존재하지 않습니다", speaker, abilityName);
  return nullptr;
}

// Null covers both an unknown speaker and an entry without a list, and nothing is logged in either
// case.
SharedList<AbilityData> StoryManager::GetSpeakerAbilityList(const std::string& speaker) const {
  auto* list = DictStoryAbility.Find(speaker);
  return list ? *list : nullptr;
}

// A missing speaker or ability gives 0, the same as an ability whose current value is 0; only the
// error log tells them apart. Use GetAbilityDataByName where the difference matters.
int StoryManager::GetSpeakerAbilityValue(const std::string& speaker, const std::string& ability) const {
  auto* list = DictStoryAbility.Find(speaker);
  if (!list || !*list) {
    engine::log::Error("{} / {} has no ability date", speaker, ability);
    return 0;
  }
  if (auto found = First(**list, [&](const AbilityData& a) { return a.originAbilityName == ability; }))
    return found->currentValue;
  engine::log::Error("{} / {} 캐릭터는 있는데 능력치 이름에 해당하는 정보 없음", speaker, ability);
  return 0;
}

// The dictionary is itself held by pointer and may not exist yet, so it is tested before the
// speaker is looked up.
SharedList<ItemData> StoryManager::GetSpeakerItems(const std::string& speaker) const {
  if (!DictSpeakerItems) return nullptr;
  auto* list = DictSpeakerItems->Find(speaker);
  return list ? *list : nullptr;
}

std::shared_ptr<ItemData> StoryManager::GetItemDataByID(int itemID) const {
  return First(allItemDataList, [itemID](const ItemData& i) { return i.item_id == itemID; });
}

std::shared_ptr<ItemData> StoryManager::getItemDataByOriginName(const std::string& name) const {
  return First(allItemDataList, [&name](const ItemData& i) { return i.origin_name == name; });
}

// ---- characters, costumes, profiles and name tags

std::shared_ptr<ProfileData> StoryManager::GetSpeakerProfile(const std::string& speaker) const {
  auto* profile = DictSpeakerProfile.Find(speaker);
  return profile ? *profile : nullptr;
}

void StoryManager::RefreshProfile() {
  for (auto& profile : listProfile) profile->InitAbility();
}

SharedList<ProfileLineData> StoryManager::GetProfileLine(const std::string& speaker) const {
  auto* lines = DictProfileLine.Find(speaker);
  return lines ? *lines : nullptr;
}

SharedList<DressData> StoryManager::GetSpeakerAllDress(const std::string& speaker) const {
  if (!DictProjectSpeakerDress) return nullptr;
  auto* list = DictProjectSpeakerDress->Find(speaker);
  return list ? *list : nullptr;
}

namespace {

// The dress lookups share their search and their log lines; `caller` ends each line.
std::shared_ptr<DressData> FindDressByName(const StoryManager& store, const std::string& speaker,
                                           const std::string& dressName, std::string_view caller) {
  // Both the dictionary and listProjectDress must exist, though the search itself uses only the
  // speaker's own list. The missing data, the unknown speaker and the unknown dress each get a
  // separate log line.
  if (!store.DictProjectSpeakerDress || !store.listProjectDress) {
    engine::log::Error("의상 정보 없음 {}", caller);
    return nullptr;
  }
  auto list = store.GetSpeakerAllDress(speaker);
  if (!list) {
    engine::log::Error("{} 캐릭터 정보 없음 {}", speaker, caller);
    return nullptr;
  }
  if (auto found = First(*list, [&](const DressData& d) { return d.dress_name == dressName; })) return found;
  engine::log::Error("{} 캐릭터의 {} 의상 정보 없음 {}", speaker, dressName, caller);
  return nullptr;
}

}  // namespace

std::shared_ptr<DressData> StoryManager::GetTargetDressNodeByDressName(const std::string& speaker,
                                                                       const std::string& dressName) const {
  return FindDressByName(*this, speaker, dressName, "GetTargetDressNodeByDressName");
}

// An empty string means that the dress was not found, or that its model_name is itself empty.
std::string StoryManager::GetTargetDressModelNameByDressName(const std::string& speaker,
                                                             const std::string& dressName) const {
  auto dress = FindDressByName(*this, speaker, dressName, "GetTargetDressModelNameByDressName");
  return dress ? dress->model_name : "";
}

std::shared_ptr<LobbyCostumeData> StoryManager::GetLobbyCostume(const std::string& speaker) const {
  auto* costume = DictLobbyCostume ? DictLobbyCostume->Find(speaker) : nullptr;
  if (costume) return *costume;
  engine::log::Info("### DictSpeakerDress key [{}] is missing", speaker);
  return nullptr;
}

// Returns the first costume flagged as main in the dictionary's order.
// SetNewMainLobbySpeakerCostume moves that flag, and GetMainLobbyCostumeSpeaker makes the same
// walk to return the key instead.
std::shared_ptr<LobbyCostumeData> StoryManager::GetMainLobbyCostume() const {
  if (!DictLobbyCostume) {
    engine::log::Info("### DictSpeakerDress is not ready");
    return nullptr;
  }
  for (auto& [speaker, costume] : *DictLobbyCostume)
    if (costume->isMain) return costume;
  return nullptr;
}

std::string StoryManager::GetMainLobbyCostumeSpeaker() const {
  if (!DictLobbyCostume) {
    engine::log::Info("### DictSpeakerDress is not ready");
    return "";
  }
  for (auto& [speaker, costume] : *DictLobbyCostume)
    if (costume->isMain) return speaker;
  return "";
}

void StoryManager::SetNewMainLobbySpeakerCostume(const std::string& speaker) {
  if (!DictLobbyCostume) return;
  // Writes the flag on every entry, so the former main costume loses it in the same pass. A
  // speaker without an entry clears them all, after which GetMainLobbyCostume returns null.
  for (auto& [key, costume] : *DictLobbyCostume) costume->isMain = key == speaker;
}

void StoryManager::ChangeLobbySpeakerCostume(const std::string& speaker, std::shared_ptr<DressData> newDress) {
  // The dress is replaced inside the existing costume record, so the speaker must already have an
  // entry; none is created here. The isMain flag is not touched by this method.
  auto* costume = DictLobbyCostume ? DictLobbyCostume->Find(speaker) : nullptr;
  if (!costume) {
    engine::log::Info("로비코스튬 정보 없음!!!");
    return;
  }
  (*costume)->SetNewDress(std::move(newDress));
}

// A speaker without a name tag is shown under the speaker key itself, so a missing record still
// yields a readable name. Only an empty speaker gives an empty string.
std::string StoryManager::GetNametagName(const std::string& speaker) const {
  if (speaker.empty()) return "";
  auto* tag = DictNametag.Find(speaker);
  return tag ? (*tag)->GetLocalizedName(SystemManager::CurrentLanguage()) : speaker;
}

std::string StoryManager::GetNametagColor(const std::string& speaker, bool isMainColor) const {
  if (speaker.empty()) return "";
  auto* tag = DictNametag.Find(speaker);
  // An unknown speaker gets this fixed colour for both the main and the sub colour, while an empty
  // speaker gets an empty string. Callers that parse the result have to handle the empty case.
  if (!tag) return "000000FF";
  return isMainColor ? (*tag)->main_color : (*tag)->sub_color;
}

// ---- images, models and live resources

std::shared_ptr<StaticImageData> StoryManager::GetMinicutDataByName(const std::string& name) const {
  return First(listMinicutImage, [&](const StaticImageData& i) { return i.image_name == name; });
}

std::shared_ptr<StaticImageData> StoryManager::GetImageIllustData(const std::string& illustName) const {
  return First(listIllustImage, [&](const StaticImageData& i) { return i.image_name == illustName; });
}

std::shared_ptr<StaticImageData> StoryManager::GetBackgroundImageData(const std::string& bgName) const {
  return First(listBackgroundImage, [&](const StaticImageData& i) { return i.image_name == bgName; });
}

// The same list as the overload above, searched by numeric id; the argument type alone decides
// which overload runs.
std::shared_ptr<StaticImageData> StoryManager::GetBackgroundImageData(int id) const {
  return First(listBackgroundImage, [id](const StaticImageData& i) { return i.id == id; });
}

// This and the live resource lookups below return plain pointers that the caller does not own and
// must not delete; null means the name is unknown.
const engine::Json* StoryManager::GetModelJsonByModelName(const std::string& name) const {
  return DictProjectModel.Find(name);
}

const std::vector<LiveResourceData>* StoryManager::GetLiveIllustDataByName(const std::string& name) const {
  return DictProjectLiveIllust.Find(name);
}

const std::vector<LiveResourceData>* StoryManager::GetLiveObjectDataByName(const std::string& name) const {
  return DictProjectLiveObject.Find(name);
}

bool StoryManager::CheckExistsLiveIllust(const std::string& name) const { return DictProjectLiveIllust.Contains(name); }

// ---- gallery

RecordList<VisualCollectionData> StoryManager::GetVisualCollectionsForDLC(int dlcID) const {
  return All(listVisualCollection, [dlcID](const VisualCollectionData& v) { return v.dlc_id == dlcID; });
}

RecordList<VisualCollectionData> StoryManager::GetVisualCollectionsForSpeaker(const std::string& speaker) const {
  return All(listVisualCollection, [&](const VisualCollectionData& v) { return v.speaker == speaker; });
}

bool StoryManager::CheckVisualCollectionExists(const std::string& name) const {
  return First(listVisualCollection, [&](const VisualCollectionData& v) { return v.resource_name == name; }) != nullptr;
}

// A resource is identified by id and type together, because the id is not matched alone: id 7 of
// one visual_type does not answer for id 7 of another.
std::shared_ptr<VisualCollectionData> StoryManager::FindVisualCollection(int resourceID,
                                                                         const std::string& type) const {
  return First(listVisualCollection,
               [&](const VisualCollectionData& v) { return v.resource_id == resourceID && v.visual_type == type; });
}

// True only when a matching entry exists and has not been collected. False therefore covers both a
// collected entry and one that is not listed at all; FindVisualCollection distinguishes the two.
bool StoryManager::CheckVisualCollectionLock(int resourceID, const std::string& type) const {
  return First(listVisualCollection, [&](const VisualCollectionData& v) {
           return v.resource_id == resourceID && v.visual_type == type && !v.has_collection;
         }) != nullptr;
}

// ---- side-episode unlock rules

std::shared_ptr<SideUnlockData> StoryManager::FindSpeakerSideUnlock(const std::shared_ptr<AbilityData>& ability) const {
  return First(listSideUnlock, [&](const SideUnlockData& rule) {
    // Abilities are compared by pointer, so the argument must be the very record the rule refers
    // to, not an equal copy. The null test keeps a null argument from matching a rule that has no
    // target.
    return rule.unlock_type == "ability" && rule.TargetAbility() && rule.TargetAbility() == ability;
  });
}

RecordList<SideUnlockData> StoryManager::GetAbilitySideuUnlocks() const {
  return All(listSideUnlock, [](const SideUnlockData& rule) { return rule.unlock_type == "ability"; });
}

// Returns the first rule of its type, so a second "allAbilityClear" rule in the list would not be
// reached through here; the "allItem" lookup below works the same way.
std::shared_ptr<SideUnlockData> StoryManager::GetAllClearSideUnlock() const {
  return First(listSideUnlock, [](const SideUnlockData& rule) { return rule.unlock_type == "allAbilityClear"; });
}

std::shared_ptr<SideUnlockData> StoryManager::GetItemCollectSideUnlock() const {
  return First(listSideUnlock, [](const SideUnlockData& rule) { return rule.unlock_type == "allItem"; });
}

// Several rules may open in one check, and often the same episode: one popup tells the player, a line
// for each side episode opened, rather than a stack of popups each taking a tap.
void StoryManager::CheckSideEpisodeUnlock() {
  // Holds the episodes that already have a line in the message, for this call only.
  std::vector<int> opened;
  std::string message;
  for (auto& rule : listSideUnlock) {
    // This call comes before the duplicate test so that every rule is processed, even one whose
    // episode is already announced. An empty line means that the rule adds nothing to the message.
    std::string line = rule->UnlockSideEpisode();
    // Rules that return lines for episodes 7, 7 and 9 give two lines: the second 7 is found in the
    // list and dropped, keeping the text of the first.
    if (line.empty() || std::find(opened.begin(), opened.end(), rule->episode_id) != opened.end()) continue;
    opened.push_back(rule->episode_id);
    // The break goes before each line except the first, so the popup text neither starts nor ends
    // with an added blank line.
    message += (message.empty() ? "" : "\n") + line;
  }
  // Shown once after the loop, and not at all when no rule returned a line, so the check can run
  // without disturbing the player.
  if (!message.empty()) SystemManager::ShowOneButtonMessagePopup(message);
}

// ---- extra story packs

std::shared_ptr<DlcMasterData> StoryManager::FindDLC(int id) const {
  return First(listDLC, [id](const DlcMasterData& d) { return d.dlcID == id; });
}

// The ownership flag is part of the search itself, so if an id were listed twice, one owned record
// would be enough. An unknown id counts as not purchased.
bool StoryManager::CheckDlcPurchased(int id) const {
  return First(listDLC, [id](const DlcMasterData& d) { return d.dlcID == id && d.hasDLC; }) != nullptr;
}

}  // namespace Vorlane
