#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/Signals.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

// The owned quantities of a reply's "property" rows.
void StoryManager::UpdateItemOwnership(const engine::Json& propertyData) {
  if (!propertyData.is_array()) return;
  for (const auto& row : propertyData) {
    int itemID = SystemManager::GetJsonNodeInt(row, "item_id");
    int quantity = SystemManager::GetJsonNodeInt(row, "current_quantity");
    for (const auto& item : allItemDataList) {
      if (item->item_id != itemID) continue;
      item->hasItem = quantity > 0;
      item->hasItemCount = quantity;
      item->CheckItemEffect();
      engine::log::Info("아이템 {} 보유 수량 업데이트, {}", item->item_name, quantity);
      break;
    }
  }
}

// The reply handlers of the game-server client's progress requests: each runs the transport check
// (and, but for the play position, the result check) before it reads the reply.

void StoryManager::CallbackUpdateProjectCurrent(const engine::net::RequestPtr& request,
                                                const engine::net::ResponsePtr& response) {
  auto restart = engine::Callback::Free([] { SendSignal("Common", "Restart", ""); });
  if (!NetworkLoader::CheckResponseValidation(request, response, false, restart)) return;
  auto reply = engine::ParseJson(response->Text());
  if (reply) SetRegularProjectCurrent(&*reply);
}

void StoryManager::CallbackUpdateUserSelectionRecord(const engine::net::RequestPtr& request,
                                                     const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  engine::log::Info("CallbackUpdateUserSelectionRecord : {}", response->Text());
  const engine::Json& reply = NetworkLoader::checkingResultData;
  if (!ProjectDetailJson.is_object()) return;
  engine::Json& progress = ProjectDetailJson[std::string(CommonConst::NODE_SELECTION_PROGRESS)];
  if (!progress.is_object()) progress = engine::Json::object();
  engine::Json& records = progress[SystemManager::GetJsonNodeString(reply, CommonConst::COL_EPISODE_ID)];
  if (!records.is_array()) records = engine::Json::array();
  records.push_back({{"target_scene_id", SystemManager::GetJsonNodeInt(reply, "target_scene_id")},
                     {"selection_data", SystemManager::GetJsonNodeString(reply, "selection_data")}});
}

void StoryManager::CallbackResetEpisodeProgress(const engine::net::RequestPtr& request,
                                                const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("CallbackResetEpisodeProgress");
    return;
  }
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  engine::log::Info("CallbackResetEpisodeProgress : {}", response->Text());
  const engine::Json reply = NetworkLoader::checkingResultData;
  if (ProjectDetailJson.is_object()) {
    for (std::string_view node : {CommonConst::NODE_EPISODE_PROGRESS, CommonConst::NODE_SCENE_PROGRESS,
                                  CommonConst::NODE_SELECTION_PROGRESS, CommonConst::NODE_RAW_STORY_ABILITY})
      if (const engine::Json* value = SystemManager::GetJsonNode(reply, node))
        ProjectDetailJson[std::string(node)] = *value;
  }
  SetRegularProjectCurrent(SystemManager::GetJsonNode(reply, CommonConst::NODE_PROJECT_CURRENT));
  if (const engine::Json* ability = SystemManager::GetJsonNode(reply, CommonConst::NODE_USER_ABILITY))
    SetStoryAbilityDictionary(*ability, true);
  RefreshProfile();
  if (UserManager::main) {
    UserManager::main->SetBankInfo(reply, true);
    UserManager::main->SetPropertyData(reply);
  }
  SystemManager::ShowOneButtonMessagePopupLocalize("6167");
  RefreshRegularEpisodePlayState();
  SendSignal("Common", "RedirectHome", "");
}

void StoryManager::CallbackRequestOtomeEpisodeAdReward(const engine::net::RequestPtr& request,
                                                       const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  engine::log::Info("### CallbackRequestOtomeEpisodeAdReward : {}", response->Text());
  const engine::Json reply = NetworkLoader::checkingResultData;
  if (UserManager::main) UserManager::main->SetBankInfo(reply, true);
  int added = SystemManager::GetJsonNodeInt(reply, "add_value");
  SystemManager::ShowResourcePopup(FormatText(SystemManager::GetLocalizedText("4003"), added), added);
}

void StoryManager::UnlockVisualCollection(int resourceID, const std::string& type) {
  engine::log::Info("😀 UnlockVisualCollection : {} / {}", resourceID, type);
  for (const auto& entry : listVisualCollection)
    if (entry->resource_id == resourceID && entry->visual_type == type) entry->has_collection = true;
}

}  // namespace Vorlane
