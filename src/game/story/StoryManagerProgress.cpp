// Progress bookkeeping: the store keeps its copy of the user's progress current by editing the progress
// nodes of the project detail in place, and sends the requests that go with it.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Signals.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/frame/ViewLobby.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/AdventureData.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {
namespace {

using engine::Json;
using engine::net::RequestPtr;
using engine::net::ResponsePtr;

// Starts a request body with the function name; callers add their own fields before sending.
Json Body(std::string_view func) {
  Json body = Json::object();
  body[std::string(CommonConst::FUNC)] = func;
  return body;
}

// Ids in the progress nodes are compared as decimal text, whatever their JSON type.
bool HoldsId(const Json& node, int id) {
  // A node that is not a list holds no ids, so callers that go on to append test the type
  // themselves.
  if (!node.is_array()) return false;
  // Formatted once ahead of the loop; 12 is then found whether the list holds the number 12 or the
  // text "12".
  std::string wanted = fmt::format("{}", id);
  for (const auto& value : node)
    if (SystemManager::ValueText(value) == wanted) return true;
  return false;
}

// The reply of a handler that runs the transport check only: a server may leave "result" out, so a
// body without one is valid. Text that is not a JSON object, or a "result" that does not read as a
// non-zero integer, is a refusal: shown as one, and none is returned so that nothing changes.
std::optional<Json> AcceptedWithoutResult(const ResponsePtr& response) {
  auto parsed = engine::ParseJson(response->Text());
  // An object without "result" is taken as it is and skips the result check. A body with
  // "result":0 goes on to the check, and so does text that did not parse, so that the refusal is
  // shown.
  if (parsed && parsed->is_object() && !parsed->contains("result")) return parsed;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return std::nullopt;
  return parsed;
}

// The reply of a handler that runs both checks.
std::optional<Json> Accepted(const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return std::nullopt;
  // The check leaves the parsed reply in checkingResultData, which the next check may overwrite.
  // The copy is therefore taken straight after it.
  return NetworkLoader::checkingResultData;
}

}  // namespace

int StoryManager::ShuffleIndex(int i) { return engine::Chance().Range(0, i); }

// ===== node edits

Json& StoryManager::ProgressNode(std::string_view name, Json kind) {
  // InitStoryInfo sets the detail to null, so an edit made before the next reply has to create the
  // object first.
  if (!ProjectDetailJson.is_object()) ProjectDetailJson = Json::object();
  Json& node = ProjectDetailJson[std::string(name)];
  // An absent key comes out of the lookup as null and takes the wanted kind. A node that already
  // has another type is returned unchanged, so callers that append check the type first.
  if (node.is_null()) node = std::move(kind);
  return node;
}

// Takes one node over from a reply; a node the reply leaves out keeps its present value. The array
// passed to ProgressNode is a mere placeholder that is overwritten at once, so nodes that are
// objects work too.
void StoryManager::ReplaceFromReply(const Json& reply, std::string_view name) {
  const Json* node = SystemManager::GetJsonNode(reply, name);
  if (!node) return;
  ProgressNode(name, Json::array()) = *node;
}

// Appends without looking for duplicates, unlike the scene lists below: finishing episode 7 twice
// puts 7 in the list twice.
void StoryManager::AddUserEpisodeHistory(int playEpisodeID) {
  Json& history = ProgressNode(CommonConst::NODE_EPISODE_HISTORY, Json::array());
  if (history.is_array()) history.push_back(playEpisodeID);
}

void StoryManager::AddUserEpisodeProgress(int playEpisodeID) {
  Json& progress = ProgressNode(CommonConst::NODE_EPISODE_PROGRESS, Json::array());
  if (progress.is_array()) progress.push_back(playEpisodeID);
}

// A scene id is kept once, however often the scene is passed.
void StoryManager::AddUserProjectSceneHist(int sceneID) {
  Json& history = ProgressNode(CommonConst::NODE_SCENE_HISTORY, Json::array());
  if (history.is_array() && !HoldsId(history, sceneID)) history.push_back(sceneID);
}

void StoryManager::AddSceneProgress(int sceneID) {
  Json& progress = ProgressNode(CommonConst::NODE_SCENE_PROGRESS, Json::array());
  if (!progress.is_array() || HoldsId(progress, sceneID)) return;
  progress.push_back(sceneID);
  engine::log::Info("AddSceneProgress : {}", engine::DumpJson(progress));
}

// Replaces the node as a whole. Going through ProgressNode makes sure that there is a detail
// object to write into.
void StoryManager::SetNodeUserEpisodeProgress(const Json& node) {
  ProgressNode(CommonConst::NODE_EPISODE_PROGRESS, Json::array()) = node;
}

