/*
 * Fetches the project detail and turns its JSON into the store's records, spread over several
 * frames. A reply passes from RequestPackageStoryInfo through ReceiveProjectDetailText and
 * ReceiveProjectDetail into the routine EnteringStory, which runs BuildStep1 to BuildStep5 in
 * order. The builders share ProjectDetailJson and look up their part of it with Node, so the
 * detail must stay in place while the routine runs. A failed episode list ends the load through
 * FailLoad, while a builder run under Guarded is logged and reported and the next one goes on.
 * isBuilding, isDetailLoaded and isDetailLoadFailed tell the rest of the game how far the load has
 * come.
 */
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Signals.h"
#include "game/core/CommonConst.h"
#include "game/core/GameConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryRows.h"
#include "game/story/records/AdventureData.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/LiveResourceData.h"
#include "game/story/records/NametagData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/story/records/StaticImageData.h"
#include "game/story/records/StoryData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

// ---- request and reply

engine::Json StoryManager::BuildStoryInfoRequest() const {
  engine::Json body = engine::Json::object();
  body[std::string(CommonConst::FUNC)] = "getPackageStoryInfo";
  // Without a SystemManager the id sent is 0, so the body can still be built.
  body[std::string(CommonConst::COL_PROJECT_ID)] = SystemManager::main ? SystemManager::main->packageProjectID : 0;
  // RequestPackageStoryInfo calls InitStoryInfo, and with it LoadBubbleSetLocalInfo, before it
  // builds this body, so the version is read after that load.
  body["userBubbleVersion"] = currentBubbleSetVersion;
  body["lang"] = SystemManager::CurrentLanguage();
  return body;
}

// Stops a running build, clears the old detail, then sends. The order matters: the builders read
// ProjectDetailJson, which InitStoryInfo sets to null.
void StoryManager::RequestPackageStoryInfo() {
  engine::log::Info("RequestPackageStoryInfo START");
  // A build still under way reads the detail that is cleared here: it stops, and the reply builds anew.
  if (buildRoutine_) StopRoutine(buildRoutine_);
  InitStoryInfo();
  isBuilding = true;
  // The handler keeps its own copy of this number. If requests 1 and 2 are both out,
  // detailRequests_ is 2, so reply 1 fails the comparison below and reply 2 starts the build, in
  // whichever order they arrive.
  const int requestNumber = ++detailRequests_;
  // The reply passes the transport and result checks before its text is built.
  NetworkLoader::SendPost(
      engine::net::OnReply(
          *this,
          [this, requestNumber](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
            // An earlier request's reply may come after the later one's, and would
            // build what the later request replaced (the project in the language it
            // left): it only leaves the pending list.
            if (requestNumber != detailRequests_) {
              if (NetworkLoader::CheckResponseValidation(request, response))
                engine::log::Info("the reply of an earlier project request is passed over");
              // Leaves before isBuilding is touched: the flag now belongs to the later request,
              // which is still waiting.
              return;
            }
            // Cleared first, so that a return from either check below does not leave the store
            // marked as building. It is set again once the text is accepted.
            isBuilding = false;
            if (!NetworkLoader::CheckResponseValidation(request, response)) return;
            // An empty string from the check means that the reply was accepted; any other text
            // ends the handling here.
            if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
            isBuilding = true;
            ReceiveProjectDetailText(response->Text());
          }),
      BuildStoryInfoRequest(), false, true);
}

// Clears the raw nodes, the project id, the combined episode list and the failure state. The other
// record lists and dictionaries keep their contents until their own builders replace them.
void StoryManager::InitStoryInfo() {
  EpisodeListJson = nullptr;
  SideEpisodeListJson = nullptr;
  storyNametagJSON = nullptr;
  ProjectDetailJson = nullptr;
  CurrentProjectID = -1;
  ListCurrentProjectEpisodes.clear();
  isDetailLoadFailed = false;
  detailLoadError.clear();
  LoadBubbleSetLocalInfo();
}

