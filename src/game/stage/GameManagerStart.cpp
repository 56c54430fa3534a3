// The start of the story scene: the handed episode, its script request and the page made from the reply.
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Signals.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {
namespace {

// Enough of a bad reply for the report to show what came.
constexpr size_t kReportedReplyBytes = 512;

}  // namespace

void GameManager::Start() {
  StartRoutine([](GameManager* self) -> engine::Routine {
    engine::log::Info(">>>>> GameManager Start <<<<<");
    co_await engine::NextFrame();
    GarbageCollect();
    self->isPlaying = false;
    self->isScriptFetch = false;
    co_await engine::Until([] { return UserManager::main && !UserManager::main->userJson.is_null(); });
    engine::log::Info("GameManager account check done");
    auto given = SystemManager::main ? SystemManager::main->givenEpisodeData : nullptr;
    if (!given) {
      engine::log::Error("게임씬에 전달받은 에피소드 데이터 없음.");
      NetworkLoader::ReportRequestError("GameManager.Start 전달받은 에피소드 데이터 없음", "Invalid Game Start");
      engine::ui::Signals::Send("Game", "gameLoadingFailed");
      co_return;
    }
    self->InitPlayEpisode(given);
    self->InitSoundSetting();
    if (AdManager::Instance)
      AdManager::Instance->OnRewardAdStateChangedAction = engine::Bind(self, &GameManager::SetRewardAdStatus);
  }(this));
}

void GameManager::GarbageCollect() {
  // Shared records free themselves as their last holder lets go; there is nothing to collect.
  engine::log::Info("GarbageCollect Called");
}

void GameManager::InitPlayEpisode(std::shared_ptr<EpisodeData> episode) {
  currentEpisodeData = std::move(episode);
  engine::log::Info("SelectEpisode [{}]", currentEpisodeData->episodeID);
  if (!StoryManager::main) {
    engine::log::Error("InitPlayEpisode without a story store");
    engine::ui::Signals::Send("Game", "gameLoadingFailed");
    return;
  }
  StoryManager::main->SetCurrentEpisodeJson(currentEpisodeData);
  if (isResumePlay) {
    RequestEpisodeScript();
  } else {
    // The server's scene progress of the episode goes first: the script is asked for from its reply.
    StoryManager::main->ClearSelectedEpisodeSceneProgress(StoryManager::main->CurrentProjectID,
                                                          StoryManager::main->CurrentEpisodeID,
                                                          engine::Bind(this, &GameManager::RequestEpisodeScript));
  }
}

void GameManager::RequestEpisodeScript() {
  engine::log::Info("<color=cyan>RequestEpisodeScript</color>");
  engine::Json body = NetworkLoader::RequestBody("getGameScript");
  body["episode_id"] = StoryManager::main ? StoryManager::main->CurrentEpisodeID : 0;
  body["project_id"] = StoryManager::main ? StoryManager::main->CurrentProjectID : 0;
  NetworkLoader::SendPost(engine::Bind(this, &GameManager::OnFetchEpisodeScript), std::move(body), true, true);
}

void GameManager::OnFetchEpisodeScript(const engine::net::RequestPtr& request,
                                       const engine::net::ResponsePtr& response) {
  // Without the script the episode cannot start: a request given up leads back once its message is read.
  auto loadingFailed = engine::Callback::Free([] { engine::ui::Signals::Send("Game", "gameLoadingFailed"); });
  if (!NetworkLoader::CheckResponseValidation(request, response, false, loadingFailed)) return;
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) {
    engine::ui::Signals::Send("Game", "gameLoadingFailed");
    return;
  }
  // A page without rows is a failed load, not an episode read to its end: it would be recorded as
  // cleared without a line shown.
  const engine::Json* rows = SystemManager::GetJsonNode(NetworkLoader::checkingResultData, "script");
  if (!rows || !rows->is_array() || rows->empty()) {
    engine::log::Warning("the script of episode {} has no rows",
                         StoryManager::main ? StoryManager::main->CurrentEpisodeID : 0);
    NetworkLoader::ReportRequestError(std::string(response->Text().substr(0, kReportedReplyBytes)),
                                      "getGameScript without rows");
    engine::ui::Signals::Send("Game", "gameLoadingFailed");
    return;
  }
  // The page is the largest reply there is: taken, not copied.
  scriptDataJson = std::move(NetworkLoader::checkingResultData);
  const engine::Json* loading = SystemManager::GetJsonNode(scriptDataJson, "loading");
  const engine::Json* detail = SystemManager::GetJsonNode(scriptDataJson, "loadingDetail");
  loadingMasterJson = loading ? *loading : engine::Json();
  loadingDetailJson = detail ? *detail : engine::Json();
  InitGamePage();
}

void GameManager::InitGamePage() {
  InitGameResourceObjects();
  isScriptFetch = true;
  engine::Node* pageNode;
  {
    engine::BuildScope scope;
    pageNode = &node().AddChild("ScriptPage");
    currentPage = pageNode->Add<ScriptPage>();
  }
  currentPage->InitPage(std::move(scriptDataJson));
  episodeDownloadableResourceCount = currentPage->GetPrepCount();

  // A play saved inside a run of choices resumes at the run's first row, so that the whole panel shows.
  if (lastPlayScriptNo > 0) {
    auto& rows = currentPage->ListRows;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->script_no != lastPlayScriptNo) continue;
      if (!IsChoiceTemplate(rows[i]->template_) || i == 0) break;
      for (size_t j = i; j >= 1; --j) {
        if (rows[j]->template_.find("selection") != std::string::npos) continue;
        lastPlayScriptNo = rows[j + 1]->script_no;
        break;
      }
      break;
    }
  }
  StartRoutine(RoutineEpisodePlay());
}

void GameManager::InitGameResourceObjects() {
  DictBackgroundMounts.clear();
  DictMinicutImages.clear();
  DictEmoticons.clear();
  DictLiveObjects.clear();
  DictLiveIllusts.clear();
  DictModels.clear();
  DictModelByDress.clear();
  ResetStagePictures();
  ListLoadingModel.clear();
  listUsedKeyItems.clear();
  if (ScreenEffectManager::main) ScreenEffectManager::main->RemoveAllScreenEffect();
  if (BubbleManager::main) BubbleManager::main->ClearBubbleSpriteDictionary();
  // The characters stand a little lower on a screen with a notch, clear of the bubbles.
  if (modelPillar)
    modelPillar->SetLocalPosition(
        {0, SystemManager::main && SystemManager::main->hasSafeArea ? kPillarSafeAreaY : kPillarY, 0});
}

float GameManager::GetPagePrepValue() const {
  if (!currentPage) return 0;
  int outstanding = currentPage->GetCurrentLoadingCount();
  if (outstanding == episodeDownloadableResourceCount) return 0;
  if (outstanding <= 0) return 1;
  return 1.0f - static_cast<float>(outstanding) / static_cast<float>(episodeDownloadableResourceCount);
}

bool GameManager::GetCurrentPageInitialized() const { return currentPage && currentPage->IsPageInitialized(); }

}  // namespace Vorlane
