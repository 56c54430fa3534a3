// The two choice panels of the story view: text choices stacked as cards, image choices in a grid.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/View.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/ImageSelectionButton.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace tween = engine::tween;

namespace {

// Collects choices and turns them into buttons on one of two panels. Rows are stacked one by one,
// and the row stacked with openUI set opens the panel, which gives each row a button and makes the
// story wait for input. A choice only stores its target scene in the GameManager. The buttons then
// report as they leave, and when the last one is gone the rows are cleared and the page moves to
// the stored scene. The text panel also gathers its labels for the back log.
constexpr float kPanelFadeSeconds = 1.0f;
constexpr float kBackgroundAlpha = 0.7f;
constexpr float kCloseFadeSeconds = 0.5f;
// Places of the image panel: a square of this side's cells around the centre.
constexpr float kImageCell = 280;
constexpr int kGridColumns = 3;
// Room for a grid of more than four pictures, and the margin of a picture inside its cell.
constexpr float kGridWidth = 840, kGridHeight = 1100, kGridMargin = 30;

// The page owns its rows; the panels hold them while they are up.
std::shared_ptr<ScriptRow> Shared(ScriptRow& row) {
  // The row is found by address, and the returned pointer shares ownership with the page's list,
  // so the row stays alive while a panel holds it.
  if (auto* game = GameManager::main.Get(); game && game->currentPage)
    for (auto& candidate : game->currentPage->ListRows)
      if (candidate.get() == &row) return candidate;
  // A row outside the page (developer scenes): the caller keeps it alive.
  return std::shared_ptr<ScriptRow>(std::shared_ptr<ScriptRow>(), &row);
}

// Makes buttons until the list has `count`, when the scene can make them.
template <class T>
void EnsureButtons(std::vector<engine::Ref<T>>& buttons, size_t count, const std::function<engine::Ref<T>()>& make) {
  // Destroyed buttons are dropped first, as they would count towards the size and leave rows
  // without a button.
  std::erase_if(buttons, [](const engine::Ref<T>& button) { return !button; });
  while (buttons.size() < count && make) {
    auto button = make();
    // Without this stop, a maker that returns nothing would keep the loop running for good.
    if (!button) break;
    buttons.push_back(button);
  }
}

void SetBlocker(const engine::Ref<engine::Node>& blocker, bool on) {
  if (blocker) blocker->SetActive(on);
}

// Fades a picture out and hides it once it is gone.
void FadeAway(engine::gfx::Image& image) {
  tween::Fade(image, 0.0f, kCloseFadeSeconds).OnComplete([&image] { image.node().SetActive(false); });
}

// The hint is a picture with its words: both fade together.
void FadeHint(engine::gfx::Image& hint, float alpha, float seconds) {
  tween::Fade(hint, alpha, seconds);
  for (auto& label : hint.node().GetAllInChildren<engine::text::Label>(true)) tween::Fade(*label, alpha, seconds);
}

void ShowCommonTop(const engine::Ref<engine::ui::View>& top) {
  // Hidden from holders of the premium pass only; without a UserManager it is shown.
  if (top && !(UserManager::main && UserManager::main->hasPremiumPass)) top->Show();
}

}  // namespace

// ===== text choices

void ViewGame::StackSelection(ScriptRow& row, bool openUI) {
  ListSelectionRows.push_back(Shared(row));
  // The label is kept apart from the row, because HideSelection clears the rows while
  // CreateSelectionLog empties the labels at its own time.
  CollectSelectionLabel(row.script_data);
  if (openUI) OpenSelectionUI();
}

void ViewGame::CollectSelectionLabel(const std::string& label) { selectionLogList.push_back(label); }

void ViewGame::SetSelectionInfoText(const std::string& info) {
  SystemManager::SetText(selectionInfoText.Get(), info);
  // Starts invisible, and OpenSelectionUI fades it in if there is any text.
  if (selectionInfo) selectionInfo->SetAlpha(0);
}

void ViewGame::ClearSelectionInfoText() {
  if (selectionInfoText) selectionInfoText->SetText("");
}

