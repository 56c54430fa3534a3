/*
 * Runs the picture choice panel as a state machine per button, with ListStacks as the shared list
 * through which one button moves the others. SetImageSelection readies a button and enters Appear;
 * the end of its rise enters Idle. A tap sends the others to UnSelect and this one to Select,
 * which leads straight to ProceedSelection for an admin user and to ProceedOrPurchase otherwise.
 * ProceedSelection ends in Out and FinishSelection, while a failed purchase takes the buttons back
 * to Idle through ReopenPanel. Out fades and then enters None, which puts the button away.
 */
#include "game/stage/ImageSelectionButton.h"

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptRow.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace tween = engine::tween;

namespace {

constexpr float kAppearStagger = 0.4f;  // seconds between the pictures' entrances
constexpr float kFadeInSeconds = 2.0f;
constexpr float kRiseSeconds = 1.0f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kToCentreSeconds = 1.5f;
constexpr float kUnselectScale = 0.9f;
constexpr float kUnselectAlpha = 0.8f;
constexpr float kUnselectSeconds = 0.2f;
constexpr float kRestoreSeconds = 0.2f;

}  // namespace

std::string_view ToString(ImageSelectionState state) {
  switch (state) {
    case ImageSelectionState::None:
      return "None";
    case ImageSelectionState::Appear:
      return "Appear";
    case ImageSelectionState::Idle:
      return "Idle";
    case ImageSelectionState::UnSelect:
      return "UnSelect";
    case ImageSelectionState::Select:
      return "Select";
    case ImageSelectionState::Out:
      return "Out";
  }
  return "";
}

void ImageSelectionButton::InitImageSelection() {
  // Tweens left from an earlier panel go first, or they would keep changing the scale and position
  // that the setup gives the node and could still fire their completion calls.
  tween::KillTweensOf(node());
  if (imageSelection) tween::KillTweensOf(*imageSelection);
  node().SetLocalScale({1, 1, 1});
  requisite.clear();
  isLock = false;
  if (imageSelection) {
    imageSelection->node().SetSizeDelta({side_, side_});
    // With the default side of 250 the frame is 250 + 2 * 8 = 266.
    if (frame) frame->SetSizeDelta({side_ + 2 * kFrameMargin, side_ + 2 * kFrameMargin});
    imageSelection->SetColor(unlockColor);
    imageSelection->SetRaycastTarget(true);
  }
  if (lockIcon) lockIcon->SetSprite(spriteUnlock);
  if (canvasGroup) canvasGroup->SetAlpha(0);
  ListStacks.emplace_back(this);
}

engine::gfx::SpritePtr ImageSelectionButton::PictureFor(const std::string& name) const {
  // Only a picture the page has goes through the stage; a missing one shows this button's default
  // rather than putting the stage's default picture up behind the panel.
  if (auto* game = GameManager::main.Get(); game && game->DictMinicutImages.contains(name))
    if (auto image = game->GetImageSelectionMinicut(name); image && image->sprite()) return image->sprite();
  return defaultSprite;
}

void ImageSelectionButton::SetImageSelection(std::shared_ptr<ScriptRow> row, int idx, engine::Callback cb) {
  // A grid of more than four pictures has closer cells; the pictures shrink to fit them.
  side_ = kPictureSide;
  // The side must be known before InitImageSelection, which sizes the picture and its frame by it.
  if (auto* view = ViewGame::main.Get()) side_ = view->ImageSelectionSide();
  InitImageSelection();
  scriptRow = std::move(row);
  const ScriptRow& r = *scriptRow;
  selectionIndex = idx;
  requisite = r.requisite;
  targetSceneID = r.dest_scene_id;
  actionInitCallback = std::move(cb);
  InitPrice(r);
  if (imageSelection) imageSelection->SetSprite(PictureFor(r.script_data));

  if (requisite.empty()) {
    if (lockIcon) lockIcon->node().SetActive(false);
  } else {
    if (lockIcon) lockIcon->node().SetActive(true);
    // Without a parser the choice counts as locked. The result stays in isLock so that Restore
    // needs no second evaluation, which matters because a condition that holds can spend key
    // items.
    bool holds = ScriptExpressionParser::main && ScriptExpressionParser::main->ParseScriptExpression(requisite);
    isLock = !holds;
    if (imageSelection) {
      imageSelection->SetColor(holds ? unlockColor : lockColor);
      imageSelection->SetRaycastTarget(holds);
    }
    if (lockIcon) lockIcon->SetSprite(holds ? spriteUnlock : spriteLock);
  }
  if (targetSceneID <= 0) SystemManager::ShowSimpleAlert("이동가능한 사건ID 정보 없음", false);
  InitPosition();
  SetState(ImageSelectionState::Appear);
}

void ImageSelectionButton::InitPosition() {
  vector2List = ViewGame::main ? ViewGame::main->ListImageSelectionVector2 : std::vector<glm::vec2>{};
  // An index past the list lands at the origin; the index must be 0 or more, as only the upper end
  // is checked here.
  glm::vec2 place =
      selectionIndex < static_cast<int>(vector2List.size()) ? vector2List[selectionIndex] : glm::vec2(0, 0);
  node().SetLocalPosition({place, 0});
}

void ImageSelectionButton::FadeIn() {
  // Picture 2 starts after 2 * 0.4 = 0.8 s and is fully visible at 2.8 s. Its rise in
  // MovePositionY ends at 1.8 s, so Idle begins while this fade still runs.
  if (canvasGroup) tween::Fade(*canvasGroup, 1.0f, kFadeInSeconds).SetDelay(selectionIndex * kAppearStagger);
}