// Returns true once the build has been started, not when it is finished: the records appear over
// the following frames. False means that FailLoad has already recorded the reason.
bool StoryManager::ReceiveProjectDetailText(std::string_view replyText) {
  std::string error;
  auto detail = engine::ParseJson(replyText, &error);
  // Two refusals meet here. Text that does not parse leaves detail empty and the reason in error;
  // text such as [1] parses but is a list, and has no named nodes to build from.
  if (!detail || !detail->is_object()) {
    FailLoad(detail ? "the project detail is not an object" : "the project detail is not JSON: " + error);
    return false;
  }
  ReceiveProjectDetail(std::move(*detail));
  return true;
}

void StoryManager::ReceiveProjectDetail(engine::Json detail) {
  engine::log::Info("#### Callback Story Info START");
  // The detail is put in place before the routine starts, because each builder finds its node
  // there and not through a parameter.
  ProjectDetailJson = std::move(detail);
  isDetailLoadFailed = false;
  detailLoadError.clear();
  // A new reply replaces a build still under way.
  if (buildRoutine_) StopRoutine(buildRoutine_);
  buildRoutine_ = StartRoutine(EnteringStory());
}

// Ends a load with a reason. The step helper in EnteringStory reads isDetailLoadFailed after each
// step, so a builder can stop the whole build by calling this and returning normally.
void StoryManager::FailLoad(std::string reason) {
  isBuilding = false;
  isDetailLoadFailed = true;
  detailLoadError = std::move(reason);
  engine::log::Error("the story project cannot be loaded: {}", detailLoadError);
  // The project id in the report is still -1 when a newly requested detail fails before BuildStep1
  // has set the project.
  NetworkLoader::ReportRequestError(detailLoadError, fmt::format("EnteringStory [{}]", CurrentProjectID));
}

// ---- the staged build

engine::Routine StoryManager::EnteringStory() {
  // Every builder guards its own work; should anything still escape a step, the load fails with a
  // message rather than leaving the launch waiting for a build that never ends.
  auto step = [this](void (StoryManager::*build)()) {
    try {
      (this->*build)();
    } catch (const std::exception& error) {
      // FailLoad sets the flag that the return below reads, so an exception and a direct FailLoad
      // inside a step stop the routine in the same way.
      FailLoad(error.what());
    }
    return !isDetailLoadFailed;
  };
  // Waiting a frame first keeps all building out of the frame in which the reply is handled; the
  // waits further down spread the remaining steps likewise.
  co_await engine::NextFrame();
  if (!step(&StoryManager::BuildStep1)) co_return;
  co_await engine::NextFrame();
  if (!step(&StoryManager::BuildStep2)) co_return;
  co_await engine::NextFrame();
  if (!step(&StoryManager::BuildStep3)) co_return;
  co_await engine::NextFrame();
  if (!step(&StoryManager::BuildStep4)) co_return;
  co_await engine::NextFrame();
  // The result is not needed, as no step follows.
  step(&StoryManager::BuildStep5);
}

// Runs one builder and keeps its exception from reaching EnteringStory. The failure is logged and
// reported but isDetailLoadFailed is not set, so the build continues; whatever the builder had
// stored before it threw stays. errorLine picks the log level, Error instead of Warning.
void StoryManager::Guarded(std::string_view label, const std::function<void()>& builder, bool errorLine) {
  try {
    builder();
  } catch (const std::exception& error) {
    engine::log::Write(errorLine ? engine::log::Level::Error : engine::log::Level::Warning,
                       fmt::format("{} failed: {}", label, error.what()));
    NetworkLoader::ReportRequestError(error.what(), fmt::format("{} [{}]", label, CurrentProjectID));
  }
}

// Gives a pointer into ProjectDetailJson, or null when there is no such node. The pointer must not
// be kept past a change of the detail, which is why builders that need the JSON later take a copy.
const engine::Json* StoryManager::Node(std::string_view name) const {
  return SystemManager::GetJsonNode(ProjectDetailJson, name);
}

