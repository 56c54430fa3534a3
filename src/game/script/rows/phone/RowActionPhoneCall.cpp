/*
 * Plays one phone row. A "phonecall" row sets up the phone picture by its control value, while the
 * talk rows log their line and pass it to the phone bubble. For a choice call the row's text is
 * first read as two scene ids, which go to the view or, on a resumed play, select the scene to
 * jump to. EndAction cuts off the completion and keeps or hides the phone by the row that follows.
 */
#include "game/script/rows/phone/RowActionPhoneCall.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

RowActionPhoneCall::RowActionPhoneCall(ScriptRow& row)
    : scriptRow(row), template_(row.template_), scriptData(row.script_data), control(row.controlCallCommand) {
  static const engine::Callback nothing = engine::Callback::Free([] {});
  callback = nothing;
}

void RowActionPhoneCall::PhoneTalkerProcess(bool isInstant, bool callReceiver) {
  // DoAction has checked the view before coming here. Skipped talk still gets its log entry, but
  // only a played line hands over the callback.
  ViewGame& view = *ViewGame::main;
  view.CreateTalkLog(template_, scriptRow.speaker, scriptData);
  if (!isInstant) view.SetPhoneProcess(scriptRow, callback, callReceiver);
}

bool RowActionPhoneCall::ReadChoiceScenes(bool isInstant) {
  GameManager& game = *GameManager::main;
  // A failure completes the row here, so DoAction must simply return after it. An instant play
  // also leaves resume and skip mode.
  auto fail = [&](const char* message) {
    SystemManager::ShowDebugErrorMessage(message, "RowActionPhoneCall", true, false);
    if (isInstant) {
      GameManager::isResumePlay = false;
      game.isSkipping = false;
    }
    // Nothing shows, so nothing is left to wait for: the story goes on with the next row.
    callback();
    game.isWaitingScreenTouch = false;
    return false;
  };
  // Dropping the spaces makes "201, 202" and "201,202" give the same two ids.
  std::string compact;
  for (char c : scriptData)
    if (c != ' ') compact += c;
  sceneIds = text::Split(compact, ",");
  if (sceneIds.size() != 2) return fail("전화받기=선택에서 사건ID가 2개가 아닙니다");
  // Emptied first, so a repeated play does not add to the old ids. A text that is no integer is
  // left out, which makes this list shorter than sceneIds and fails the check below.
  intSceneIds.clear();
  for (const std::string& id : sceneIds) {
    int value = 0;
    if (text::ParseInt32(id, value)) intSceneIds.push_back(value);
  }
  if (intSceneIds.size() < sceneIds.size()) return fail("사건ID가 숫자 형태가 아닙니다(전화)");
  return true;
}

void RowActionPhoneCall::DoAction(engine::Callback actionCallback, bool isInstant) {
  play = std::make_unique<engine::Object>();
  callback = engine::Callback(*play, [done = std::move(actionCallback)] { done(); });
  GameManager* game = GameManager::main.Get();
  ViewGame* view = ViewGame::main.Get();
  if (!game || !view) {
    callback();
    return;
  }
  game->HideCharacters();
  if (template_ == "phonecall") {
    view->SetPhoneCallInfo(scriptRow);
  } else {
    bool self = template_ == "phone_self";
    PhoneTalkerProcess(isInstant, self);
    view->ShowCallBackgrond();
    // The talk step kept the callback to itself in an instant play, so the row is completed here.
    if (isInstant && game->RenderingPass()) callback();
    return;
  }

  int hangUpId = 0, answerId = 0;
  if (control == kChoice) {
    if (!ReadChoiceScenes(isInstant)) return;
    hangUpId = intSceneIds[0];
    answerId = intSceneIds[1];
    if (isInstant) {
      engine::log::Info("전화 [선택] Skip에 대한 처리 시작");
      if (GameManager::isResumePlay) {
        engine::log::Info("전화 [선택] Skip-이어하기");
        // A resume follows the way the reader took last time.
        StoryManager* story = StoryManager::main.Get();
        // Hang-up is tried first and wins if both scenes have progress. With ids 201 and 202 and
        // progress only in 202, the story moves to 202 and no phone picture is shown.
        for (int scene : {hangUpId, answerId}) {
          if (story && story->CheckSceneProgress(scene)) {
            if (scene == hangUpId)
              engine::log::Info("거절했을때 사건 [{}]", scene);
            else
              engine::log::Info("받았을때 사건 [{}]", scene);
            game->MoveToTargetScene(scene);
            callback();
            return;
          }
        }
        engine::log::Info("둘다 없음!");
        // With neither way taken before, skipping ends and the choice is shown below.
        GameManager::isResumePlay = false;
        game->isSkipping = false;
      } else {
        engine::log::Info("전화 [선택] Skip 정지처리 ");
        game->isSkipping = false;
      }
    }
  }

  if (control == kChoice) {
    engine::log::Info("전화 [선택] Call");
    view->ShowPhoneImage(true, true, hangUpId, answerId);
  } else if (control == kHangUp) {
    view->ShowPhoneImage(true, false, 0, 0);
  } else if (control == kCallOut) {
    view->ShowPhoneImage(false, false, 0, 0);
  } else if (control == kRemove) {
    view->CleanUpPhone();
  } else {
    // Answering has no test of its own: kAnswer, an empty value and an unknown word all end up
    // here, with 0 for both scene ids.
    view->ShowPhoneImage(true, true, 0, 0);
  }
}

bool RowActionPhoneCall::HoldPhoneCall() const {
  GameManager* game = GameManager::main.Get();
  if (!game) return false;
  auto next = game->nextRow();
  for (const char* kept : {"phone", "selection_info", "selection", "image_selection", "game_message", "ability"})
    if (game->IsSameTemplate(next.get(), kept)) return true;
  return false;
}

void RowActionPhoneCall::EndAction() {
  play.reset();
  ViewGame* view = ViewGame::main.Get();
  if (!view) return;
  if (scriptRow.autoplay_row <= 0) {
    if (template_ == "phone_self") view->HidePhoneBubble(true);
    if (template_ == "phone_partner") view->HidePhoneBubble(false);
  }
  if (!HoldPhoneCall()) view->HIdePhoneImage();
  view->HideBubbles();
}

}  // namespace Vorlane
