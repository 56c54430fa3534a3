#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "game/core/OrderedDictionary.h"
#include "game/story/records/LiveResourceData.h"

namespace Vorlane {

class AbilityData;
class AdventureData;
class AdventureRewardData;
class DlcMasterData;
class DressData;
class EpisodeData;
class ItemData;
class LobbyCostumeData;
class NametagData;
class ProfileData;
class ProfileLineData;
class ProjectCurrentData;
class ScriptBubbleMount;
class SideUnlockData;
class StaticImageData;
class StoryData;
class VisualCollectionData;

// Records are shared: a record in a view's hands outlives a reload of the store. A list that records
// link to (a character's abilities, items, lines) is shared as a whole.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;
template <class T>
using SharedList = std::shared_ptr<RecordList<T>>;

// The store of the one story project and of the user's progress in it. The project detail arrives as
// one JSON reply and is built into records in five steps, one frame apart; every lookup answers from
// what the last build left. Its duties, one source file each: the build (StoryManagerBuild.cpp), the
// characters (StoryManagerCharacters.cpp), the bubble set (StoryManagerBubbles.cpp) and the queries
// (StoryManagerQueries.cpp).
class StoryManager : public engine::Component {
 public:
  static inline engine::Ref<StoryManager> main;

  // ===== the store and its build (StoryManagerBuild.cpp)

  static constexpr std::string_view NODE_BUBBLE_MASTER = "bubbleMaster";
  static constexpr std::string_view NODE_NAMETAG = "nametag";
  static constexpr std::string_view NODE_PROJECT_MODELS = "models";

  // Clears the story info and asks the game server for the project detail; the build follows the reply.
  void RequestPackageStoryInfo();
  // The body of that request.
  engine::Json BuildStoryInfoRequest() const;
  // The clearing part of the request: no detail, no project id, no episodes.
  void InitStoryInfo();
  // Takes an accepted reply of "getPackageStoryInfo" and starts the build; text that is not JSON, or
  // not an object, is a failed load. The reply's transport and result checks come before this.
  bool ReceiveProjectDetailText(std::string_view replyText);
  void ReceiveProjectDetail(engine::Json detail);
  void SetCurrentProject(std::shared_ptr<StoryData> story);
  // A new main-story play position; also taken from the progress replies.
  void SetRegularProjectCurrent(const engine::Json* current);
  // The detail's "models" node; an empty object when there is none.
  const engine::Json& GetNodeProjectModels() const;
  const engine::Json& ProjectDetail() const { return ProjectDetailJson; }

  std::shared_ptr<StoryData> CurrentProject;
  std::string defaultMainSpeaker = "Pelo";
  // True once a build has finished; the launch clears it before it asks again.
  bool isDetailLoaded = false;
  // From the request of the project until its build has finished or failed: a screen that shows the
  // project waits for it.
  bool isBuilding = false;
  // The last load failed for good (a reply that cannot be built); detailLoadError says why.
  bool isDetailLoadFailed = false;
  std::string detailLoadError;

  std::shared_ptr<EpisodeData> CurrentEpisodeData;
  std::shared_ptr<ProjectCurrentData> regularProjectCurrent;
  engine::Json EpisodeListJson, SideEpisodeListJson;
  RecordList<EpisodeData> ListCurrentProjectEpisodes;  // "episodes" rows in node order, then "sides"
  int regularEpisodeCount = 0, totalEndingCount = 0, unlockEndingCount = 0, sideEpisodeCount = 0;

  engine::Json timerRewardJSON;
  int timerRewardCount = 0, timerAdRewardCount = 0;

  engine::Json storyNametagJSON;
  OrderedDictionary<std::shared_ptr<NametagData>> DictNametag;
  engine::Json modelJson;
  OrderedDictionary<engine::Json> DictProjectModel;
  OrderedDictionary<std::string> DictProjectModelDebug;
  OrderedDictionary<std::vector<LiveResourceData>> DictProjectLiveIllust, DictProjectLiveObject;

  engine::Json loadingJson, loadingDetailJson;
  RecordList<DlcMasterData> listDLC;
  std::shared_ptr<AdventureData> adventureData;
  int adventureGemQuantity = 0;
  RecordList<VisualCollectionData> listVisualCollection;
  RecordList<StaticImageData> listIllustImage, listMinicutImage, listBackgroundImage;
  RecordList<SideUnlockData> listSideUnlock;

