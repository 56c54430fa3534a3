/*
 * Runs the text choice panel: each button carries its own state, and the static ListStacks and
 * isChooseCompleted tie the buttons together. SetSelection resets a card, fills it and lets it
 * move into place, after which it is Idle and takes taps. An accepted tap goes to
 * ProceedOrPurchase; ProceedSelection marks this card as Select and the others as Unselect, and a
 * routine times the exits and calls FinishSelection. A failed purchase returns the cards to Idle,
 * which restores picture and scale. Out fades and ends in None, where the card is put away.
 */
#include "game/stage/OstraGameSelectionCtrl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace tween = engine::tween;

namespace {

constexpr float kAppearFadeSeconds = 0.3f;
constexpr float kAppearMoveSeconds = 0.4f;
constexpr float kIdleScaleSeconds = 0.2f;
constexpr float kSelectScale = 1.06f;
constexpr float kUnselectScale = 0.9f;
constexpr float kPickScaleSeconds = 0.1f;
constexpr float kOthersOutDelay = 0.1f;
constexpr float kChosenOutDelay = 1.0f;

}  // namespace

std::string_view ToString(SelectionState state) {
  switch (state) {
    case SelectionState::None:
      return "None";
    case SelectionState::Idle:
      return "Idle";
    case SelectionState::Appear:
      return "Appear";
    case SelectionState::Fill:
      return "Fill";
    case SelectionState::Unselect:
      return "Unselect";
    case SelectionState::Select:
      return "Select";
    case SelectionState::Out:
      return "Out";
  }
  return "";
}

void OstraGameSelectionCtrl::ResetButton() {
  node().SetLocalScale({1, 1, 1});
  requisite.clear();
  isLock = false;
  if (imageSelection) imageSelection->SetSprite(spriteNormalBase);
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (spriteLockBase) spriteLockBase->SetActive(false);
  // Joins the list that SetOtherSelectionState and CheckSelectStateExists walk.
  ListStacks.emplace_back(this);
}

void OstraGameSelectionCtrl::PlaceForAppear() {
  // Index 2 rests at -140 - 105 * 2 = -350 and starts its move at -350 + 100 = -250.
  targetPosY = originPosY - offsetPosY * selectionIndex;
  appearPosY = targetPosY + kAppearRise;
  node().SetLocalPosition({0, appearPosY, 0});
  SetState(SelectionState::Appear);
}

void OstraGameSelectionCtrl::SetSelection(std::shared_ptr<ScriptRow> row, int index) {
  ResetButton();
  scriptRow = std::move(row);
  selectionIndex = index;
  const ScriptRow& r = *scriptRow;
  selectionText = text::ReplaceAll(r.script_data, "\\", " ");
  requisite = r.requisite;
  targetSceneID = r.dest_scene_id;
  SystemManager::SetText(textSelection.Get(), selectionText);

  // The stage is asked only with a scene ID above 0. Otherwise the icon is switched off, as a
  // reused button may still show it from an earlier panel.
  if (illustIcon && targetSceneID > 0)
    illustIcon->SetActive(GameManager::main && GameManager::main->CheckNextSceneHasIllust(targetSceneID));
  else if (illustIcon)
    illustIcon->SetActive(false);

  if (InitPrice(r) && imageSelection) imageSelection->SetSprite(spritePayBase);

  // Without a parser the choice counts as locked. A locked card still appears, with its overlay,
  // and OnClickButton turns its taps away.
  if (!requisite.empty()) {
    // A condition that holds spends the key items it names, as the choice is shown.
    isLock = !(ScriptExpressionParser::main && ScriptExpressionParser::main->ParseScriptExpression(requisite));
    if (isLock && spriteLockBase) spriteLockBase->SetActive(true);
  }
  if (targetSceneID <= 0)
    SystemManager::ShowDebugErrorMessage(
        fmt::format("선택지 [{}]에 이동해야하는 사건ID가 입력되어있지 않음!!", selectionText), "SetSelection", true,
        false);

  // Taken after the price has picked the card, so that Idle brings back the paid card and not the
  // plain one.
  spritePrevious = imageSelection ? imageSelection->sprite() : nullptr;
  PlaceForAppear();
}

void OstraGameSelectionCtrl::SetSelection(int index) {
  ResetButton();
  selectionIndex = index;
  SystemManager::SetText(textSelection.Get(), fmt::format("테스트 선택지 {}", index));
  // Idle restores this picture: without it a test choice would lose its card once it has risen.
  spritePrevious = imageSelection ? imageSelection->sprite() : nullptr;
  PlaceForAppear();
}

void OstraGameSelectionCtrl::OnClickButton() {
  // One card in Select blocks taps on the whole panel, while isLock blocks only its own card.
  if (CheckSelectStateExists() || isChooseCompleted || isLock) return;
  // A card still moving in, or already put away, takes no tap.
  if (currentState == SelectionState::None || currentState == SelectionState::Appear) return;
  if (SystemManager::main) SystemManager::main->PlayButtonClickSound();
  ProceedOrPurchase();
}

