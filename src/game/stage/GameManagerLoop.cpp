// The episode loop: plays the page row by row, follows the rows' jumps and ends the episode after the
// last row.
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameManager.h"
#include "game/stage/PopupToBeContinue.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
engine::Routine GameManager::RoutineEpisodePlay() {
  if (isPlaying || loopRunning) {
    engine::log::Error("RoutineEpisodePlay Double Called!!!");
    co_return;
  }
  loopRunning = true;
  forcedJumpRow = -1;
  engine::log::Info("<color=yellow> RoutineEpisodePlay </color>");
  co_await engine::Until([this] { return currentPage && currentPage->IsPageInitialized(); });
  // The reader left while the page was loading: the way out is under way, and nothing is played.
  if (isEndingGame) {
    loopRunning = false;
    co_return;
  }

  engine::log::Info("<color=yellow> Current Page is just initialized! </color>");
  engine::ui::Signals::Send("Game", "gameLoadingComplete");
  std::shared_ptr<ScriptRow> row = currentPage->GetNextRow();
  isPlaying = true;
  PopupToBeContinue::isShowingToBeContinue = false;
  InitSelectionProgressRoute();
  CheckResumePlayValidation();
  engine::ui::Popups::ClearQueue();
  if (ViewGame::main) ViewGame::main->InitGameLog();
  PlayBannerAd();

  // Rows that ran in this frame without any wait, and since when; see kMaxRowsPerFrame. The budget is
  // the machine's time, not the game's: it bounds the work of a frame, whatever the game's clock does.
  using WorkClock = std::chrono::steady_clock;
  int rowsInFrame = 0;
  auto frameStart = WorkClock::now();
  while (row && isPlaying) {
    bool waited = false;
    if (isResumePlay) {
      isSkipping = CheckResumePlayStopPoint();
      if (!isSkipping) {
        isJustSkipStop = true;
        CheckSkipable(currentSceneId);
      }
    } else if (IsChoiceTemplate(row->template_) || !row->requisite.empty()) {
      // A choice or a condition reads what the server has recorded: let every pending request land.
      SystemManager::ShowNetworkLoading(false);
      co_await engine::NextFrame();
      co_await engine::Until([] { return NetworkLoader::CheckServerWork(); });
      SystemManager::HideNetworkLoading();
      waited = true;
    }

    row->ProcessRowAction(engine::Bind(this, &GameManager::OnFinishedRowAction), isSkipping);
    if (isSkipping) {
      isJustSkipStop = false;
    } else {
      co_await engine::NextFrame();
      co_await engine::While([this] { return isActionHold; });
      auto wait = TapWait();
      co_await wait;
      isJustSkipStop = false;
      waited = true;
    }
    if (isSelectionInputWait) {
      co_await engine::While([this] { return isSelectionInputWait; });
      waited = true;
    }

    if (!isPlaying) break;
    row->ExitRowAction();
    if (forcedJumpRow >= 0) {
      currentPage->playRow = std::exchange(forcedJumpRow, -1);
    } else {
      HandleScriptJump(*row);
    }
    row = currentPage->GetNextRow();
    if (waited) {
      rowsInFrame = 0;
      frameStart = WorkClock::now();
    } else if (++rowsInFrame >= kMaxRowsPerFrame ||
               std::chrono::duration<double>(WorkClock::now() - frameStart).count() >= kRowsFrameSeconds) {
      co_await engine::NextFrame();
      rowsInFrame = 0;
      frameStart = WorkClock::now();
    }
  }

  if (isPlaying) {
    engine::log::Info("루틴 에피소드 플레이 마지막 행에 도달함!");
    if (!UserManager::main || UserManager::main->useRecord) {
      FinishEpisodePlay(0);
    } else {
      engine::log::Info("## 엔딩, 혹은 스페셜 에피소드의 종료!!");
      SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6203"),
                                      engine::Bind(this, &GameManager::RetryPlay),
                                      engine::Bind(this, &GameManager::EndGame));
    }
  }
  isPlaying = false;
  loopRunning = false;
}