// The project and episode parts are not under Guarded: an exception there reaches EnteringStory
// and fails the load. The project comes first, so that reports from later builders carry its id.
void StoryManager::BuildStep1() {
  if (auto* project = Node(CommonConst::NODE_PROJECT_MASTER); project && project->is_object()) {
    SetCurrentProject(std::make_shared<StoryData>(*project));
    engine::log::Info("### EnteringStory : StoryData Create Done");
  }
  if (auto* notice = Node(CommonConst::COL_NOTICE); notice && SystemManager::main) {
    SystemManager::main->SetNoticeData(*notice);
    engine::log::Info("### EnteringStory : Notice Create Done");
  }
  // InitEpisodeList has already called FailLoad when it returns false, so returning is enough to
  // keep BuildStep2 from running.
  if (!InitEpisodeList()) return;
  Guarded("Bubble Master", [this] { InitGameBubble(); });
}

void StoryManager::BuildStep2() {
  Guarded("SetBubbles", [this] { SetBubbles(); });
  engine::log::Info("### EnteringStory : SetBubbles Done");
}

// Each builder has its own guard, so a missing "models" object does not keep the live resources
// from being built. Failures of the two live sets are logged as errors, the first two as warnings.
void StoryManager::BuildStep3() {
  Guarded("SetProjectNametag", [this] { SetProjectNametag(); });
  Guarded("SetProjectModels", [this] { SetProjectModels(); });
  Guarded("SetProjectLiveIllusts", [this] { SetProjectLiveIllusts(); }, true);
  Guarded("SetProjectLiveObjects", [this] { SetProjectLiveObjects(); }, true);
  engine::log::Info("### EnteringStory : NameTag & LiveResources Done");
}

// Profiles are built with needRefresh true, which also builds the abilities, lines, items and
// costumes. The play position comes last and looks up its episode among those built in BuildStep1.
void StoryManager::BuildStep4() {
  Guarded("SetProjectStandard", [this] { SetProjectStaticImages(); });
  Guarded("SetVisualCollection", [this] { SetVisualCollection(); });
  if (auto* profile = Node(CommonConst::NODE_PROFILE))
    Guarded("SetProjectProfile", [this, profile] { SetProjectProfile(profile, true); });
  else
    engine::log::Error("No Profile DATA");
  if (auto* current = Node(CommonConst::NODE_PROJECT_CURRENT))
    Guarded("SetRegularProjectCurrent", [this, current] { SetRegularProjectCurrent(current); });
  else
    engine::log::Error("the project detail has no {}", CommonConst::NODE_PROJECT_CURRENT);
}

// Finishes the load. The flags are set before the signal goes out, so a listener finds a loaded
// store. DLC, adventure and timer rewards are built after the signal and must not be relied on by
// a listener that reacts at once.
void StoryManager::BuildStep5() {
  Guarded("InitSideUnlock", [this] { InitSideUnlock(); });
  const engine::Json* loading = Node(GameConst::NODE_LOADING);
  const engine::Json* loadingDetail = Node(GameConst::NODE_LOADING_DETAIL);
  // A missing node is stored as null JSON, so the loading data of an earlier project does not
  // linger.
  loadingJson = loading ? *loading : engine::Json();
  loadingDetailJson = loadingDetail ? *loadingDetail : engine::Json();
  engine::log::Info("Story detail done");
  isDetailLoaded = true;
  isBuilding = false;
  engine::ui::Signals::Send("OSTRA", "moveStoryLoading", "open!");
  Guarded("InitDLC", [this] { InitDLC(); });
  Guarded("InitAdvneture", [this] { InitAdvneture(); });
  Guarded("SetTimerRewardCount", [this] { SetTimerRewardCount(); });
}