void OstraGameSelectionCtrl::ProceedSelection() {
  engine::log::Info(">> 선틱지 버튼, ProceedSelection 호출됨");
  SetState(SelectionState::Select);
  SetOtherSelectionState(this, SelectionState::Unselect);
  StartRoutine(RoutineProceedSelection());
}

engine::Routine OstraGameSelectionCtrl::RoutineProceedSelection() {
  // The others get 0.1 s to shrink before they fade, and the chosen card follows at 0.1 + 1.0 =
  // 1.1 s.
  co_await engine::Seconds(kOthersOutDelay);
  SetOtherSelectionState(this, SelectionState::Out);
  co_await engine::Seconds(kChosenOutDelay);
  // No wait lies between leaving Select here and FinishSelection setting isChooseCompleted, so the
  // checks in OnClickButton and PanelDecided hold without a gap.
  SetState(SelectionState::Out);
  FinishSelection();
}

void OstraGameSelectionCtrl::FinishSelection() {
  engine::log::Info(">>> {} <<<", selectionText);
  isChooseCompleted = true;
  auto* view = ViewGame::main.Get();
  if (view) {
    // The log gets the row text as written, backslashes included, while the record below gets the
    // text as shown. A test choice that has no row is logged by its shown text and not recorded.
    view->CreateSelectionLog(scriptRow ? scriptRow->script_data : selectionText);
    view->ChooseSelection(targetSceneID, selectionIndex);
  }
  if (scriptRow)
    NetworkLoader::UpdateUserSelectionRecord(targetSceneID, scriptRow->selection_group, scriptRow->selection_no,
                                             selectionText);
  if (view) view->HideCommonTop();
}

void OstraGameSelectionCtrl::OnPurchaseFailed() {
  // Idle does not touch isLock or the overlay, so locked cards stay locked.
  SetState(SelectionState::Idle);
  SetOtherSelectionState(this, SelectionState::Idle);
}

void OstraGameSelectionCtrl::SetState(SelectionState state) {
  currentState = state;
  engine::Node& self = node();
  switch (state) {
    case SelectionState::Appear:
      self.SetActive(true);
      if (canvasGroup) tween::Fade(*canvasGroup, 1.0f, kAppearFadeSeconds);
      tween::MoveLocalY(self, static_cast<float>(targetPosY), kAppearMoveSeconds).OnComplete([this] {
        SetState(SelectionState::Idle);
      });
      break;
    case SelectionState::Idle:
      // Coming from Appear the picture is normally the right one already; after Unselect it is
      // spriteUnselect and gets swapped back.
      if (imageSelection && imageSelection->sprite() != spritePrevious) {
        imageSelection->SetSprite(spritePrevious);
        // A nine-slice card keeps the size of its button; a plain picture takes its own.
        if (spritePrevious && !spritePrevious->HasBorder()) imageSelection->SetNativeSize();
      }
      // A scale tween still running from Select or Unselect would work against the return to 1.
      tween::KillTweensOf(self);
      tween::Scale(self, 1.0f, kIdleScaleSeconds);
      break;
    case SelectionState::Select:
      tween::KillTweensOf(self);
      tween::Scale(self, kSelectScale, kPickScaleSeconds);
      break;
    case SelectionState::Unselect:
      tween::Scale(self, kUnselectScale, kPickScaleSeconds);
      if (imageSelection) imageSelection->SetSprite(spriteUnselect);
      break;
    case SelectionState::Out:
      FadeOut(ViewGame::main ? ViewGame::main->selectionInfo.Get() : nullptr, [this] {
        // None comes from the fade's callback, because putting the card away any earlier would cut
        // the fade short.
        SetState(SelectionState::None);
        if (auto* view = ViewGame::main.Get()) view->ClearSelectionInfoText();
      });
      break;
    case SelectionState::None:
      PutAway();
      if (auto* view = ViewGame::main.Get()) view->RemoveListAppearSelection(this);
      break;
    case SelectionState::Fill:
      break;
  }
}

void OstraGameSelectionCtrl::SetOtherSelectionState(const OstraGameSelectionCtrl* selected, SelectionState state) {
  engine::log::Info("<color=yellow>SetOtherSelectionState [{}]/[{}]</color>", selected ? selected->selectionText : "",
                    ToString(state));
  SetOthers(ListStacks, selected, state, &OstraGameSelectionCtrl::SetState);
}

bool OstraGameSelectionCtrl::CheckSelectStateExists() {
  // Null entries are skipped, and an empty list gives false.
  return std::ranges::any_of(
      ListStacks, [](const auto& button) { return button && button->currentState == SelectionState::Select; });
}

}  // namespace Vorlane