void StoryManager::SetNodeStorySceneProgress(const Json& node) {
  ProgressNode(CommonConst::NODE_SCENE_PROGRESS, Json::array()) = node;
}

void StoryManager::SetNodeUserProjectSelectionProgress(const Json& node) {
  ProgressNode(CommonConst::NODE_SELECTION_PROGRESS, Json::object()) = node;
}

void StoryManager::UpdateRawStoryAbility(const Json& newData) {
  ProgressNode(CommonConst::NODE_RAW_STORY_ABILITY, Json::array()) = newData;
}

// Choices are kept as an object of episode id to a list of records. A reply for episode 12 with
// target scene 305 adds a record with target_scene_id 305 to the list under "12", behind those
// already there.
void StoryManager::UpdateNodeUserProjectSelectionProgress(const Json& reply) {
  Json& progress = ProgressNode(CommonConst::NODE_SELECTION_PROGRESS, Json::object());
  // Access by a text key needs an object, so a node of any other type is dropped and started
  // afresh.
  if (!progress.is_object()) progress = Json::object();
  Json& records = progress[SystemManager::GetJsonNodeString(reply, CommonConst::COL_EPISODE_ID)];
  // Covers the first choice of an episode, where the new key is still null, as well as a value of
  // the wrong type.
  if (!records.is_array()) records = Json::array();
  records.push_back({{"target_scene_id", SystemManager::GetJsonNodeInt(reply, "target_scene_id")},
                     {"selection_data", SystemManager::GetJsonNodeString(reply, "selection_data")}});
}

void StoryManager::SetPurchaseSelection(const Json& reply, int episodeID) {
  Json& purchases = ProgressNode(CommonConst::NODE_SELECTION_PURCHASE, Json::object());
  // Here a node of the wrong type is logged and left alone, where the selection progress above
  // would be replaced.
  if (!purchases.is_object()) {
    engine::log::Error("SetPurchaseSelection : selection purchase 정보가 없음!!");
    return;
  }
  // The key is the id as decimal text, the form in which IsPurchaseSelection is given it.
  Json& records = purchases[fmt::format("{}", episodeID)];
  if (!records.is_array()) records = Json::array();
  records.push_back(reply);
}

// Group and number must match within the same record. An episode without purchases, or a node that
// is not a list, counts as not purchased.
bool StoryManager::IsPurchaseSelection(const std::string& episodeID, int selectionGroup, int selectionNo) const {
  const Json* records = SystemManager::GetJsonNode(Node(CommonConst::NODE_SELECTION_PURCHASE), episodeID);
  if (!records || !records->is_array()) return false;
  for (const auto& record : *records)
    if (SystemManager::GetJsonNodeInt(record, "selection_group") == selectionGroup &&
        SystemManager::GetJsonNodeInt(record, "selection_no") == selectionNo)
      return true;
  return false;
}

// ===== items and gallery

void StoryManager::UpdateProjectItems(int itemID, int quantity) {
  // The quantity is the new total, not a difference. With 3 the item is held with count 3 and is
  // unlocked; a later 0 clears hasItem and the count but leaves is_unlock true. The search ends at
  // the first item with the id, and an unknown id changes nothing.
  for (const auto& item : allItemDataList) {
    if (item->item_id != itemID) continue;
    item->hasItem = quantity > 0;
    item->hasItemCount = quantity;
    // An item held now has been obtained: it counts for the collection from now on, also once used.
    if (quantity > 0) item->is_unlock = true;
    // Called once the new quantity is in the record.
    item->CheckItemEffect();
    engine::log::Info("아이템 {} 보유 수량 업데이트, {}", item->item_name, quantity);
    return;
  }
}

// Here quantities are added to what is held, unlike the overload above: an item with count 2 and a
// reward of 3 ends at 5. Two rewards for the same item both count, and null entries are skipped.
void StoryManager::UpdateProjectItems(const std::vector<std::shared_ptr<AdventureRewardData>>& rewards) {
  engine::log::Info("아이템 리스트 업데이트");
  for (const auto& reward : rewards) {
    if (!reward) continue;
    for (const auto& item : allItemDataList) {
      if (item->item_id != reward->item_id) continue;
      item->hasItem = true;
      item->hasItemCount += reward->quantity;
      engine::log::Info("일치");
      engine::log::Info("아이템 {} 보유 수량 업데이트, {}", item->item_name, item->hasItemCount);
      break;
    }
  }
}