void ViewGame::OpenSelectionUI() {
  if (GameManager::main) GameManager::main->isSelectionInputWait = true;
  ListAppearSelection.clear();
  // These two are shared by the whole button class, so what the last panel left in them is cleared
  // before the new buttons are set.
  OstraGameSelectionCtrl::isChooseCompleted = false;
  OstraGameSelectionCtrl::ListStacks.clear();

  if (selectionBackground) {
    // A FadeAway from the previous choice may still be running, and its end would hide the
    // background again.
    tween::KillTweensOf(*selectionBackground);
    selectionBackground->SetColor(CommonConst::COLOR_BLACK_TRANSPARENT);
    selectionBackground->node().SetActive(true);
    tween::Fade(*selectionBackground, kBackgroundAlpha, kPanelFadeSeconds);
  }
  if (selectionInfo && selectionInfoText && !selectionInfoText->text().empty())
    tween::Fade(*selectionInfo, 1.0f, kPanelFadeSeconds);
  // The hint is recorded as soon as it is shown, not when a choice is made.
  if (selectionTutorialText && UserManager::main && !UserManager::main->isSelectionTutorialClear) {
    selectionTutorialText->node().SetActive(true);
    selectionTutorialText->SetColor(CommonConst::COLOR_BLACK_TRANSPARENT);
    FadeHint(*selectionTutorialText, 1.0f, kPanelFadeSeconds);
    UserManager::SaveUserTutorialSelectionRecord();
  }

  // The list of buttons is kept between panels and may be longer than needed; only as many as
  // there are rows are used.
  EnsureButtons(ListGameSelection, ListSelectionRows.size(), newSelectionButton);
  for (size_t i = 0; i < ListSelectionRows.size(); ++i) {
    // If buttons run out, the remaining choices are left off and those already set can still be
    // chosen.
    if (i >= ListGameSelection.size()) {
      engine::log::Error("선택지 버튼이 모자람 : {}/{}", ListSelectionRows.size(), ListGameSelection.size());
      break;
    }
    ListGameSelection[i]->SetSelection(ListSelectionRows[i], static_cast<int>(i));
    ListAppearSelection.push_back(ListGameSelection[i]);
  }
  ShowCommonTop(commonTop);
}

void ViewGame::ChooseSelection(int targetSceneID, int /*selectionIndex*/) {
  // Blocks further taps while the cards are leaving. RemoveListAppearSelection lifts the blocker
  // when the last one is gone.
  SetBlocker(screenInputBlocker, true);
  if (selectionBackground) FadeAway(*selectionBackground);
  if (selectionTutorialText && selectionTutorialText->node().activeSelf()) {
    FadeHint(*selectionTutorialText, 0.0f, kCloseFadeSeconds);
    // FadeHint takes the words along with the picture; this one hides the node at the end.
    FadeAway(*selectionTutorialText);
  }
  // Only stored here. HideSelection uses it once the cards have left, so the story does not move
  // on beneath them.
  if (GameManager::main) GameManager::main->targetSelectionSceneID = targetSceneID;
}

void ViewGame::RemoveListAppearSelection(OstraGameSelectionCtrl* button) {
  // Destroyed buttons are removed along with the given one, or a dead entry would keep the list
  // from ever becoming empty.
  std::erase_if(ListAppearSelection, [button](const auto& b) { return !b || b.Get() == button; });
  engine::log::Info(">> RemoveListAppearSelection, count : {}", ListAppearSelection.size());
  if (!ListAppearSelection.empty()) return;
  SetBlocker(screenInputBlocker, false);
  HideSelection();
}

void ViewGame::HideSelection() {
  engine::log::Info(">> HideSelection");
  ListSelectionRows.clear();
  auto* game = GameManager::main.Get();
  if (!game) return;
  game->isSelectionInputWait = false;
  // The input wait is over before the page moves to the row of the chosen scene.
  if (game->currentPage) game->currentPage->SetCurrentRowBySceneID(game->targetSelectionSceneID);
}

// Logs the labels in the order they were stacked and marks the chosen one. The comparison uses the
// text as written in the script, so selectedText must still have its backslashes; two equal labels
// would both be marked.
void ViewGame::CreateSelectionLog(const std::string& selectedText) {
  selected = selectedText;
  for (auto& label : selectionLogList)
    if (gameLog) gameLog->AddChoiceLog(text::ReplaceAll(label, "\\", " "), label == selected);
  selectionLogList.clear();
}