  static inline bool enterGameScene = false;
  static inline bool playSideEpisode = false;  // the episode being played is a side episode
  int CurrentProjectID = -1;
  int CurrentEpisodeID = -1;
  std::string CurrentEpisodeTitle;

  // ===== characters: abilities, lines, items, costumes, profiles (StoryManagerCharacters.cpp)

  // Builds the character block; with needRefresh the abilities, lines, items and costumes first.
  void SetProjectProfile(const engine::Json* profile, bool needRefresh);
  // Rebuilds the abilities from a node of the "ability" shape, or (update) only takes the new values
  // into the records that exist, so whoever holds them sees the change.
  void SetStoryAbilityDictionary(const engine::Json& ability, bool update);

  engine::Json currentStoryAbilityJson;
  OrderedDictionary<SharedList<AbilityData>> DictStoryAbility;
  RecordList<AbilityData> allAbilityData;
  RecordList<ProfileData> listProfile;
  OrderedDictionary<std::shared_ptr<ProfileData>> DictSpeakerProfile;
  engine::Json dressJSON;
  std::optional<RecordList<DressData>> listProjectDress;
  std::optional<OrderedDictionary<SharedList<DressData>>> DictProjectSpeakerDress;
  engine::Json profileLineJSON;
  OrderedDictionary<SharedList<ProfileLineData>> DictProfileLine;
  engine::Json itemListJSON;
  RecordList<ItemData> allItemDataList;
  RecordList<ItemData> inventoryItemList;                                   // "key" and "gift" items
  std::optional<OrderedDictionary<SharedList<ItemData>>> DictSpeakerItems;  // none without "items"
  std::optional<OrderedDictionary<std::shared_ptr<LobbyCostumeData>>> DictLobbyCostume;

  // ===== bubble set (StoryManagerBubbles.cpp)

  static constexpr std::string_view KEY_BUBBLE_DETAIL_PREFIX = "BubbleDetail";
  static constexpr std::string_view KEY_BUBBLE_VER_PREFIX = "BubbleVer";
  static constexpr std::string_view BUBBLE_TALK = "talk";
  static constexpr std::string_view BUBBLE_WHISPER = "whisper";
  static constexpr std::string_view BUBBLE_FEELING = "feeling";
  static constexpr std::string_view BUBBLE_YELL = "yell";
  static constexpr std::string_view BUBBLE_MONOLOGUE = "monologue";
  static constexpr std::string_view BUBBLE_SPEECH = "speech";
  static constexpr std::string_view BUBBLE_VARIATION_NORMAL = "normal";
  static constexpr std::string_view BUBBLE_VARIATION_EMOTICON = "emoticon";
  static constexpr std::string_view BUBBLE_VARIATION_REVERSE_EMOTICON = "reverse_emoticon";
  static constexpr std::string_view BUBBLE_VARIATION_DOUBLE = "double";

  // The rows of one bubble group and variation; null when there are none. "phone_self" draws from the
  // talk group, "phone_partner" from the feeling group.
  const engine::Json* GetBubbleGroupJSON(std::string_view template_, std::string_view variation) const;
  const engine::Json& GetNodeBubbleSet() const;
  // The none value that stands for a missing set or group.
  static const engine::Json& NoBubbles();
  const engine::Json& GetNodeBubbleSprite() const;
  int CurrentBubbleSetVersion() const { return currentBubbleSetVersion; }

  // The set is large and held once: the set that the groups point into (the one held when the
  // project was built), and the groups, never null, the none value for a group the set lacks.
  std::shared_ptr<const engine::Json> bubbleSetJson;
  engine::Json bubbleSpriteJson;
  const engine::Json *talkBubbleJson = &NoBubbles(), *whisperBubbleJson = &NoBubbles(),
                     *feelingBubbleJson = &NoBubbles(), *yellBubbleJson = &NoBubbles(),
                     *monologueBubbleJson = &NoBubbles(), *speechBubbleJson = &NoBubbles();
  // Sprite id to URL and URL to storage key: of every bubble, and of the talk group's normal ones for
  // the lobby.
  OrderedDictionary<std::string> bubbleID_Dictionary, bubbleURL_Dictionary;
  OrderedDictionary<std::string> bubbleID_DictionaryForLobby, bubbleURL_DictionaryForLobby;
  // Lobby bubble sprites still loading; the story loading view waits until it is 0 or less. Each
  // build loads them again.
  int LoadingBubbleCount = 1;
  std::vector<std::shared_ptr<ScriptBubbleMount>> ListProfileBubbleMount;
  // Loads the lobby's bubble sprites of the last build; the story loading view starts it as it opens.
  void LoadProfileBubbleSprite();
  engine::Json currentBubbleMasterJson;