// The owned quantities of a reply's "property" rows.
void StoryManager::UpdateItemOwnership(const Json& propertyData) {
  // A reply without usable "property" rows changes no item.
  if (!propertyData.is_array()) return;
  for (const auto& row : propertyData)
    UpdateProjectItems(SystemManager::GetJsonNodeInt(row, "item_id"),
                       SystemManager::GetJsonNodeInt(row, "current_quantity"));
}

// Id and type must both match. The loop does not stop at the first hit, so each matching entry is
// marked.
void StoryManager::UnlockVisualCollection(int resourceID, const std::string& type) {
  engine::log::Info("😀 UnlockVisualCollection : {} / {}", resourceID, type);
  for (const auto& entry : listVisualCollection)
    if (entry->resource_id == resourceID && entry->visual_type == type) entry->has_collection = true;
}

// ===== requests

void StoryManager::RequestDLCList() {
  // The reply goes to OnCompleteLoadDLC, which replaces listDLC.
  NetworkLoader::SendPost(engine::Bind(this, &StoryManager::OnCompleteLoadDLC), Body("getPackageDLC"), false, false);
}

// Sends nothing for a scene already in the progress. The overload with an episode id does no such
// test and sends on each call.
void StoryManager::UpdateSceneIDRecord(int scene_id) {
  if (CheckSceneProgress(scene_id)) return;
  UpdateSceneIDRecord(CurrentEpisodeID, scene_id);
}

void StoryManager::UpdateSceneIDRecord(int episode_id, int scene_id) {
  engine::log::Info("UpdateSceneIDRecord : {} / {}", episode_id, scene_id);
  Json body = Body(NetworkLoader::FUNC_UPDATE_EPISODE_SCENE_RECORD);
  body[std::string(CommonConst::COL_EPISODE_ID)] = episode_id;
  body["scene_id"] = scene_id;
  // Nobody waits for the answer: the scene counts as passed here at once.
  NetworkLoader::SendPost({}, std::move(body), false, false);
  // History and progress are separate nodes and both take the scene. A repeated id is filtered out
  // by each of them.
  AddUserProjectSceneHist(scene_id);
  AddSceneProgress(scene_id);
}

void StoryManager::ClearSelectedEpisodeSceneProgress(int project_id, int episode_id, engine::Callback cb) {
  engine::log::Info("<color=white>ClearSelectedEpisodeSceneProgress</color>");
  // Stored before the request is sent, for the reply handler to run. There is one slot, so a
  // second call before the first reply replaces the first callback.
  OnCleanUserEpisodeProgress = std::move(cb);
  Json body = Body(NetworkLoader::FUNC_CLEAN_EPISODE_SCENE_PROGRESS);
  body[std::string(CommonConst::COL_PROJECT_ID)] = project_id;
  body[std::string(CommonConst::COL_EPISODE_ID)] = episode_id;
  NetworkLoader::SendPost(engine::Bind(this, &StoryManager::CallbackClearSelectedEpisodeSceneHistory), std::move(body),
                          false, true);
}

// The reply goes straight to the caller's handler and nothing is recorded here;
// SetPurchaseSelection is what adds a purchase to the store's copy.
void StoryManager::PurchaseSelection(int selectionGroup, int selectionNo, int price, const std::string& scriptData,
                                     engine::net::OnReply cb) {
  Json body = Body("purchaseSelection");
  body[std::string(CommonConst::COL_EPISODE_ID)] = CurrentEpisodeID;
  body["selection_group"] = selectionGroup;
  body["selection_no"] = selectionNo;
  body["script_text"] = scriptData;
  body["price"] = price;
  NetworkLoader::SendPost(std::move(cb), std::move(body), true, true);
}

void StoryManager::RequestCompleteEpisodeOptimized(const std::shared_ptr<EpisodeData>& nextEpisode, int lastSceneID) {
  Json body = Json::object();
  body[std::string(CommonConst::COL_EPISODE_ID)] = CurrentEpisodeID;
  // Without a valid next episode both keys are left out of the body.
  if (nextEpisode && nextEpisode->isValidData()) {
    body["next_episode_id"] = nextEpisode->episodeID;
    body["is_next_ending"] = nextEpisode->episodeType == EpisodeType::Ending;
  }
  // Zero or less means that there is no last scene to record. A real one counts as passed at once,
  // before the reply arrives.
  if (lastSceneID > 0) {
    body["scene_id"] = lastSceneID;
    AddUserProjectSceneHist(lastSceneID);
    AddSceneProgress(lastSceneID);
  }
  body[std::string(CommonConst::FUNC)] = NetworkLoader::FUNC_EPISODE_COMPLETE;
  // Without a UserManager the flag is sent as true.
  body["useRecord"] = !UserManager::main || UserManager::main->useRecord;
  NetworkLoader::SendPost(engine::Bind(this, &StoryManager::CallbackRequestCompleteEpisode), std::move(body), false,
                          true);
}