// Logs a single choice directly, without touching the labels collected for the open panel.
void ViewGame::CreateSelectionLogForce(const std::string& text, bool isActive) {
  if (gameLog) gameLog->AddChoiceLog(text::ReplaceAll(text, "\\", " "), isActive);
}

void ViewGame::HideCommonTop() {
  if (commonTop && commonTop->IsVisible()) commonTop->Hide();
}

// ===== image choices

void ViewGame::StackImageSelection(ScriptRow& row, bool openUI) {
  engine::log::Info("### {} 데이터 ListImageSelectionRows에 추가", row.script_data);
  ListImageSelectionRows.push_back(Shared(row));
  if (!openUI) return;
  engine::log::Info("### 보여질 이미지 선택지 갯수 : {}", ListImageSelectionRows.size());
  // The places depend on the total count, so they are laid out only when the last row has arrived.
  SetImageSelectionVector2List(static_cast<int>(ListImageSelectionRows.size()));
  // Taps are blocked before the buttons are set up. Done afterwards, this could undo the release
  // by a picture that reports at once.
  SetBlocker(screenInputBlocker, true);
  OpenImageSelectionUI();
}

void ViewGame::SetImageSelectionInfoText(const std::string& info) {
  SystemManager::SetText(imageSelectionInfoText.Get(), info);
  if (imageSelectionInfoText) {
    glm::vec4 color = imageSelectionInfoText->color();
    // The words themselves stay opaque; it is imageSelectionInfo that is faded in when the panel
    // opens.
    color.a = 1;
    imageSelectionInfoText->SetColor(color);
  }
}

void ViewGame::ClearImageSelectionInfoText() {
  if (imageSelectionInfoText) imageSelectionInfoText->SetText("");
}

void ViewGame::SetImageSelectionVector2List(int count) {
  ListImageSelectionVector2.clear();
  engine::log::Info("### ImageSelectionVector2List 생성");
  // With a cell of 280 the fixed layouts use offsets of 140, so neighbours in a row lie one cell
  // apart.
  const float h = kImageCell / 2;
  switch (count) {
    case 1:
      ListImageSelectionVector2 = {{0, 0}};
      break;
    case 2:
      ListImageSelectionVector2 = {{-h, 0}, {h, 0}};
      break;
    case 3:
      ListImageSelectionVector2 = {{0, h}, {-h, -h}, {h, -h}};
      break;
    case 4:
      ListImageSelectionVector2 = {{-h, h}, {h, h}, {-h, -h}, {h, -h}};
      break;
    default: {
      // Zero or less leaves the list empty, since it was cleared above.
      if (count <= 0) {
        engine::log::Info("잘못된 입력");
        break;
      }
      // Rows of three from the top, the last row centred; a larger panel gets more columns and closer
      // cells so that it still fits the screen.
      int columns = count <= kGridColumns * kGridColumns ? kGridColumns : static_cast<int>(std::ceil(std::sqrt(count)));
      int rows = (count + columns - 1) / columns;
      // Five pictures give 3 columns, 2 rows and the full cell of 280. Ten give 4 columns and 3
      // rows, and the width limits the cell to 840 / 4 = 210.
      float cell = std::min({kImageCell, kGridWidth / columns, kGridHeight / rows});
      for (int i = 0; i < count; ++i) {
        int row = i / columns, column = i % columns;
        // The last row may be short and is centred by its own count: with five pictures it has
        // two, at x -140 and 140, below a row at -280, 0 and 280.
        int inRow = std::min(columns, count - row * columns);
        ListImageSelectionVector2.emplace_back((column - (inRow - 1) / 2.0f) * cell, ((rows - 1) / 2.0f - row) * cell);
      }
      break;
    }
  }
  engine::log::Info("생성된 vector2List count : {}", ListImageSelectionVector2.size());
}