  // ===== progress bookkeeping and story requests (StoryManagerProgress.cpp): edits of the progress
  // nodes in place and the requests the store sends; they join with the game-server client.
  // The local copy runs ahead of the server: appends happen before or without its answer and are never
  // rolled back. A progress node that the detail lacks reads as empty and is created when first
  // written; a new project detail replaces them all.

  // --- node edits
  void AddUserEpisodeHistory(int playEpisodeID);   // appended again each time
  void AddUserEpisodeProgress(int playEpisodeID);  // appended again each time
  void AddUserProjectSceneHist(int sceneID);       // once
  void AddSceneProgress(int sceneID);              // once
  void SetNodeUserEpisodeProgress(const engine::Json& node);
  void SetNodeStorySceneProgress(const engine::Json& node);
  void SetNodeUserProjectSelectionProgress(const engine::Json& node);
  void UpdateRawStoryAbility(const engine::Json& newData);
  // Keeps a bought choice's reply under its episode.
  void SetPurchaseSelection(const engine::Json& reply, int episodeID);
  bool IsPurchaseSelection(const std::string& episodeID, int selectionGroup, int selectionNo) const;

  // --- items and gallery
  void UpdateProjectItems(int itemID, int quantity);
  void UpdateProjectItems(const std::vector<std::shared_ptr<AdventureRewardData>>& rewards);
  void UpdateItemOwnership(const engine::Json& propertyData);
  void UnlockVisualCollection(int resourceID, const std::string& type);

  // --- requests the store sends
  void RequestDLCList();
  // Records the scene that has just ended as passed, once.
  void UpdateSceneIDRecord(int scene_id);
  void UpdateSceneIDRecord(int episode_id, int scene_id);
  // Before a new play: the server forgets the episode's scenes, then cb runs (the script request).
  void ClearSelectedEpisodeSceneProgress(int project_id, int episode_id, engine::Callback cb);
  void PurchaseSelection(int selectionGroup, int selectionNo, int price, const std::string& scriptData,
                         engine::net::OnReply cb);
  void RequestCompleteEpisodeOptimized(const std::shared_ptr<EpisodeData>& nextEpisode, int lastSceneID);
  void SetMainCharacter(const std::string& speaker);
  // The last action given to ClearSelectedEpisodeSceneProgress; never cleared.
  static inline engine::Callback OnCleanUserEpisodeProgress;

