// The request builders whose replies the story store and the story scene read.
#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

// Both ids fall back to 0 while there is no StoryManager, so a request body always carries a
// number.
int CurrentEpisodeID() { return StoryManager::main ? StoryManager::main->CurrentEpisodeID : 0; }
int CurrentProjectID() { return StoryManager::main ? StoryManager::main->CurrentProjectID : 0; }

// Binds a reply to the story store as it exists at the moment of sending. Without a store the
// handler is empty, and the reply gets only the transport check of OnResponseEmptyPostProcess.
NetworkLoader::ReplyHandler ToStore(void (StoryManager::*method)(const NetworkLoader::RequestPtr&,
                                                                 const NetworkLoader::ResponsePtr&)) {
  if (!StoryManager::main) return {};
  return engine::Bind(StoryManager::main, method);
}

}  // namespace

// The episode comes from the store at the time of the call, while the scene and the selection come
// from the caller. The PATCH runs in the background but is listed as pending, so CheckServerWork
// returns false until it is answered or given up.
void NetworkLoader::UpdateUserSelectionRecord(int targetSceneID, int selectionGroup, int selectionNo,
                                              const std::string& selectionData) {
  engine::Json body = NetworkLoader::RequestBody("updateUserSelectionProgress");
  body[std::string(CommonConst::COL_EPISODE_ID)] = CurrentEpisodeID();
  body["target_scene_id"] = targetSceneID;
  body["selection_data"] = selectionData;
  body["selection_group"] = selectionGroup;
  body["selection_no"] = selectionNo;
  SendPatch(ToStore(&StoryManager::CallbackUpdateUserSelectionRecord), std::move(body), false, true);
}

void NetworkLoader::UpdateUserProjectCurrent(int episodeID, int sceneID, int64_t scriptNO, bool needSync) {
  // With recording off nothing is sent, so CallbackUpdateProjectCurrent does not run either. When
  // there is no UserManager the request still goes out.
  if (UserManager::main && !UserManager::main->useRecord) return;
  engine::Json body = NetworkLoader::RequestBody("updateUserProject");
  body[std::string(CommonConst::COL_PROJECT_ID)] = CurrentProjectID();
  body[std::string(CommonConst::COL_EPISODE_ID)] = episodeID;
  body["scene_id"] = sceneID;
  body["script_no"] = scriptNO;
  SendPost(ToStore(&StoryManager::CallbackUpdateProjectCurrent), std::move(body), needSync, true);
}

// Returns true when the request was handed to SendPost, not when the server accepted it. The entry
// is unlocked later, in CallbackUpdateVisualCollection.
bool NetworkLoader::UpdateVisualCollection(int resourceID, const std::string& visualType) {
  // Without a store this is false, the same as for an entry that is not locked, and no request is
  // made.
  bool locked = StoryManager::main && StoryManager::main->CheckVisualCollectionLock(resourceID, visualType);
  if (!locked) {
    engine::log::Info("VisualCollection에 해당하지 않음 [{}]/[{}]", resourceID, visualType);
    return false;
  }
  engine::Json body = NetworkLoader::RequestBody("addGalleryIllust");
  body["resource_id"] = resourceID;
  body["visual_type"] = visualType;
  SendPost(ReplyHandler::Free(&CallbackUpdateVisualCollection), std::move(body), false, true);
  return true;
}

void NetworkLoader::CallbackUpdateVisualCollection(const RequestPtr& request, const ResponsePtr& response) {
  if (!CheckResponseValidation(request, response)) {
    engine::log::Error("CallbackUpdateIllustHistory");
    return;
  }
  if (!CheckResponseResult(response->Text(), true).empty()) return;
  // CheckResponseResult has just stored the parsed reply in checkingResultData. The id and type
  // are read from there, so the entry the server names is unlocked. Another result check would
  // overwrite that data, so it must be read before one runs.
  if (StoryManager::main)
    StoryManager::main->UnlockVisualCollection(SystemManager::GetJsonNodeInt(checkingResultData, "resource_id"),
                                               SystemManager::GetJsonNodeString(checkingResultData, "visual_type"));
}

void NetworkLoader::ResetEpisodeProgress(int resetEpisodeID, int /*price: the server knows it*/, bool isFree) {
  engine::Json body = NetworkLoader::RequestBody("resetGameProgress");
  body[std::string(CommonConst::COL_PROJECT_ID)] = CurrentProjectID();
  body[std::string(CommonConst::COL_EPISODE_ID)] = resetEpisodeID;
  body["is_free"] = isFree;
  // The store's progress is not touched here; what happens to it is left to
  // CallbackResetEpisodeProgress once the reply comes.
  SendPost(ToStore(&StoryManager::CallbackResetEpisodeProgress), std::move(body), true, true);
}

void NetworkLoader::RequestOtomeEpisodeAdReward(int episodeID) {
  engine::Json body = NetworkLoader::RequestBody("requestEpisodeClearAdReward");
  body[std::string(CommonConst::COL_EPISODE_ID)] = episodeID;
  SendPost(ToStore(&StoryManager::CallbackRequestOtomeEpisodeAdReward), std::move(body), true, true);
}

}  // namespace Vorlane
