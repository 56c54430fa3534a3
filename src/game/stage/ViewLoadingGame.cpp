/*
 * Drives the wait between choosing an episode and playing it. OnStartView resets the view and
 * starts RoutineLoading, which waits for the script reply, puts up the picture and first tip, then
 * polls GameManager until the page's resources and its setup are done. A second routine logs the
 * download state alongside it. Both test GameManager::main again around their waits, since it can
 * go away while they are suspended. Picture and tips are read from GameManager's loading nodes
 * through one helper, so a missing node simply shows nothing new.
 */
#include "game/stage/ViewLoadingGame.h"

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Signals.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/GameManager.h"
#include "game/story/ViewStoryLoading.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {
namespace {

// The loading nodes of the script reply; an absent one reads as an empty array.
const engine::Json& LoadingNode(engine::Json GameManager::* field) {
  // Static because a reference is returned: the fallback has to outlive the call.
  static const engine::Json none = engine::Json::array();
  if (!GameManager::main) return none;
  const engine::Json& node = (*GameManager::main).*field;
  return node.is_array() ? node : none;
}

}  // namespace

// The story loading screen's bar reads the same way.
std::string ViewLoadingGame::FormatPercentage(float fill) { return ViewStoryLoading::FormatPercentage(fill); }

void ViewLoadingGame::Start() {
  // SetText leaves a label alone for an empty text.
  if (textInfo) textInfo->SetText("");
  if (textPercentage) textPercentage->SetText("");
}

void ViewLoadingGame::OnStartView() {
  CommonView::OnStartView();
  engine::log::Info("GameLoading OnStartView");
  if (SystemManager::main && SystemManager::main->givenEpisodeData)
    SystemManager::SetText(textTitle.Get(), SystemManager::main->givenEpisodeData->storyLobbyTitle);
  if (Cover) {
    Cover->SetColor(CommonConst::COLOR_BLACK);
    Cover->node().SetActive(true);
  }
  if (loadingBar) loadingBar->SetValue(0);
  StartRoutine(RoutineLoading());
}

float ViewLoadingGame::Fill() const { return loadingBar ? loadingBar->value() : 0; }

engine::Routine ViewLoadingGame::RoutineLoading() {
  // The lambda tests main before its flag, and nothing suspends between here and the currentPage
  // check, so main can be used there without a second test.
  co_await engine::Until([] { return GameManager::main && GameManager::main->isScriptFetch; });
  engine::log::Info("<color=cyan>Script Fetched</color>");
  if (!GameManager::main->currentPage) {
    NetworkLoader::ReportRequestError("GetCurrentPageInitialized failed", "currentPage is null");
    engine::ui::Signals::Send("Game", "gameLoadingFailed");
    co_return;
  }
  StartRoutine(RoutineDebugLoading());

  if (loadingImage) {
    // The callback keeps its own copy of the handle and tests it when the picture arrives, which
    // may be long after this routine has moved on. It is set before SetDownloadURL starts the
    // work, so that an early result still lifts the cover.
    auto cover = Cover;
    loadingImage->OnDownloadImage = engine::Callback(*this, [cover] {
      if (cover) engine::tween::Fade(*cover, 0.0f, kCoverFadeSeconds);
    });
    const engine::Json& pictures = LoadingNode(&GameManager::loadingMasterJson);
    std::string url, key;
    if (!pictures.empty()) {
      url = SystemManager::GetJsonNodeString(pictures[0], "image_url");
      key = SystemManager::GetJsonNodeString(pictures[0], "image_key");
    }
    loadingImage->SetDownloadURL(url, key, false);
    // A 1080 by 2400 screen has a ratio of 0.45 and gets 1.1; 1080 by 1920 gives 0.5625 and keeps
    // 1.0.
    float scale = SystemManager::screenRatio >= kTallScreenRatio ? 1.0f : kTallScreenScale;
    loadingImage->node().SetLocalScale({scale, scale, scale});
  }
  if (!LoadingNode(&GameManager::loadingDetailJson).empty()) {
    loadingTextIndex = 0;
    SetTip(0);
  }

  // The bar itself holds the progress. Without a bar Fill() stays 0, so the break below ends the
  // loop after one update of the label.
  while (Fill() < 1) {
    co_await engine::Seconds(kPollSeconds);
    if (!GameManager::main) co_return;
    float fill = GameManager::main->GetPagePrepValue();
    if (loadingBar) loadingBar->SetValue(fill);
    SystemManager::SetText(textPercentage.Get(), FormatPercentage(fill));
    if (!loadingBar) break;
  }
  engine::log::Info("Page Resource loading Done!!!");
  // A full bar covers the resources; the page's own initialization is a separate condition.
  co_await engine::Until([] { return !GameManager::main || GameManager::main->GetCurrentPageInitialized(); });
  engine::log::Info("Page Init Done!!! gameLoadingComplete");
}

engine::Routine ViewLoadingGame::RoutineDebugLoading() {
  while (GameManager::main && !GameManager::main->GetCurrentPageInitialized()) {
    engine::log::Info("{}", GameManager::main->GetDebugDouwnloadFactor());
    co_await engine::Seconds(kDebugLogSeconds);
  }
}

void ViewLoadingGame::SetTip(int index) {
  const engine::Json& tips = LoadingNode(&GameManager::loadingDetailJson);
  if (index < 0 || index >= static_cast<int>(tips.size())) return;
  SystemManager::SetText(textInfo.Get(), SystemManager::GetJsonNodeString(tips[index], KEY_LOADING_TEXT));
}

void ViewLoadingGame::OnPointerClick(engine::ui::PointerEventData&) {
  int count = static_cast<int>(LoadingNode(&GameManager::loadingDetailJson).size());
  if (count == 0) return;
  // With 3 tips, index 2 becomes (2 + 1) % 3 = 0. The return on a zero count above keeps the
  // modulo from dividing by zero.
  loadingTextIndex = (loadingTextIndex + 1) % count;
  SetTip(loadingTextIndex);
}

}  // namespace Vorlane