  // --- reply handlers, also of requests the game-server client sends
  void CallbackUpdateUserSelectionRecord(const engine::net::RequestPtr& request,
                                         const engine::net::ResponsePtr& response);
  void CallbackUpdateProjectCurrent(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void CallbackResetEpisodeProgress(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void CallbackRequestOtomeEpisodeAdReward(const engine::net::RequestPtr& request,
                                           const engine::net::ResponsePtr& response);
  void CallbackStartOverEpisode(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void CallbackClearSelectedEpisodeSceneHistory(const engine::net::RequestPtr& request,
                                                const engine::net::ResponsePtr& response);
  void CallbackRequestCompleteEpisode(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void OnCompleteLoadDLC(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void OnCompleteSetMain(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

  // Shuffles in place: for i from the last index down to 1, swaps i with j drawn from 0 to i - 1.
  template <class T>
  static std::vector<T>& GetShuffleList(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) std::swap(list[i], list[ShuffleIndex(i)]);
    return list;
  }
  // Drawn from the one generator: 0 to i - 1.
  static int ShuffleIndex(int i);

  // The last replies of "updateUserProject", "clearEpisode", the two resets and
  // "updateUserSelectionProgress".
  engine::Json resultProjectCurrent, resultEpisodeRecord, resultEpisodeReset, resultSelectionRecord;

  // ===== queries (StoryManagerQueries.cpp)
  // A search walks its list in list order and returns the first match; a miss yields none, 0, false
  // or "". Results are the store's own records.

  // --- episodes
  std::shared_ptr<EpisodeData> FindEpisode(int episodeID) const;
  std::shared_ptr<EpisodeData> FindRegularEpisode(int episodeID) const;
  static std::shared_ptr<EpisodeData> GetRegularEpisodeByID(int episodeID);
  static std::shared_ptr<EpisodeData> GetNextFollowingEpisodeData(int targetID);
  static std::shared_ptr<EpisodeData> GetNextRegularEpisodeData(const std::shared_ptr<EpisodeData>& current);
  static std::shared_ptr<EpisodeData> GetFirstRegularEpisodeData();
  RecordList<EpisodeData> GetRegularEnding() const;
  int GetRegularProjectCurrentEpiosdeID() const;
  std::string GetCurrentEpisodeLobbyTitle() const;
  std::string GetCurrentEpisodeFlowPrefix() const;
  void SetCurrentEpisodeJson(std::shared_ptr<EpisodeData> data);
  void RefreshRegularEpisodePlayState();
  const RecordList<EpisodeData>& RegularEpisodes() const { return RegularEpisodeList; }
  const RecordList<EpisodeData>& SideEpisodes() const { return SideEpisodeList; }

  // --- progress and history (a missing node reads as empty)
  const engine::Json& GetNodeUserEpisodeHistory() const;
  const engine::Json& GetNodeUserEpisodeProgress() const;
  const engine::Json& GetNodeStorySceneProgress() const;
  const engine::Json* GetNodeProjectSceneHistory() const;
  const engine::Json* GetRawStoryAbility() const;
  bool CheckEpisodeProgress(int episodeID) const;
  bool CheckSceneProgress(int scene_id) const;
  bool CheckSceneHistory(int sceneID) const;
  bool CheckSceneAbilityHistory(int episode_id, int scene_id, const std::string& speaker,
                                const std::string& abilityName, int value) const;
  const engine::Json* GetUserProjectSelectionProgress(const std::string& episodeID) const;
  // While a play is resumed: whether a choice of the episode led to the target scene and that route has
  // not been followed yet; on true the route is handed to the story scene.
  bool CheckProjectSelectionProgressExists(int episodeID, int targetSceneID) const;

  // --- abilities and items
  std::shared_ptr<AbilityData> GetAbilityDataByID(const std::string& speaker, int abilityID) const;
  std::shared_ptr<AbilityData> GetAbilityDataByID(int abilityID) const;
  std::shared_ptr<AbilityData> GetAbilityDataByName(const std::string& speaker, const std::string& abilityName) const;
  SharedList<AbilityData> GetSpeakerAbilityList(const std::string& speaker) const;
  int GetSpeakerAbilityValue(const std::string& speaker, const std::string& ability) const;
  SharedList<ItemData> GetSpeakerItems(const std::string& speaker) const;
  std::shared_ptr<ItemData> GetItemDataByID(int itemID) const;
  std::shared_ptr<ItemData> getItemDataByOriginName(const std::string& name) const;

  // --- characters, costumes, profiles and name tags
  std::shared_ptr<ProfileData> GetSpeakerProfile(const std::string& speaker) const;
  void RefreshProfile();
  SharedList<ProfileLineData> GetProfileLine(const std::string& speaker) const;
  SharedList<DressData> GetSpeakerAllDress(const std::string& speaker) const;
  std::shared_ptr<DressData> GetTargetDressNodeByDressName(const std::string& speaker,
                                                           const std::string& dressName) const;
  std::string GetTargetDressModelNameByDressName(const std::string& speaker, const std::string& dressName) const;
  std::shared_ptr<LobbyCostumeData> GetLobbyCostume(const std::string& speaker) const;
  std::shared_ptr<LobbyCostumeData> GetMainLobbyCostume() const;
  std::string GetMainLobbyCostumeSpeaker() const;
  void SetNewMainLobbySpeakerCostume(const std::string& speaker);
  void ChangeLobbySpeakerCostume(const std::string& speaker, std::shared_ptr<DressData> newDress);
  std::string GetNametagName(const std::string& speaker) const;
  std::string GetNametagColor(const std::string& speaker, bool isMainColor) const;

  // --- images, models and live resources
  std::shared_ptr<StaticImageData> GetMinicutDataByName(const std::string& name) const;
  std::shared_ptr<StaticImageData> GetImageIllustData(const std::string& illustName) const;
  std::shared_ptr<StaticImageData> GetBackgroundImageData(const std::string& bgName) const;
  std::shared_ptr<StaticImageData> GetBackgroundImageData(int id) const;
  const engine::Json* GetModelJsonByModelName(const std::string& name) const;
  const std::vector<LiveResourceData>* GetLiveIllustDataByName(const std::string& name) const;
  const std::vector<LiveResourceData>* GetLiveObjectDataByName(const std::string& name) const;
  bool CheckExistsLiveIllust(const std::string& name) const;

  // --- gallery
  RecordList<VisualCollectionData>& GetVisualCollection() { return listVisualCollection; }
  RecordList<VisualCollectionData> GetVisualCollectionsForDLC(int dlcID) const;
  RecordList<VisualCollectionData> GetVisualCollectionsForSpeaker(const std::string& speaker) const;
  bool CheckVisualCollectionExists(const std::string& name) const;
  std::shared_ptr<VisualCollectionData> FindVisualCollection(int resourceID, const std::string& type) const;
  // True when the entry exists and is not collected yet.
  bool CheckVisualCollectionLock(int resourceID, const std::string& type) const;
  bool CheckVisualCollectionLockByScript(const std::string&, const std::string&) const { return true; }

  // --- side-episode unlock rules
  std::shared_ptr<SideUnlockData> FindSpeakerSideUnlock(const std::shared_ptr<AbilityData>& ability) const;
  RecordList<SideUnlockData> GetAbilitySideuUnlocks() const;
  std::shared_ptr<SideUnlockData> GetAllClearSideUnlock() const;
  std::shared_ptr<SideUnlockData> GetItemCollectSideUnlock() const;
  void CheckSideEpisodeUnlock();

  // --- extra story packs
  std::shared_ptr<DlcMasterData> FindDLC(int id) const;
  bool CheckDlcPurchased(int id) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // --- build
  engine::Routine EnteringStory();
  // Runs one builder; an error inside it is reported under the label and the build goes on. With
  // errorLine the error is also written as an error line before the report.
  void Guarded(std::string_view label, const std::function<void()>& builder, bool errorLine = false);
  void FailLoad(std::string reason);
  void BuildStep1();
  void BuildStep2();
  void BuildStep3();
  void BuildStep4();
  void BuildStep5();
  bool InitEpisodeList();
  void SetProjectNametag();
  void SetProjectModels();
  void SetProjectLiveIllusts();
  void SetProjectLiveObjects();
  void SetProjectStaticImages();
  void SetVisualCollection();
  void InitSideUnlock();
  void InitDLC();
  void InitAdvneture();
  void SetTimerRewardCount();
  // The detail's member, or null.
  const engine::Json* Node(std::string_view name) const;

  // --- characters
  void SetProjectAbility();
  void SetProfileLine();
  void SetProjectItems();
  void SetProjectDress();
  void SetLobbySpeakerDress();
  std::shared_ptr<DressData> GetSpeakerDefaultDress(const std::string& speaker) const;

  // --- progress
  void UpdateNodeUserProjectSelectionProgress(const engine::Json& reply);
  // The detail's node of that name, created with the given kind when missing or null.
  engine::Json& ProgressNode(std::string_view name, engine::Json kind);
  // Replaces a node with the reply's node of the same name; a reply without it keeps the node.
  void ReplaceFromReply(const engine::Json& reply, std::string_view name);
  void TakeResetProgress(const engine::Json& reply);

  // --- bubble set
  void LoadBubbleSetLocalInfo();
  void InitGameBubble();
  void SaveBubbleSetLocalInfo();
  void SetBubbles();
  void CollectBubbleImages();
  void CollectGroupImageInfo(const engine::Json& rows, bool forLobby);
  void AddBubbleDictionary(const std::string& id, const std::string& url, const std::string& key, bool forLobby);
  void OnCompleteProfileBubbleMountLoad() { --LoadingBubbleCount; }

  engine::Json ProjectDetailJson;
  RecordList<EpisodeData> RegularEpisodeList, SideEpisodeList;
  int currentBubbleSetID = 50;
  int currentBubbleSetVersion = 0;
  // The set held, from the cache or from a reply; shared with bubbleSetJson, not copied. The detail
  // hands its "bubbleSet" over to it, and GetNodeBubbleSet answers with it.
  std::shared_ptr<const engine::Json> currentBubbleSetJson;
  engine::RoutineRunner::Id buildRoutine_ = 0;
  // Counts the requests of the project; only the reply of the last one is built.
  int detailRequests_ = 0;
};

}  // namespace Vorlane
