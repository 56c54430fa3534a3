/*
 * Keeps the state of the selected story pack and exchanges it with the game server. A detail reply
 * goes through SetDetail, which fills the play position and the episode list and then looks up the
 * current episode in that list. Later replies to saves, completions and resets carry at most a new
 * position, taken in by UpdateCurrent. Each request has a callback that first passes the reply
 * through Accepted and leaves the pack's state alone when it is refused. Progress that belongs to
 * the whole project is handed on to StoryManager, and a start hands the episode to SystemManager
 * and GameManager.
 */
#include "game/story/DLCManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Signals.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/stage/GameManager.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/ProjectCurrentData.h"

namespace Vorlane {
namespace {

using engine::Json;
using engine::net::RequestPtr;
using engine::net::ResponsePtr;

// 0 stands for no project while there is no StoryManager.
int ProjectID() { return StoryManager::main ? StoryManager::main->CurrentProjectID : 0; }

// Both checks of a reply; the accepted body, or none (the checks have shown why).
const Json* Accepted(const RequestPtr& request, const ResponsePtr& response, std::string_view label) {
  // Transport is checked before content: the body is parsed for a result only once the response
  // itself has passed. A non-empty text from the second check means the server refused the
  // request.
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("{}", label);
    return nullptr;
  }
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return nullptr;
  // Points into the loader's shared field, not into the response, so a caller that needs the body
  // across further work takes a copy.
  return &NetworkLoader::checkingResultData;
}

}  // namespace

