#include "game/script/rows/server/RowActionAbility.h"

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

RowActionAbility::RowActionAbility(ScriptRow& row) : scriptRow(row), callback(row) {
  fullText = row.script_data;
  speaker = row.speaker;
  engine::log::Info("능력치 주인공 : {}", speaker);
  if (speaker.empty() || fullText.empty() || !text::Contains(fullText, ":")) {
    engine::log::Error("RowActionAbility Fail #1");
    SetFailAbility();
    return;
  }
  splitText = text::Split(text::RemoveAll(fullText, " "), ":");
  abilityName = splitText[0];
  addValue = text::IntOrZero(splitText.size() > 1 ? splitText[1] : "");
}

void RowActionAbility::SetFailAbility() {
  speaker.clear();
  abilityName.clear();
  addValue = 0;
}

void RowActionAbility::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  GameManager* game = GameManager::main.Get();
  if (game) game->isWaitingScreenTouch = false;

  // Only a recorded play that is not being resumed grants; skipping alone still does.
  bool recorded = !UserManager::main || UserManager::main->useRecord;
  if (!recorded || GameManager::isResumePlay) return callback();
  if (speaker.empty() || abilityName.empty()) {
    engine::log::Error("RowActionAbility Fail #3");
    return callback();
  }
  StoryManager* story = StoryManager::main.Get();
  int sceneId = game ? game->currentSceneId : 0;
  if (story && story->CheckSceneAbilityHistory(story->CurrentEpisodeID, sceneId, speaker, abilityName, addValue)) {
    // A scene grants a given value once, however often it is played.
    engine::log::Error("RowActionAbility already done #4");
    return callback();
  }

  engine::Json body = NetworkLoader::RequestBody("addAbilityPoint");
  body["speaker"] = speaker;
  body["ability"] = abilityName;
  body["add_value"] = addValue;
  body["episode_id"] = story ? story->CurrentEpisodeID : 0;
  body["scene_id"] = sceneId;
  NetworkLoader::SendPost(
      engine::net::OnReply(life_,
                           [this, complete = callback.Later()](const engine::net::RequestPtr& request,
                                                               const engine::net::ResponsePtr& response) {
                             CallbackAddAbility(complete, request, response);
                           }),
      std::move(body), true, true);
  // Skipping does not wait for the reply: the row is done now, and the reply only brings the values.
  if (isInstant) callback();
}

void RowActionAbility::CallbackAddAbility(const std::function<void()>& complete, const engine::net::RequestPtr& request,
                                          const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    // Sent again after a transport failure: that attempt's reply comes back here. Given up (or refused
    // by its status) the grant is lost, and the story goes on without it.
    if (!request || request->state() != engine::net::RequestState::Processing) complete();
    return;
  }
  // A refusal (a body that is not JSON, or a "result" of 0) changes nothing and announces nothing.
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return complete();
  const engine::Json reply = NetworkLoader::checkingResultData;
  if (StoryManager* story = StoryManager::main.Get()) {
    if (const engine::Json* grants = SystemManager::GetJsonNode(reply, "rawStoryAbility"))
      story->UpdateRawStoryAbility(*grants);
    if (const engine::Json* ability = SystemManager::GetJsonNode(reply, "ability"))
      story->SetStoryAbilityDictionary(*ability, true);
    SystemManager::ShowAbilityPopup(story->GetAbilityDataByName(speaker, abilityName), speaker, addValue);
  }
  complete();
}

}  // namespace Vorlane