// A null story means no project and gives the id -1. SystemManager shares the same record; the
// pointer is moved to it last, after its id has been read.
void StoryManager::SetCurrentProject(std::shared_ptr<StoryData> story) {
  CurrentProject = story;
  CurrentProjectID = story ? story->projectID : -1;
  if (SystemManager::main) SystemManager::main->givenStoryData = std::move(story);
}

// ---- builders

bool StoryManager::InitEpisodeList() {
  // A detail may arrive again without a new request (a resent reply): the lists are built anew.
  ListCurrentProjectEpisodes.clear();
  SideEpisodeList.clear();
  RegularEpisodeList.clear();
  // The counters start from zero because the row handlers below only add to them.
  regularEpisodeCount = totalEndingCount = unlockEndingCount = 0;

  const engine::Json* episodes = Node(CommonConst::NODE_EPISODE);
  // Episodes are the one node without which the load fails. The lists have been emptied by now, so
  // a failure leaves no episodes of an earlier detail behind.
  if (!episodes || !episodes->is_array()) {
    FailLoad(episodes ? "\"episodes\" is not a list" : "the project detail has no \"episodes\"");
    return false;
  }
  const engine::Json* sides = Node(CommonConst::NODE_SIDE);
  EpisodeListJson = *episodes;
  // Side episodes are optional: a missing node is read as an empty list, and the second loop then
  // finds no rows.
  SideEpisodeListJson = sides ? *sides : engine::Json::array();
  sideEpisodeCount = 0;

  // Sorts rows by type. With two chapters and one row of another type, RegularEpisodeList gets 2,
  // totalEndingCount becomes 1, and ListCurrentProjectEpisodes holds all 3.
  ForEachRow(*episodes, "episodes", [this](const engine::Json& row) {
    auto episode = std::make_shared<EpisodeData>(row);
    ListCurrentProjectEpisodes.push_back(episode);
    // Depends on the row's flag alone, not on the type test that follows.
    if (SystemManager::GetJsonNodeBool(row, "ending_open")) ++unlockEndingCount;
    if (episode->episodeTypeString != CommonConst::COL_CHAPTER)
      ++totalEndingCount;
    else
      RegularEpisodeList.push_back(episode);
  });
  regularEpisodeCount = static_cast<int>(RegularEpisodeList.size());
  // Side episodes are added behind the main ones in the combined list. Both lists hold the same
  // record, so a change made through one is seen through the other.
  ForEachRow(SideEpisodeListJson, "sides", [this](const engine::Json& row) {
    auto episode = std::make_shared<EpisodeData>(row);
    ListCurrentProjectEpisodes.push_back(episode);
    SideEpisodeList.push_back(episode);
  });
  sideEpisodeCount = static_cast<int>(SideEpisodeList.size());
  engine::log::Info("[{}] Episodes are loaded", episodes->size());
  return true;
}

void StoryManager::SetProjectNametag() {
  // Emptied before the node is looked up, so a project without nametags ends with an empty
  // dictionary.
  DictNametag.Clear();
  const engine::Json* tags = Node(NODE_NAMETAG);
  if (!tags) {
    engine::log::Info("Nametag Info is null");
    storyNametagJSON = nullptr;
    return;
  }
  storyNametagJSON = *tags;
  ForEachRow(*tags, NODE_NAMETAG, [this](const engine::Json& row) {
    auto tag = std::make_shared<NametagData>(row);
    DictNametag.TryAdd(tag->speaker, tag);  // the first row of a speaker wins
  });
}

void StoryManager::SetProjectModels() {
  const engine::Json* models = Node(NODE_PROJECT_MODELS);
  // Thrown before anything is changed, so the earlier models stay as they were; Guarded in
  // BuildStep3 catches it.
  if (!models || !models->is_object()) throw std::runtime_error("the project detail has no object \"models\"");
  modelJson = *models;
  DictProjectModel.Clear();
  DictProjectModelDebug.Clear();
  engine::log::Info("### modelJson count : {}", models->size());
  // Both dictionaries get the same names, one with the JSON itself and one with its text form.
  for (auto& [name, model] : models->items()) {
    DictProjectModel.Set(name, model);
    DictProjectModelDebug.Set(name, engine::DumpJson(model));
  }
}