void StoryManager::SetMainCharacter(const std::string& speaker) {
  // Choosing the present main speaker again sends nothing.
  if (GetMainLobbyCostumeSpeaker() == speaker) return;
  Json body = SystemManager::GetEmptyJSON();
  body[std::string(CommonConst::FUNC)] = "setLobbyMainCharacter";
  body["speaker"] = speaker;
  NetworkLoader::SendPost(engine::Bind(this, &StoryManager::OnCompleteSetMain), std::move(body), false, false);
  // The lobby switches without waiting for the reply; OnCompleteSetMain only checks it.
  SetNewMainLobbySpeakerCostume(speaker);
}

// ===== reply handlers

void StoryManager::CallbackUpdateProjectCurrent(const RequestPtr& request, const ResponsePtr& response) {
  // Handed to the transport check as its callback, so the "Restart" signal is left to that check
  // and not sent from this handler.
  auto restart = engine::Callback::Free([] { engine::ui::Signals::Send("Common", "Restart", ""); });
  if (!NetworkLoader::CheckResponseValidation(request, response, false, restart)) return;
  auto reply = AcceptedWithoutResult(response);
  if (!reply) return;
  resultProjectCurrent = *reply;
  // The reply itself is the play position, not a node within it. It is kept in a member first, and
  // the pointer refers to that copy.
  SetRegularProjectCurrent(&resultProjectCurrent);
}

// The choice enters the store's copy only after both checks have passed, and it is read from the
// reply, not from what was sent.
void StoryManager::CallbackUpdateUserSelectionRecord(const RequestPtr& request, const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  auto reply = Accepted(response);
  if (!reply) return;
  engine::log::Info("CallbackUpdateUserSelectionRecord : {}", response->Text());
  resultSelectionRecord = *reply;
  UpdateNodeUserProjectSelectionProgress(resultSelectionRecord);
}

// What both resets bring back: the scenes passed, the play position, the choices and the ability grants.
void StoryManager::TakeResetProgress(const Json& reply) {
  ReplaceFromReply(reply, CommonConst::NODE_SCENE_PROGRESS);
  // When the reply has no position, the lookup gives null, which is logged and leaves the present
  // position in place.
  SetRegularProjectCurrent(SystemManager::GetJsonNode(reply, CommonConst::NODE_PROJECT_CURRENT));
  ReplaceFromReply(reply, CommonConst::NODE_SELECTION_PROGRESS);
  ReplaceFromReply(reply, CommonConst::NODE_RAW_STORY_ABILITY);
  // Passing true updates the ability records in place, so items and profiles that hold them stay
  // connected.
  if (auto* ability = SystemManager::GetJsonNode(reply, CommonConst::NODE_USER_ABILITY))
    SetStoryAbilityDictionary(*ability, true);
}

// Brings the store, the profile and the user's balances up to date first, and only then shows the
// message, refreshes the lobby and sends the user home, so that the views read the reset state.
void StoryManager::CallbackResetEpisodeProgress(const RequestPtr& request, const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("CallbackResetEpisodeProgress");
    return;
  }
  auto reply = Accepted(response);
  if (!reply) return;
  resultEpisodeReset = *reply;
  engine::log::Info("CallbackResetEpisodeProgress : {}", engine::DumpJson(resultEpisodeReset));
  // Episode progress is replaced here and not in TakeResetProgress, since starting an episode over
  // leaves that node alone.
  ReplaceFromReply(resultEpisodeReset, CommonConst::NODE_EPISODE_PROGRESS);
  TakeResetProgress(resultEpisodeReset);
  RefreshProfile();
  if (UserManager::main) {
    UserManager::main->SetBankInfo(resultEpisodeReset, true);
    UserManager::main->SetPropertyData(resultEpisodeReset);
  }
  SystemManager::ShowOneButtonMessagePopupLocalize("6167");
  RefreshRegularEpisodePlayState();
  if (StoryLobbyManager::main) StoryLobbyManager::main->InitMainStoryProcess();
  // The action may be unset, so it is tested before the call, like the managers above.
  if (ViewLobby::ActionRefreshCurrentEpisode) ViewLobby::ActionRefreshCurrentEpisode();
  engine::ui::Signals::Send("Common", "RedirectHome", "");
}

