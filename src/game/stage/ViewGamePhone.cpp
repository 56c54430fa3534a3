// The phone call screens: ringing, answering, the in-call screen with its timer, and hanging up.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
namespace tween = engine::tween;
namespace {

// Runs a phone call from ringing to hanging up. ShowPhoneImage sets up the screen and starts
// RoutinePhoneEnter, AnswerPhoneButton fades over to the in-call screen where ShowCallBackgrond
// starts the timer, and CleanUpPhone ends the call and moves to the hang-up scene if there is one.
// The steps share a few flags: isVibrate keeps the ringing loop alive, userCall marks an outgoing
// call, and timeEnd both stops a running PhoneTimer and lets ShowCallBackgrond start a new one.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// A resumed play joins a call that has been going on for a while.
constexpr int kResumedCallMinSeconds = 30, kResumedCallMaxSeconds = 79;
constexpr float kRingPunchSeconds = 0.5f;

}  // namespace

std::string ViewGame::FormatCallTime(int seconds) {
  // Minutes wrap at the hour and seconds are padded to two digits: 65 gives "1:05", 3600 gives
  // "0:00".
  int s = seconds % 60, m = (seconds / 60) % 60;
  return s < 10 ? fmt::format("{}:0{}", m, s) : fmt::format("{}:{}", m, s);
}

void ViewGame::SetPhoneProcess(ScriptRow& row, engine::Callback cb, bool isSelf) {
  auto& bubble = isSelf ? selfBubble : partnerBubble;
  if (!bubble) {
    // No bubble will report back, so the row goes on at once.
    cb();
    return;
  }
  // A row without a positive bubble_size is passed through SetFakeBubbles first, because
  // ShowBubble works from the same row.
  if (row.bubble_size <= 0 && BubbleManager::main) BubbleManager::main->SetFakeBubbles(row);
  bubble->ShowBubble(row, std::move(cb));
}

void ViewGame::HidePhoneBubble(bool isSelf) {
  if (auto& bubble = isSelf ? selfBubble : partnerBubble) bubble->OffBubble(false);
}

void ViewGame::SetPhoneCallInfo(ScriptRow& row) {
  std::string name = GameManager::main ? GameManager::main->GetNotationName(row) : row.speaker;
  SystemManager::SetText(callName.Get(), name);
  SystemManager::SetText(calledName.Get(), name);
}

void ViewGame::ShowPhoneImage(bool phoneRing, bool isAnswer, int hangUpId, int answerId) {
  // Everything an earlier call may have hidden is switched on again first; the branches below only
  // take away what this call does not need.
  SetActive(phoneOverlay, true);
  SetActive(phoneCall, true);
  SetActive(connectMark, false);
  SetActive(callButtons, true);
  SetActive(hangUpButton, true);
  SetActive(answerButton, true);
  if (messengerOverlay) messengerOverlay->node().SetActive(false);

  if (hangUpId > 0 && answerId > 0) {
    // A choice call: either button, each with its own scene.
    hangUpSceneId = hangUpId;
    answerSceneId = answerId;
  } else {
    if (!phoneRing) {
      // An outgoing call: it connects by itself and waits for a tap.
      userCall = true;
      SetActive(connectMark, true);
      SetActive(callButtons, false);
      if (GameManager::main) GameManager::main->isActionHold = false;
    }
    // With only one outcome, one button remains: the answer button if isAnswer is set, otherwise
    // the hang-up button.
    SetActive(isAnswer ? hangUpButton : answerButton, false);
  }
  StartRoutine(RoutinePhoneEnter());
}

engine::Routine ViewGame::RoutinePhoneEnter() {
  if (GameManager::main && GameManager::main->isSkipping) co_return;
  // Ends the timer of an earlier call at its next frame and makes ShowCallBackgrond start a new
  // count.
  timeEnd = true;
  co_await engine::Seconds(0.1f);
  // Only an incoming call shakes; for an outgoing one the loop below is not entered.
  isVibrate = !userCall;
  // The ringing phone shakes the caller's picture until the call is answered or refused.
  while (isVibrate) {
    if (callIcon) tween::PunchRotation(callIcon->node(), {0, 0, 12}, kRingPunchSeconds, 12, 0.6f);
    co_await engine::Seconds(kRingCheckSeconds);
  }
}

void ViewGame::AnswerPhoneButton() {
  timeEnd = true;
  // The ringing loop sees this only after its current wait, so a shake that has begun still runs
  // out.
  isVibrate = false;
  if (callBG) callBG->SetAlpha(0);
  // The timer starts only when the fade is over, so the in-call screen shows "0:00" until then.
  if (callTime) callTime->SetText(FormatCallTime(0));
  if (callBackground) callBackground->node().SetActive(true);
  if (!callBG) return;
  tween::Fade(*callBG, 1.0f, kAnswerFadeSeconds).SetDelay(kAnswerDelaySeconds).OnComplete([this] {
    if (auto* game = GameManager::main.Get()) {
      game->isActionHold = false;
      game->isWaitingScreenTouch = false;
      if (answerSceneId > 0) game->MoveToTargetScene(answerSceneId);
    }
    // A choice call's ids serve that call alone.
    answerSceneId = hangUpSceneId = 0;
    ShowCallBackgrond();
  });
}

void ViewGame::CleanUpPhone() {
  userCall = false;
  isVibrate = false;
  auto* game = GameManager::main.Get();
  if (!game) return;
  game->isActionHold = false;
  game->isWaitingScreenTouch = false;
  // The target is copied first, so that both ids are already clear when the move to the scene
  // begins.
  int target = hangUpSceneId;
  hangUpSceneId = answerSceneId = 0;
  if (target > 0) game->MoveToTargetScene(target);
}

void ViewGame::ShowCallBackgrond() {
  if (phoneCall && phoneCall->activeSelf()) {
    SetActive(phoneOverlay, false);
    SetActive(phoneCall, false);
  }
  // The count starts once per call. Further calls of this method only bring the screen back and
  // leave the running time alone.
  if (timeEnd) {
    timeEnd = false;
    int start = 0;
    // A resumed call starts somewhere from "0:30" to "1:19", a new one at "0:00".
    if (GameManager::isResumePlay) start = engine::Chance().Range(kResumedCallMinSeconds, kResumedCallMaxSeconds + 1);
    if (callTime) callTime->SetText(FormatCallTime(start));
    // timeEnd was just set back to false, so an old timer that has not run since would miss its
    // signal and write its own time next to the new one.
    if (phoneTimer) StopRoutine(phoneTimer);
    phoneTimer = StartRoutine(PhoneTimer(static_cast<float>(start)));
  }
  if (callBackground) callBackground->node().SetActive(true);
}

engine::Routine ViewGame::PhoneTimer(float elapsed) {
  while (true) {
    co_await engine::NextFrame();
    if (timeEnd) co_return;
    // Time goes on while the in-call screen is hidden, only the label is left alone, so the screen
    // is right when it returns.
    elapsed += static_cast<float>(engine::Time().deltaTime);
    if (callBackground && callBackground->node().activeInHierarchy())
      callTime->SetText(FormatCallTime(static_cast<int>(elapsed)));
  }
}

void ViewGame::HIdePhoneImage() {
  // An outgoing call stays on screen until CleanUpPhone clears userCall.
  if (userCall) return;
  SetActive(phoneOverlay, false);
  SetActive(phoneCall, false);
  if (messengerOverlay) messengerOverlay->node().SetActive(false);
  if (callBackground) callBackground->node().SetActive(false);
}

}  // namespace Vorlane