namespace {

// Reads an object of name to file rows into a dictionary of lists. A name with no files still gets
// an entry, with an empty list. The result is built aside, so if this throws, the caller's
// dictionary keeps its old contents.
OrderedDictionary<std::vector<LiveResourceData>> LiveResources(const engine::Json& node, std::string_view label,
                                                               bool logEach) {
  OrderedDictionary<std::vector<LiveResourceData>> resources;
  for (auto& [name, files] : node.items()) {
    std::vector<LiveResourceData> list;
    ForEachRow(files, label, [&list](const engine::Json& row) { list.push_back(LiveResourceData::FromFields(row)); });
    resources.Set(name, std::move(list));
    if (logEach) engine::log::Info("live object [{}] added", name);
  }
  return resources;
}

}  // namespace

void StoryManager::SetProjectLiveIllusts() {
  const engine::Json* node = Node(CommonConst::NODE_PROJECT_LIVE_ILLUSTS);
  // A missing node is accepted silently and leaves the dictionary unchanged; a node of the wrong
  // type throws into the guard of BuildStep3.
  if (!node) return;
  if (!node->is_object()) throw std::runtime_error("\"liveIllusts\" is not an object");
  DictProjectLiveIllust = LiveResources(*node, CommonConst::NODE_PROJECT_LIVE_ILLUSTS, false);
}

void StoryManager::SetProjectLiveObjects() {
  const engine::Json* node = Node(CommonConst::NODE_PROJECT_LIVE_OBJECTS);
  // Unlike the live illustrations, a missing node is logged as an error here. The dictionary keeps
  // its contents in both cases.
  if (!node) {
    engine::log::Error("the project detail has no {}", CommonConst::NODE_PROJECT_LIVE_OBJECTS);
    return;
  }
  if (!node->is_object()) throw std::runtime_error("\"liveObjects\" is not an object");
  DictProjectLiveObject = LiveResources(*node, CommonConst::NODE_PROJECT_LIVE_OBJECTS, true);
}

void StoryManager::SetProjectStaticImages() {
  // All three lists are emptied up front, because fill adds nothing for a missing node and would
  // otherwise leave the previous images in place.
  listIllustImage.clear();
  listMinicutImage.clear();
  listBackgroundImage.clear();
  auto fill = [this](std::string_view name, RecordList<StaticImageData>& list) {
    if (auto* rows = Node(name))
      ForEachRow(*rows, name, [&list](const engine::Json& row) {
        list.push_back(std::make_shared<StaticImageData>(StaticImageData::FromFields(row)));
      });
  };
  fill(CommonConst::NODE_PROJECT_ILLUSTS, listIllustImage);
  fill(CommonConst::NODE_PROJECT_MINICUTS, listMinicutImage);
  fill(CommonConst::NODE_PROJECT_BACKGROUNDS, listBackgroundImage);
  engine::log::Info("###### Static Image Count : {}/{}/{}", listIllustImage.size(), listMinicutImage.size(),
                    listBackgroundImage.size());
}

void StoryManager::SetVisualCollection() {
  const engine::Json* rows = Node(CommonConst::NODE_VISUAL_COLLECTION);
  if (!rows) return;
  // Filled aside and moved in at the end, so an exception on the way leaves the old collection
  // whole. A missing node also keeps it.
  RecordList<VisualCollectionData> list;
  ForEachRow(*rows, CommonConst::NODE_VISUAL_COLLECTION,
             [&list](const engine::Json& row) { list.push_back(std::make_shared<VisualCollectionData>(row)); });
  listVisualCollection = std::move(list);
}