std::shared_ptr<ScriptRow> GameManager::currentRow() const {
  return currentPage ? currentPage->GetCurrentRow() : nullptr;
}

std::shared_ptr<ScriptRow> GameManager::prevRow() const { return currentPage ? currentPage->GetPrevRow() : nullptr; }

std::shared_ptr<ScriptRow> GameManager::nextRow() const {
  if (!currentPage) return nullptr;
  auto row = currentRow();
  if (row && row->HasTargetDestination() && row->HasValidDestScene()) {
    if (auto target = currentPage->FindSceneRow(row->dest_scene_id)) return target;
    engine::log::Error("이동한 사건ID가 올바르지 않음 in nextRow Property");
  }
  return currentPage->GetNextRowWithoutIncrement();
}

bool GameManager::IsSameTemplate(const ScriptRow* row, std::string_view text) const {
  return row && currentPage && static_cast<int>(currentPage->ListRows.size()) >= currentPage->playRow &&
         row->template_.find(text) != std::string::npos;
}

void GameManager::HandleScriptJump(const ScriptRow& row) {
  if (!row.HasTargetDestination() || IsChoiceTemplate(row.template_)) return;
  if (row.requisite.empty()) {
    engine::log::Info("{}", "<color=yellow>바로 이동! {0}</color>");  // logged as written
    MoveToScriptDestination(row);
    return;
  }
  bool holds = ScriptExpressionParser::main && ScriptExpressionParser::main->ParseScriptExpression(row.requisite);
  if (!holds) {
    engine::log::Info("<color=yellow>조건 미충족! {}</color>", row.requisite);
    return;
  }
  engine::log::Info("<color=yellow>조건 충족! {}</color>", row.requisite);
  MoveToScriptDestination(row);
}

void GameManager::MoveToScriptDestination(const ScriptRow& row) {
  if (row.HasValidDestEpisode()) {
    FinishEpisodePlay(row.dest_episode_id);
  } else if (row.HasValidDestScene()) {
    MoveToTargetScene(row.dest_scene_id);
  } else {
    const std::string& column = row.OriginTaretDestination();
    ShowMissingComponent(fmt::format("이동 컬럼 체크 확인 필요! {}", column), column);
  }
}

// The jump lands on the last row that carries the scene id (a choice lands on the first). Stories
// rely on it: a scene that a plain jump or a call leads to begins with a one-row scene of its own.
void GameManager::MoveToTargetScene(int sceneId) {
  targetRow = -1;
  if (currentPage) {
    auto& rows = currentPage->ListRows;
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
      if (rows[i]->scene_id == sceneId) {
        targetRow = i;
        break;
      }
  }
  if (targetRow < 0) {
    ShowMissingComponent("이동하려는 상황ID 없음", std::to_string(sceneId));
    return;
  }
  currentPage->playRow = targetRow;
  if (!isPlaying) {
    engine::log::Info("RoutineEpisodePlay 재실행!");
    StartRoutine(RoutineEpisodePlay());
  }
}

void GameManager::JumpForce(const ScriptRow& row) {
  engine::log::Info(" JumpForce Line : {}", row.lineNumber);
  targetRow = -1;
  if (currentPage) {
    auto& rows = currentPage->ListRows;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      if (rows[i]->script_no == row.script_no) {
        targetRow = i;
        break;
      }
  }
  if (targetRow < 0) {
    ShowMissingComponent("이동하려는 행 없음", "");
    return;
  }
  isActionHold = false;
  isWaitingScreenTouch = false;
  currentPage->playRow = targetRow;
  forcedJumpRow = targetRow;
}

// The delay belongs to the row that asked for it: once the reader has skipped past that row, its end
// must not release a later row's hold.
void GameManager::ExecuteDelayRow(int seconds) {
  if (!isActionHold) return;
  const ScriptRow* row = currentRow().get();
  Invoke(static_cast<float>(seconds), engine::Callback(*this, [this, row] {
           if (currentRow().get() == row) OnFinishedRowAction();
         }));
}

}  // namespace Vorlane
