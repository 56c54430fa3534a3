#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Sprite.h"
#include "game/stage/ChoiceButton.h"

namespace engine {
class Node;
namespace gfx {
class CanvasGroup;
class Image;
}  // namespace gfx
namespace text {
class Label;
}
}  // namespace engine

namespace Vorlane {

enum class SelectionState { None = 0, Idle = 1, Appear = 2, Fill = 3, Unselect = 4, Select = 5, Out = 6 };
std::string_view ToString(SelectionState state);

// One button of the text choice panel: a card that rises into place, grows when chosen and fades out
// with the others. The buttons are made with the scene and set up anew for every panel.
class OstraGameSelectionCtrl : public ChoiceButton {
 public:
  // The buttons set up for the current panel, and whether its choice has been made.
  static inline std::vector<engine::Ref<OstraGameSelectionCtrl>> ListStacks;
  static inline bool isChooseCompleted = false;
  // Resting y of the first button, and the step down to the next.
  static constexpr int originPosY = -140;
  static constexpr int offsetPosY = 105;
  // How far below its place a button starts to rise.
  static constexpr int kAppearRise = 100;

  SelectionState currentState = SelectionState::None;
  engine::Ref<engine::gfx::Image> imageSelection;
  engine::Ref<engine::Node> illustIcon;  // the chosen scene holds a collectible illustration
  engine::Ref<engine::text::Label> textSelection;
  std::string selectionText;  // as shown: backslashes as blanks
  int targetPosY = 0, appearPosY = 0;
  engine::Ref<engine::Node> spriteLockBase;  // the lock overlay
  engine::gfx::SpritePtr spriteNormalBase, spritePayBase, spriteUnselect;
  engine::gfx::SpritePtr spritePrevious;  // the picture Idle restores

  void SetSelection(std::shared_ptr<ScriptRow> row, int index);
  // A test choice of the developer scenes: the reset, a numbered text, the position and Appear; the
  // row, price and badge stay as they are.
  void SetSelection(int index);
  void OnClickButton();
  void SetState(SelectionState state);
  // Every button of the panel but the selected one enters the state.
  static void SetOtherSelectionState(const OstraGameSelectionCtrl* selected, SelectionState state);
  static bool CheckSelectStateExists();

 protected:
  void ProceedSelection() override;
  void OnPurchaseFailed() override;
  std::string_view EnergyShortTextId() const override { return "101275"; }
  bool PanelDecided() const override { return isChooseCompleted || CheckSelectStateExists(); }

 private:
  void ResetButton();
  void PlaceForAppear();
  engine::Routine RoutineProceedSelection();
  void FinishSelection();
};

}  // namespace Vorlane