void ImageSelectionButton::MovePositionY() {
  // Needs InitPosition first: the resting place is read from the node, which is then lowered by 50
  // and tweened back, for example from y 70 to y 120.
  glm::vec3 place = node().localPosition();
  node().SetLocalPosition(place - glm::vec3(0, kAppearRise, 0));
  tween::MoveLocalY(node(), place.y, kRiseSeconds).SetDelay(selectionIndex * kAppearStagger).OnComplete([this] {
    SetState(ImageSelectionState::Idle);
  });
}

void ImageSelectionButton::SetCanvasGroupAlphaTween(float v) {
  if (!canvasGroup) return;
  // The entrance fade may still be running here and would pull the alpha away from the new target.
  tween::KillTweensOf(*canvasGroup);
  tween::Fade(*canvasGroup, v, kUnselectSeconds);
}

void ImageSelectionButton::OnClickImageSelection() {
  engine::log::Info("선택지 선택!!!!!!!!!!");
  tween::KillTweensOf(node());
  // Stops a second tap while the choice is being settled; Restore turns taps on again if the
  // purchase fails.
  if (imageSelection) imageSelection->SetRaycastTarget(false);
  tween::Scale(node(), kPulseScale, kPulseSeconds).SetLoops(2, tween::LoopType::Yoyo);
  // The others step back first: a purchase that is refused at once brings them all back.
  SetOtherSelectionState(this, ImageSelectionState::UnSelect);
  SetState(ImageSelectionState::Select);
}

void ImageSelectionButton::ProceedSelection() {
  tween::KillTweensOf(node());
  // Up and back takes 2 * 0.2 = 0.4 s, so the others leave then, well before this picture reaches
  // the middle at 1.5 s.
  tween::Scale(node(), kPulseScale, kPulseSeconds).SetLoops(2, tween::LoopType::Yoyo).OnComplete([this] {
    engine::log::Info("Selection State! Set Others to Out");
    SetOtherSelectionState(this, ImageSelectionState::Out);
  });
  tween::MoveLocal(node(), {0, 0, 0}, kToCentreSeconds).OnComplete([this] {
    SetState(ImageSelectionState::Out);
    FinishSelection();
  });
}

void ImageSelectionButton::FinishSelection() {
  // PanelDecided reports this flag, which all buttons share.
  isChooseCompleted = true;
  auto* view = ViewGame::main.Get();
  if (view) view->ChooseImageSelection(targetSceneID, selectionIndex);
  engine::log::Info("--------TargetScene ID : {}", targetSceneID);
  if (scriptRow) {
    selectionName = scriptRow->script_data;
    NetworkLoader::UpdateUserSelectionRecord(targetSceneID, scriptRow->selection_group, scriptRow->selection_no,
                                             selectionName);
  }
  if (view) view->HideCommonTop();
}

void ImageSelectionButton::Restore() {
  tween::KillTweensOf(node());
  tween::Scale(node(), 1.0f, kRestoreSeconds);
  SetCanvasGroupAlphaTween(1.0f);
  // A locked picture stays deaf to taps after the panel reopens.
  if (imageSelection) imageSelection->SetRaycastTarget(!isLock);
}

void ImageSelectionButton::ReopenPanel() {
  // Idle runs actionInitCallback, which is the caller's code; the copy keeps this loop valid
  // should ListStacks change meanwhile.
  auto stacks = ListStacks;
  for (auto& button : stacks)
    if (button) {
      button->Restore();
      button->SetState(ImageSelectionState::Idle);
    }
}

void ImageSelectionButton::SetState(ImageSelectionState state) {
  // Recorded before the branch, because a branch can enter a further state within the same call,
  // as when Select meets a purchase refused at once and ends in Idle. The later state must have
  // the last word.
  currentState = state;
  engine::log::Info("### ImageSelectionState : {}", ToString(state));
  engine::Node& self = node();
  switch (state) {
    case ImageSelectionState::Appear:
      self.SetActive(true);
      FadeIn();
      MovePositionY();
      break;
    case ImageSelectionState::Idle:
      // Reached at the end of the rise and again from ReopenPanel, so the callback may run more
      // than once per panel.
      actionInitCallback();
      break;
    case ImageSelectionState::Select:
      if (UserManager::CheckAdminUser())
        ProceedSelection();
      else
        ProceedOrPurchase();
      break;
    case ImageSelectionState::UnSelect:
      tween::Scale(self, kUnselectScale, kUnselectSeconds);
      SetCanvasGroupAlphaTween(kUnselectAlpha);
      if (imageSelection) imageSelection->SetRaycastTarget(false);
      break;
    case ImageSelectionState::Out:
      FadeOut(ViewGame::main ? ViewGame::main->imageSelectionInfo.Get() : nullptr, [this] {
        SetState(ImageSelectionState::None);
        if (auto* view = ViewGame::main.Get()) view->ClearImageSelectionInfoText();
      });
      break;
    case ImageSelectionState::None:
      PutAway();
      if (auto* view = ViewGame::main.Get()) view->RemoveListAppearImageSelection(this);
      break;
  }
}

void ImageSelectionButton::SetOtherSelectionState(const ImageSelectionButton* selected, ImageSelectionState state) {
  SetOthers(ListStacks, selected, state, &ImageSelectionButton::SetState);
}

}  // namespace Vorlane