void DLCManager::Awake() {
  // A second instance, such as one brought by reloading a scene, destroys its own node and returns
  // before it can replace main.
  if (main && main.Get() != this) {
    node().Destroy();
    return;
  }
  main = this;
  // Only a node directly under the scene root is kept here; one nested deeper shares the life of
  // its parent.
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void DLCManager::OnDestroy() {
  // A destroyed duplicate also comes through here and must not clear the handle of the instance
  // that stays.
  if (main.Get() == this) main.Reset();
}

// ===== the selected pack and its detail

void DLCManager::SetDLC(std::shared_ptr<DlcMasterData> data, const Json& detail) {
  currentDLC = std::move(data);
  // Read from the member, since data has been moved from and is empty by now.
  currentDLC_ID = currentDLC ? currentDLC->dlcID : -1;
  SetDetail(detail);
}

// Each node is taken only if the reply has it, so a detail with just "dlcCurrent" moves the
// position and keeps the episode list. A null detail is stored and changes nothing else.
void DLCManager::SetDetail(const Json& detail) {
  detailJSON = detail;
  if (detail.is_null()) return;
  engine::log::Info(">> SetDLC: {}", engine::DumpJson(detail));
  if (const Json* current = SystemManager::GetJsonNode(detail, NODE_DLC_CURRENT)) {
    dlcCurrentJson = *current;
    // A new object replaces the old one here, while UpdateCurrent changes the existing one in
    // place; code holding the earlier pointer sees only the latter kind of change.
    DLC_CurrentData = std::make_shared<ProjectCurrentData>(*current);
  }
  if (const Json* episodes = SystemManager::GetJsonNode(detail, NODE_DLC_EPISODE)) {
    dlcEpisodes = *episodes;
    DLC_EpisodeList.clear();
    // The counters describe the list and are rebuilt with it. Two chapters, one side episode and
    // two endings, with one ending open and no other row marked so, give 3 regular, 2 endings and
    // 1 unlocked.
    regularEpisodeCount = totalEndingCount = unlockEndingCount = 0;
    if (episodes->is_array()) {
      for (const auto& row : *episodes) {
        auto episode = std::make_shared<EpisodeData>(row);
        if (episode->endingOpen) ++unlockEndingCount;
        if (episode->episodeType == EpisodeType::Ending)
          ++totalEndingCount;
        else
          ++regularEpisodeCount;
        DLC_EpisodeList.push_back(std::move(episode));
      }
    }
  }
  // Has to follow the list, because the lookup searches the episodes just read.
  SetCurrentEpisode();
}

void DLCManager::SetCurrentEpisode() {
  // Null without a position or when the list has no such id. This is logged and not treated as a
  // stop, so users of DLC_CurrentEpisode must expect null.
  DLC_CurrentEpisode = DLC_CurrentData ? GetDLC_EpisodeData(DLC_CurrentData->episode_id) : nullptr;
  if (!DLC_CurrentEpisode || !DLC_CurrentEpisode->isValidData())
    engine::log::Error("유효하지 않은 DLC 플레이 에피소드 or 아직 해금되지 않은 에피소드");
}

// Returns false and leaves everything alone when the reply has no position, which lets callers
// skip the episode lookup.
bool DLCManager::UpdateCurrent(const Json& reply) {
  const Json* current = SystemManager::GetJsonNode(reply, NODE_DLC_CURRENT);
  if (!current) return false;
  dlcCurrentJson = *current;
  if (DLC_CurrentData)
    DLC_CurrentData->UpdateData(*current);
  else
    DLC_CurrentData = std::make_shared<ProjectCurrentData>(*current);
  return true;
}

// ===== lookups

std::shared_ptr<EpisodeData> DLCManager::GetDLC_EpisodeData(int episodeID) const {
  // The first match in list order wins; an unknown id gives null.
  for (const auto& episode : DLC_EpisodeList)
    if (episode->episodeID == episodeID) return episode;
  return nullptr;
}

bool DLCManager::HasEndingEpisode() const {
  for (const auto& episode : DLC_EpisodeList)
    if (episode->episodeType == EpisodeType::Ending) return true;
  return false;
}

int DLCManager::GetFirstEpisodeID() const {
  if (!currentDLC || currentDLC->dlcID < 0) return -1;
  // Type and number must both match, so a side episode or an ending numbered 1 is passed over.
  for (const auto& episode : DLC_EpisodeList)
    if (episode->episodeType == EpisodeType::Chapter && episode->episodeNumber == 1) return episode->episodeID;
  return -1;
}

std::shared_ptr<EpisodeData> DLCManager::GetNextRegularEpisode(const std::shared_ptr<EpisodeData>& current) const {
  if (!current || current->episodeType == EpisodeType::Ending || current->episodeType == EpisodeType::Side)
    return nullptr;
  // After number 3 this takes the first row numbered 4; if several share that number, list order
  // decides. A gap in the numbers ends the search with null.
  for (const auto& episode : DLC_EpisodeList)
    if (episode->episodeNumber == current->episodeNumber + 1) return episode;
  return nullptr;
}

// ===== play

void DLCManager::StartDLC_Episode() {
  if (DLC_State == StoryState::End) {
    if (GameManager::main) GameManager::main->EndGame();
    return;
  }
  // Set further down and not cleared in this class, so a repeated tap cannot start the episode
  // twice.
  if (isGameStarting) return;
  isDLC_Play = true;
  // Handed over before "GameBegin" goes out, so receivers of the signal already find the episode
  // to play.
  if (SystemManager::main) SystemManager::main->givenEpisodeData = DLC_CurrentEpisode;
  engine::ui::Signals::Send("Common", "GameBegin", "");
  if (StoryLobbyManager::main) StoryLobbyManager::main->CleanLobbyLive2D();
  isGameStarting = true;
  // UpdateUserDLC_Current sends nothing while this is false, so it is switched on before play
  // begins.
  if (UserManager::main) UserManager::main->useRecord = true;
  // Both parts of the position are needed to resume: scene 12 with script 340 resumes there, scene
  // 12 with script 0 starts anew.
  if (DLC_CurrentData && DLC_CurrentData->scene_id > 0 && DLC_CurrentData->script_no > 0) {
    engine::log::Info("DLC Resume Play!!!");
    GameManager::SetResumeGame(DLC_CurrentData->scene_id, DLC_CurrentData->script_no);
  } else {
    GameManager::SetNewGame();
  }
}

void DLCManager::SendRedirectDLC() { engine::ui::Signals::Send("Common", "RedirectDLC", ""); }

void DLCManager::UpdateUserDLC_Current(int episodeID, int sceneID, int64_t scriptNO, bool needSync) {
  // Only an existing UserManager with useRecord off blocks the save; without a UserManager the
  // request still goes out.
  if (UserManager::main && !UserManager::main->useRecord) return;
  Json body = Json::object();
  body[std::string(CommonConst::FUNC)] = "updateUserDLC_Current";
  // The pack's record is preferred, with the stored id as fallback when no record is held.
  body["dlc_id"] = currentDLC ? currentDLC->dlcID : currentDLC_ID;
  // The same id is sent under two keys, this one and COL_EPISODE_ID.
  body["episodeID"] = episodeID;
  body[std::string(CommonConst::COL_EPISODE_ID)] = episodeID;
  body["scene_id"] = sceneID;
  body["script_no"] = scriptNO;
  NetworkLoader::SendPost(engine::Bind(this, &DLCManager::CallbackUpdateUserDLC_Current), std::move(body), needSync,
                          true);
}

void DLCManager::CallbackUpdateUserDLC_Current(const RequestPtr& request, const ResponsePtr& response) {
  const Json* reply = Accepted(request, response, "CallbackUpdateUserDLC_Current");
  if (reply) UpdateCurrent(*reply);
}

// Only builds the body and changes no state; RequestCompleteDLC_Episode does the local bookkeeping
// and the sending.
Json DLCManager::BuildCompleteRequest(const std::shared_ptr<EpisodeData>& nextEpisode, int lastSceneID) const {
  Json body = Json::object();
  body[std::string(CommonConst::COL_PROJECT_ID)] = ProjectID();
  body[std::string(CommonConst::COL_EPISODE_ID)] = StoryManager::main ? StoryManager::main->CurrentEpisodeID : 0;
  body["dlc_id"] = currentDLC ? currentDLC->dlcID : currentDLC_ID;
  bool hasNext = nextEpisode && nextEpisode->isValidData();
  // A pack without endings reports is_next_ending as 1 when nothing follows, and as 0 with the id
  // when something does. In a pack with endings the flag follows the next episode's type: an
  // ending with id 57 gives 1 and 57. With no valid next episode such a pack sends neither field.
  if (!HasEndingEpisode()) {
    body["is_next_ending"] = hasNext ? 0 : 1;
    if (hasNext) body["next_episode_id"] = nextEpisode->episodeID;
  } else if (hasNext) {
    body["is_next_ending"] = nextEpisode->episodeType == EpisodeType::Ending ? 1 : 0;
    body["next_episode_id"] = nextEpisode->episodeID;
  }
  // A scene id of 0 or less means there is no last scene to report, and the field is left out.
  if (lastSceneID > 0) body["scene_id"] = lastSceneID;
  body[std::string(CommonConst::FUNC)] = "requestCompleteDLC_Episode";
  return body;
}

void DLCManager::RequestCompleteDLC_Episode(const std::shared_ptr<EpisodeData>& nextEpisode, int lastSceneID) {
  Json body = BuildCompleteRequest(nextEpisode, lastSceneID);
  bool hasNext = nextEpisode && nextEpisode->isValidData();
  if (!HasEndingEpisode() && !hasNext) engine::log::Info("Next Episode is Null)");
  // Reaching an ending of the pack opens it in its list at once.
  if (HasEndingEpisode() && hasNext && nextEpisode->episodeType == EpisodeType::Ending) nextEpisode->endingOpen = true;
  // The last scene enters the local history and progress right away, without waiting for the
  // reply; the episode itself is entered in the callback, once the server has accepted it.
  if (lastSceneID > 0 && StoryManager::main) {
    StoryManager::main->AddUserProjectSceneHist(lastSceneID);
    StoryManager::main->AddSceneProgress(lastSceneID);
  }
  NetworkLoader::SendPost(engine::Bind(this, &DLCManager::CallbackRequestCompleteDLC_Episode), std::move(body), false,
                          true);
}

void DLCManager::CallbackRequestCompleteDLC_Episode(const RequestPtr& request, const ResponsePtr& response) {
  const Json* reply = Accepted(request, response, "CallbackRequestCompleteDLC_Episode");
  if (!reply) return;
  engine::log::Info(">> CallbackRequestCompleteDLC_Episode : {}", response->Text());
  int episodeID = SystemManager::GetJsonNodeInt(*reply, CommonConst::COL_EPISODE_ID);
  // The position is refreshed first, then the current episode is looked up from it. This happens
  // even if the reply names no completed episode, in which case the history below is left alone.
  if (UpdateCurrent(*reply)) SetCurrentEpisode();
  if (episodeID <= 0) return;
  if (StoryManager::main) {
    StoryManager::main->AddUserEpisodeHistory(episodeID);
    StoryManager::main->AddUserEpisodeProgress(episodeID);
  }
  // Marks the record the running game holds, so that it agrees with the history just written.
  if (GameManager::main && GameManager::main->currentEpisodeData) GameManager::main->currentEpisodeData->isClear = true;
}

// ===== purchase and reset

void DLCManager::PurchaseDLC() {
  if (!currentDLC) {
    engine::log::Error("PurchaseDLC: no pack selected");
    return;
  }
  // Checked before anything is sent. Without a UserManager the balance cannot be checked, and the
  // same alert is shown.
  if (!UserManager::main || !UserManager::main->CheckEnergyProperty(currentDLC->salePrice)) {
    SystemManager::ShowSimpleAlertLocalize("80142", false);
    return;
  }
  Json body = Json::object();
  body[std::string(CommonConst::FUNC)] = "purchaseDLC";
  body[std::string(CommonConst::COL_PROJECT_ID)] = ProjectID();
  body["dlc_id"] = currentDLC->dlcID;
  NetworkLoader::SendPost(engine::Bind(this, &DLCManager::CallbackPurchaseDLC), std::move(body), true, true);
}

void DLCManager::CallbackPurchaseDLC(const RequestPtr& request, const ResponsePtr& response) {
  const Json* reply = Accepted(request, response, "CallbackPurchaseDLC");
  if (!reply) return;
  // A copy, because the steps below run other managers and view callbacks while the accepted body
  // sits in the loader's shared field.
  Json detail = *reply;
  if (currentDLC) currentDLC->hasDLC = true;
  // The balance on screen follows the purchase when the server says what is left.
  if (UserManager::main) UserManager::main->SetBankInfo(detail, true);
  // SetDetail and not SetDLC: the selection stays, and only its content is read again.
  SetDetail(detail);
  // The views refill from this object, so they are called after hasDLC, the balance and the detail
  // are in place. Either callback may be unset.
  if (OnPurchaseDLC_Detail) OnPurchaseDLC_Detail();
  if (OnPurchaseDLC_Main) OnPurchaseDLC_Main();
  SystemManager::ShowOneButtonMessagePopup(
      FormatText(SystemManager::GetLocalizedText("6609"), currentDLC ? currentDLC->dlcTitle : std::string()));
}

void DLCManager::ResetDLC() {
  Json body = Json::object();
  body[std::string(CommonConst::FUNC)] = "resetDLC";
  body[std::string(CommonConst::COL_PROJECT_ID)] = ProjectID();
  // The server is given the first chapter's id, not the one at the play position.
  body[std::string(CommonConst::COL_EPISODE_ID)] = GetFirstEpisodeID();
  body["dlc_id"] = currentDLC ? currentDLC->dlcID : currentDLC_ID;
  NetworkLoader::SendPost(engine::Bind(this, &DLCManager::CallbackResetDLC), std::move(body), true, true);
}

void DLCManager::CallbackResetDLC(const RequestPtr& request, const ResponsePtr& response) {
  const Json* accepted = Accepted(request, response, "CallbackResetDLC");
  if (!accepted) return;
  // Copied for the same reason as in CallbackPurchaseDLC: several StoryManager calls follow, each
  // reading another node of it.
  Json reply = *accepted;
  if (auto* story = StoryManager::main.Get()) {
    // A node the reply lacks is kept as it is.
    if (auto* node = SystemManager::GetJsonNode(reply, CommonConst::NODE_EPISODE_PROGRESS))
      story->SetNodeUserEpisodeProgress(*node);
    if (auto* node = SystemManager::GetJsonNode(reply, CommonConst::NODE_SCENE_PROGRESS))
      story->SetNodeStorySceneProgress(*node);
    if (auto* node = SystemManager::GetJsonNode(reply, CommonConst::NODE_SELECTION_PROGRESS))
      story->SetNodeUserProjectSelectionProgress(*node);
    if (auto* node = SystemManager::GetJsonNode(reply, CommonConst::NODE_RAW_STORY_ABILITY))
      story->UpdateRawStoryAbility(*node);
    if (auto* node = SystemManager::GetJsonNode(reply, CommonConst::NODE_USER_ABILITY))
      story->SetStoryAbilityDictionary(*node, true);
  }
  // The reset does not reload the episodes, so the new position is looked up in the list already
  // held.
  if (UpdateCurrent(reply)) SetCurrentEpisode();
  SystemManager::ShowOneButtonMessagePopupLocalize("6620");
  if (OnPurchaseDLC_Detail) OnPurchaseDLC_Detail();
}

// ===== detail in the background

void DLCManager::RequestBackgroundDetailDLC(int dlcID, engine::Callback callback) {
  // One slot shared by all requests: a second request before the first reply replaces the waiting
  // callback. It is filled before the request is sent, so the reply finds it.
  OnBackgroundDetailLoad = std::move(callback);
  // The selection changes at once, even to null for an unknown id; currentDLC_ID follows when the
  // reply reaches SetDLC.
  currentDLC = StoryManager::main ? StoryManager::main->FindDLC(dlcID) : nullptr;
  if (!currentDLC || currentDLC->dlcID < 0) {
    engine::log::Error("{} 아이디의 DLC 정보 없음!", dlcID);
    return;
  }
  NetworkLoader::RequestDLCDetail(currentDLC->dlcID, engine::Bind(this, &DLCManager::CallbackDetail));
}

void DLCManager::CallbackDetail(const RequestPtr& request, const ResponsePtr& response) {
  const Json* reply = Accepted(request, response, "CallbackDetail");
  if (!reply) return;
  SetDLC(currentDLC, *reply);
  if (OnBackgroundDetailLoad) {
    // Moved out and cleared before the call, so the callback can itself request another detail
    // without its new callback being wiped afterwards.
    auto callback = std::move(OnBackgroundDetailLoad);
    OnBackgroundDetailLoad.Reset();
    callback();
  }
}

}  // namespace Vorlane
