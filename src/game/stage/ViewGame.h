#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace gfx {
class CanvasGroup;
class Image;
class RawImage;
}  // namespace gfx
namespace text {
class Label;
}
namespace ui {
class View;
}
}  // namespace engine

namespace Vorlane {

class GameLogCtrl;
class ImageSelectionButton;
class OstraGameSelectionCtrl;
class ScriptRow;

// The story view: the scene's input surface, its bubbles, screens, choices and back log. One header;
// one source file per duty: ViewGameNarration.cpp (narration box, flow-time and place captions),
// ViewGamePhone.cpp (call screen, phone bubbles, messenger), ViewGameSelection.cpp (both choice
// panels), ViewGameLog.cpp (back log entries), ViewGameTalk.cpp (talk bubbles through the bubble
// manager).
class ViewGame : public engine::Component {
 public:
  // The latest instance; empty outside the story scene.
  static inline engine::Ref<ViewGame> main;

  // --- shared objects of the view
  engine::Ref<engine::gfx::Image> fadeImage;               // full-screen panel of the flow-time caption and flash
  engine::Ref<engine::Node> messenger;                     // the messenger chat window
  engine::Ref<engine::gfx::Image> placeTextBG;             // background of the place caption
  engine::Ref<engine::gfx::RawImage> modelRenderTexture1;  // where the centre characters are drawn

  // --- talk (ViewGameTalk.cpp): shows the row's bubble; cb once shown.
  void ShowTalkBubble(ScriptRow& row, engine::Callback cb);

  // --- narration and captions (ViewGameNarration.cpp)
  void ShowNarration(const std::string& narration, bool typeWhite, engine::Callback cb);
  void HideNarration();
  void HideBubbles();
  void FlowTimeAnim(const std::string& labelText, const std::string& voice, bool reversal, bool isBackground);
  void FadeOutTimeFlow();

  // --- choices (ViewGameSelection.cpp). Consecutive choice rows are stacked; the last one opens the
  // panel, which holds the episode loop (GameManager::isSelectionInputWait) until its buttons have gone
  // and the chosen scene is the next to play.
  engine::Ref<engine::Node> screenInputBlocker;  // while active no tap reaches the view or the choices
  engine::Ref<engine::gfx::CanvasGroup> selectionInfo;
  engine::Ref<engine::text::Label> selectionInfoText;
  engine::Ref<engine::gfx::Image> selectionTutorialText;  // the first-time hint of the text panel
  engine::Ref<engine::gfx::Image> selectionBackground;    // darkens the stage behind the text panel
  std::vector<std::shared_ptr<ScriptRow>> ListSelectionRows;
  std::vector<engine::Ref<OstraGameSelectionCtrl>> ListGameSelection;
  std::vector<engine::Ref<OstraGameSelectionCtrl>> ListAppearSelection;
  engine::Ref<engine::ui::View> commonTop;  // the energy balance, shown while a choice may cost
  engine::Ref<engine::gfx::CanvasGroup> imageSelectionInfo;
  engine::Ref<engine::text::Label> imageSelectionInfoText;
  std::vector<std::shared_ptr<ScriptRow>> ListImageSelectionRows;
  std::vector<engine::Ref<ImageSelectionButton>> ListGameImageSelection;
  std::vector<engine::Ref<ImageSelectionButton>> ListAppearImageSelection;
  std::vector<glm::vec2> ListImageSelectionVector2;
  int imageSelectionInitCnt = -1;
  std::vector<std::string> selectionLogList;  // the text panel's labels as written, for the back log
  std::string selected;
  // One more button, for a panel of more choices than the scene was built with; set by the builder.
  std::function<engine::Ref<OstraGameSelectionCtrl>()> newSelectionButton;
  std::function<engine::Ref<ImageSelectionButton>()> newImageSelectionButton;

  void StackSelection(ScriptRow& row, bool openUI);
  void SetSelectionInfoText(const std::string& info);
  void CollectSelectionLabel(const std::string& label);
  void OpenSelectionUI();
  void ChooseSelection(int targetSceneID, int selectionIndex);
  void RemoveListAppearSelection(OstraGameSelectionCtrl* button);
  void HideSelection();
  void ClearSelectionInfoText();
  void StackImageSelection(ScriptRow& row, bool openUI);
  void SetImageSelectionInfoText(const std::string& info);
  // The panel's places, x to the right and y up from its centre: up to four as a square around the
  // centre, more in a grid of closer cells.
  void SetImageSelectionVector2List(int count);
  const std::vector<glm::vec2>& GetImageSelectionVector2List() const { return ListImageSelectionVector2; }
  // The side of a picture in the current grid.
  float ImageSelectionSide() const;
  void OpenImageSelectionUI();
  // Each picture reports once it is in place; the last one lets taps through.
  void OnInitImageSelectionCnt();
  void ChooseImageSelection(int targetSceneID, int selectionIndex);
  void RemoveListAppearImageSelection(ImageSelectionButton* button);
  void HideImageSelection();
  void ClearImageSelectionInfoText();
  // The text panel's back-log entries once the reader has picked: every label, the picked one marked.
  void CreateSelectionLog(const std::string& selected);
  void HideCommonTop();

  // --- back log (ViewGameLog.cpp)
  engine::Ref<GameLogCtrl> gameLog;
  // Empties the back log at the start of play.
  void InitGameLog();
  void ShowLog();
  void CreateTalkLog(const std::string& template_, const std::string& speaker, const std::string& data);
  void CreateNarrationLog(const std::string& data);
  void CreateSelectionLogForce(const std::string& text, bool isActive);

  // --- phone and messenger (ViewGamePhone.cpp)
  bool isVibrate = false;  // an incoming call is ringing
  void CreateForMeesenger(const std::string& template_, ScriptRow& row);
  void SetMessengerScrollBar();
  void DestoryAllContents();
  void ReceiveMessage(engine::Callback completeCallback, const std::string& speaker);
  void SetPhoneProcess(ScriptRow& row, engine::Callback cb, bool isSelf);
  void HidePhoneBubble(bool isSelf);
  void ShowPhoneImage(bool phoneRing, bool isAnswer, int hangUpId, int answerId);
  void SetPhoneCallInfo(ScriptRow& row);
  void ShowCallBackgrond();
  void HIdePhoneImage();
  void CleanUpPhone();

  // --- key item panel
  void HideKeyItemUI();

 protected:
  void Awake() override { main = this; }
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }
};

}  // namespace Vorlane