void StoryManager::CallbackRequestOtomeEpisodeAdReward(const RequestPtr& request, const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  auto reply = Accepted(response);
  if (!reply) return;
  engine::log::Info("### CallbackRequestOtomeEpisodeAdReward : {}", response->Text());
  // The balance is taken from the reply as a whole; add_value serves just the popup, as text and
  // as amount.
  if (UserManager::main) UserManager::main->SetBankInfo(*reply, true);
  int quantity = SystemManager::GetJsonNodeInt(*reply, "add_value");
  SystemManager::ShowResourcePopup(FormatText(SystemManager::GetLocalizedText("4003"), quantity), quantity);
}

void StoryManager::CallbackStartOverEpisode(const RequestPtr& request, const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("CallbackStartOverEpisode");
    return;
  }
  auto reply = AcceptedWithoutResult(response);
  if (!reply) return;
  resultEpisodeReset = *reply;
  engine::log::Info("CallbackStartOverEpisode : {}", engine::DumpJson(resultEpisodeReset));
  // Progress is reset before RetryPlay, so the replay begins from the new state. Without a
  // GameManager the reset still takes place.
  TakeResetProgress(resultEpisodeReset);
  if (GameManager::main) GameManager::main->RetryPlay();
}

void StoryManager::CallbackClearSelectedEpisodeSceneHistory(const RequestPtr& request, const ResponsePtr& response) {
  // The episode's start waits for this reply: a request given up leads back once its message is read.
  auto loadingFailed = engine::Callback::Free([] { engine::ui::Signals::Send("Game", "gameLoadingFailed", ""); });
  // On a transport failure the signal is left to the callback given to the check, so this branch
  // sends none itself; a refused reply, further down, sends it directly.
  if (!NetworkLoader::CheckResponseValidation(request, response, false, loadingFailed)) {
    engine::log::Error("CallbackClearSelectedEpisodeSceneHistory");
    return;
  }
  auto reply = AcceptedWithoutResult(response);
  if (!reply) {
    // The episode's start waits for this reply; without it the script is never asked for.
    engine::ui::Signals::Send("Game", "gameLoadingFailed", "");
    return;
  }
  // The cleaned scene list is in place before the waiting callback runs, so the callback sees the
  // new progress.
  ReplaceFromReply(*reply, CommonConst::NODE_SCENE_PROGRESS);
  if (OnCleanUserEpisodeProgress) OnCleanUserEpisodeProgress();
}

void StoryManager::CallbackRequestCompleteEpisode(const RequestPtr& request, const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("CallbackRequestCompleteEpisode");
    return;
  }
  auto reply = AcceptedWithoutResult(response);
  if (!reply) return;
  engine::log::Info(">> CallbackRequestCompleteEpisode : {}", response->Text());
  resultEpisodeRecord = *reply;
  int episodeID = SystemManager::GetJsonNodeInt(resultEpisodeRecord, CommonConst::COL_EPISODE_ID);
  // An id of zero or less records no episode as finished, but the play position further down is
  // still taken from the reply.
  if (episodeID > 0) {
    AddUserEpisodeHistory(episodeID);
    AddUserEpisodeProgress(episodeID);
    // Marks the record that the running game holds, so it shows as cleared without a new project
    // detail.
    if (GameManager::main && GameManager::main->currentEpisodeData)
      GameManager::main->currentEpisodeData->isClear = true;
  }
  SetRegularProjectCurrent(SystemManager::GetJsonNode(resultEpisodeRecord, CommonConst::NODE_PROJECT_CURRENT));
}

void StoryManager::OnCompleteLoadDLC(const RequestPtr& request, const ResponsePtr& response) {
  engine::log::Info(" >>> OnCompleteLoadDLC <<< ");
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("CallbackUpdateEpisodeRecord");
    return;
  }
  auto reply = Accepted(response);
  if (!reply) return;
  // A reply without "dlc" is read as the list itself.
  const Json* rows = SystemManager::GetJsonNode(*reply, "dlc");
  // rows now points into reply, which therefore has to live until the loop below is done.
  if (!rows) rows = &*reply;
  // Emptied before the type test, so an accepted reply that is not a list leaves no DLC entries.
  listDLC.clear();
  if (!rows->is_array()) return;
  for (const auto& row : *rows) listDLC.push_back(std::make_shared<DlcMasterData>(row));
}

void StoryManager::OnCompleteSetMain(const RequestPtr& request, const ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  // Run for its check alone, which shows a refusal; the returned data is not used, as
  // SetMainCharacter has already changed the costume.
  Accepted(response);
}

}  // namespace Vorlane