float ViewGame::ImageSelectionSide() const {
  // Up to four pictures use the fixed layouts, which have room for the full size.
  if (ListImageSelectionVector2.size() <= 4) return ImageSelectionButton::kPictureSide;
  // The smallest distance between two places is the grid's cell.
  float cell = kImageCell;
  for (size_t i = 1; i < ListImageSelectionVector2.size(); ++i) {
    // Neighbours in a row differ by one cell in x, and a change of row by at least one cell in one
    // direction, so the minimum finds the cell. The cell of 210 for ten pictures allows a side of
    // at most 180.
    glm::vec2 d = glm::abs(ListImageSelectionVector2[i] - ListImageSelectionVector2[i - 1]);
    float step = std::max(d.x, d.y);
    if (step > 0) cell = std::min(cell, step);
  }
  return std::min(ImageSelectionButton::kPictureSide, cell - kGridMargin);
}

void ViewGame::OpenImageSelectionUI() {
  engine::log::Info("### Set ImageSelectionButtons");
  if (GameManager::main) GameManager::main->isSelectionInputWait = true;
  ImageSelectionButton::isChooseCompleted = false;
  // Set before the buttons get their callback, because OnInitImageSelectionCnt counts this down.
  imageSelectionInitCnt = static_cast<int>(ListImageSelectionRows.size());
  engine::log::Info("############## OpenImageSelectionUI : [{}]", imageSelectionInitCnt);
  ListAppearImageSelection.clear();
  ImageSelectionButton::ListStacks.clear();
  if (imageSelectionInfo && imageSelectionInfoText && !imageSelectionInfoText->text().empty())
    tween::Fade(*imageSelectionInfo, 1.0f, kPanelFadeSeconds);

  // Buttons are reused from earlier panels in the same way as for text choices.
  EnsureButtons(ListGameImageSelection, ListImageSelectionRows.size(), newImageSelectionButton);
  for (size_t i = 0; i < ListImageSelectionRows.size(); ++i) {
    if (i >= ListGameImageSelection.size()) {
      engine::log::Error("이미지 선택지 버튼이 모자람 : {}/{}", ListImageSelectionRows.size(),
                         ListGameImageSelection.size());
      // The pictures that cannot show will not report: let taps through when the others are in.
      imageSelectionInitCnt = static_cast<int>(i);
      break;
    }
    ListGameImageSelection[i]->SetImageSelection(ListImageSelectionRows[i], static_cast<int>(i),
                                                 engine::Bind(this, &ViewGame::OnInitImageSelectionCnt));
    ListAppearImageSelection.push_back(ListGameImageSelection[i]);
  }
  engine::log::Info("Appear 리스트 갯수 : {}", ListAppearImageSelection.size());
  ShowCommonTop(commonTop);
}

void ViewGame::OnInitImageSelectionCnt() {
  engine::log::Info("############## OnInitImageSelectionCnt");
  // The old value is compared, so with three pictures the third report finds 1 and lets taps
  // through. Later reports find 0 or less and change nothing.
  if (imageSelectionInitCnt-- == 1) SetBlocker(screenInputBlocker, false);
}

void ViewGame::ChooseImageSelection(int targetSceneID, int /*selectionIndex*/) {
  // Unlike the text panel, this one lets taps through as soon as a choice is made.
  SetBlocker(screenInputBlocker, false);
  if (GameManager::main) GameManager::main->targetSelectionSceneID = targetSceneID;
}

void ViewGame::RemoveListAppearImageSelection(ImageSelectionButton* button) {
  // Each leaving button has to report here, since the story goes on only when the list is empty.
  // Destroyed ones are dropped on the way.
  std::erase_if(ListAppearImageSelection, [button](const auto& b) { return !b || b.Get() == button; });
  engine::log::Info("### RemoveListAppearImageSelection, count : {}", ListAppearImageSelection.size());
  if (!ListAppearImageSelection.empty()) return;
  SetBlocker(screenInputBlocker, false);
  HideImageSelection();
}

void ViewGame::HideImageSelection() {
  engine::log::Info(">> HideSelection");
  // The rows are released even without a manager, so they cannot turn up again in the next panel.
  ListImageSelectionRows.clear();
  auto* game = GameManager::main.Get();
  if (!game) return;
  game->isSelectionInputWait = false;
  if (game->currentPage) game->currentPage->SetCurrentRowBySceneID(game->targetSelectionSceneID);
}

}  // namespace Vorlane