// Used by the staged build and by the reply handlers. A null pointer and a JSON null are both
// logged and change nothing, so callers can pass the result of a node lookup straight in.
void StoryManager::SetRegularProjectCurrent(const engine::Json* current) {
  if (!current || current->is_null()) {
    engine::log::Error("SetRegularProjectCurrent: no play position");
    return;
  }
  engine::log::Info("SetRegularProjectCurrent Called <{}>", engine::DumpJson(*current));
  // A valid record is updated in place, so code that shares it sees the new position. A new object
  // is made when there is none yet or the held one is not valid.
  if (regularProjectCurrent && regularProjectCurrent->isValidData()) {
    regularProjectCurrent->UpdateData(*current);
    engine::log::Info("regularProjectCurrent update");
  } else {
    regularProjectCurrent = std::make_shared<ProjectCurrentData>(*current);
    engine::log::Info("regularProjectCurrent create");
  }
  CurrentEpisodeID = regularProjectCurrent->episode_id;
  CurrentEpisodeData = GetRegularEpisodeByID(CurrentEpisodeID);
  // If the episode is not found or not valid, CurrentEpisodeID and CurrentEpisodeData have already
  // taken the new values, but the title and the play states stay as they were.
  if (CurrentEpisodeData && CurrentEpisodeData->isValidData()) {
    CurrentEpisodeTitle = CurrentEpisodeData->episodeTitle;
    RefreshRegularEpisodePlayState();
  } else {
    SystemManager::ShowDebugErrorMessage(fmt::format("Invalid current main story episode : {}", CurrentEpisodeID),
                                         "SetRegularProjectCurrent");
  }
}

void StoryManager::InitSideUnlock() {
  const engine::Json* rows = Node(CommonConst::NODE_SIDE_UNLOCK);
  if (!rows) return;
  // The list is filled directly and not aside as in InitDLC: a rule under construction looks at
  // listSideUnlock, and would not find the rules above it in a local list.
  listSideUnlock.clear();
  // Each rule is built before it is added, so an "allAbilityClear" rule sees only the rules above it.
  ForEachRow(*rows, CommonConst::NODE_SIDE_UNLOCK,
             [this](const engine::Json& row) { listSideUnlock.push_back(std::make_shared<SideUnlockData>(row)); });
}

// Replaces the list as a whole, and keeps it when the detail has no "dlc". OnCompleteLoadDLC fills
// the same list from a separate request.
void StoryManager::InitDLC() {
  const engine::Json* rows = Node("dlc");
  if (!rows) return;
  RecordList<DlcMasterData> list;
  ForEachRow(*rows, "dlc", [&list](const engine::Json& row) { list.push_back(std::make_shared<DlcMasterData>(row)); });
  listDLC = std::move(list);
}

void StoryManager::InitAdvneture() {
  const engine::Json* adventure = Node("adventure");
  if (!adventure) return;
  adventureData = std::make_shared<AdventureData>(*adventure);
  // The gem count lies beside "adventure" in the detail, not inside it, and is read only when that
  // node exists.
  adventureGemQuantity = SystemManager::GetJsonNodeInt(ProjectDetailJson, "adventureGem");
}

void StoryManager::SetTimerRewardCount() {
  const engine::Json* timer = Node("timerReward");
  // Without the node the JSON and both counts keep their earlier values.
  if (!timer) {
    engine::log::Info("No timer reward node in ProjectDetailJson");
    return;
  }
  timerRewardJSON = *timer;
  timerAdRewardCount = SystemManager::GetJsonNodeInt(*timer, "ad_reward_count");
  timerRewardCount = SystemManager::GetJsonNodeInt(*timer, "timer_reward_count");
}

// Returns a reference, so the fallback must outlive the call; that is why the empty object is
// static. A reference to the real node must not be kept once ProjectDetailJson is replaced.
const engine::Json& StoryManager::GetNodeProjectModels() const {
  static const engine::Json empty = engine::Json::object();
  const engine::Json* models = Node(NODE_PROJECT_MODELS);
  return models ? *models : empty;
}

}  // namespace Vorlane
