#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Events.h"
#include "game/core/views/CommonView.h"

namespace engine {
class Node;
namespace gfx {
class CanvasGroup;
class Image;
class RawImage;
struct Sprite;
}  // namespace gfx
namespace text {
class Label;
}
namespace tween {
class SequenceTween;
}
namespace ui {
class ScrollView;
class View;
}  // namespace ui
}  // namespace engine

namespace Vorlane {

class GameBubbleCtrl;
class GameLogCtrl;
class ImageSelectionButton;
class ImageRequireDownload;
class ItemData;
class OstraGameSelectionCtrl;
class ScriptRow;

// A speaker block of the messenger: the profile picture, the name and where its message bubbles go.
class MessengerUserInfo : public engine::Component {
 public:
  engine::Ref<engine::gfx::Image> profileImage;
  engine::Ref<engine::text::Label> nickName;
  engine::Ref<engine::Node> bubblesParent;
  // The profile picture (none hides it) and the speaker's shown name.
  void SetMessengerForm(std::shared_ptr<const engine::gfx::Sprite> profile, const std::string& name);
};

// The story view: the scene's input surface and every on-screen element of the story that is not the
// stage itself. It never moves the story on by itself: it sets and clears the driver's isActionHold and
// isWaitingScreenTouch and calls the completion callbacks that commands hand in. One header; one source
// file per duty: ViewGame.cpp (creation, per frame, taps, key item, microphone), ViewGameNarration.cpp
// (narration box, flow-time and place captions), ViewGamePhone.cpp (call screen, phone bubbles),
// ViewGameMessenger.cpp (the chat), ViewGameSelection.cpp (both choice panels), ViewGameLog.cpp (back
// log entries), ViewGameTalk.cpp (talk bubbles through the bubble manager).
class ViewGame : public CommonView, public engine::ui::ClickHandler {
 public:
  // The latest instance; empty outside the story scene.
  static inline engine::Ref<ViewGame> main;

  // Makes one messenger entry under the parent and returns its root; set by the scene's builder.
  using Template = std::function<engine::Node&(engine::Node& parent)>;

  static constexpr float kNarrationFadeSeconds = 0.2f;
  static constexpr glm::vec4 kNarrationWhiteText{0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f, 1};
  static constexpr float kFlowFadeInSeconds = 1.0f;
  static constexpr float kFlowFadeOutSeconds = 1.0f;
  static constexpr float kFlowHandOverFadeSeconds = 1.3f;
  static constexpr float kFlowArabicFadeSeconds = 2.0f;
  static constexpr float kFlowArabicStaySeconds = 3.0f;
  static constexpr float kFlowTypeSecondsEnglish = 0.04f;
  static constexpr float kFlowTypeSeconds = 0.1f;
  static constexpr float kKeyItemFadeSeconds = 0.5f;
  static constexpr float kMicrophonePulseScale = 1.12f, kMicrophonePulseSeconds = 0.45f;
  static constexpr float kAlertSeconds = 0.7f;
  static constexpr float kAlertRiseDelay = 0.175f;
  static constexpr float kAlertStartY = 40, kAlertRestY = 100;
  static constexpr float kAnswerDelaySeconds = 0.5f;
  static constexpr float kAnswerFadeSeconds = 0.7f;
  static constexpr float kRingCheckSeconds = 1.2f;
  // A messenger line breaks once a word would reach this many characters.
  static constexpr int kMessengerLineLength = 19;
  // Square side of the character renders: the canvas height, within these bounds.
  static constexpr float kModelRenderMinSide = 1600, kModelRenderMaxSide = 2000;
  // That side, in canvas units, for a screen of this many pixels.
  static float ModelRenderSide(int screenWidth, int screenHeight);

  // --- talk bubbles (ViewGameTalk.cpp)
  std::vector<engine::Ref<GameBubbleCtrl>> ListBubbles;   // the ring, used in turn
  engine::Ref<GameBubbleCtrl> partnerBubble, selfBubble;  // the phone bubbles
  int bubbleIndex = 0;
  // Shows the row's line in the next bubble of the ring; cb once shown. index is the slot of the
  // character standing for the row (0 to 2), or -1: with a character the bubble waits until every
  // character has finished moving (not while skipping, nor with half-style bubbles). A line whose row
  // has ended by then (cb unset) is not shown.
  void MakeTalkBubble(ScriptRow& row, engine::Callback cb, int index = -1);

  // --- narration (ViewGameNarration.cpp)
  engine::Callback OnNarraion;
  std::shared_ptr<const engine::gfx::Sprite> typeBlackSprite, typeWhiteSprite, typeHalfBlackSprite, typeHalfWhiteSprite;
  engine::Ref<engine::gfx::Image> boxImage;
  engine::Ref<engine::text::Label> textNarration;
  std::string narrationText;
  // The box on screen with the text, faded in; cb at once. Empty text: no box, no tap wait.
  void ShowNarration(const std::string& narration, bool typeWhite, engine::Callback cb);
  void HideNarration();
  // The narration box, every ring bubble shown or waiting and both phone bubbles.
  void HideBubbles();

  // --- key item panel and character renders
  engine::Ref<engine::gfx::CanvasGroup> keyItemCanvas;
  engine::Ref<ImageRequireDownload> keyItemImage;
  // Parents of the render images: 2 the talker, 1 a listener, 0 pushed aside or gone.
  std::array<engine::Ref<engine::Node>, 3> modelRenderParents;
  // The render images of the slots: 0 left, 1 centre, 2 right.
  std::array<engine::Ref<engine::gfx::RawImage>, 3> modelRenders;
  // Fades the item's picture in; the row's hold ends when it is shown.
  void ShowKeyItemUI(const ItemData& item);
  void HideKeyItemUI();

  // --- choices (ViewGameSelection.cpp). Consecutive choice rows are stacked; the last one opens the
  // panel, which holds the episode loop (GameManager::isSelectionInputWait) until its buttons have gone
  // and the chosen scene is the next to play. The input blocker is the view's (below).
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

  // --- input blocker, flow time, place caption (ViewGameNarration.cpp)
  // While active no tap reaches the view or the choices.
  engine::Ref<engine::Node> screenInputBlocker;
  engine::Ref<engine::gfx::Image> fadeImage;  // full-screen panel of the flow-time caption and the flash
  engine::Ref<engine::text::Label> flowTimeText;
  engine::Ref<engine::gfx::Image> placeTextBG;
  engine::Ref<engine::text::Label> episodeNum, placeNameText;
  // The full-screen time-passing caption; it ends the row's hold itself. isBackground: the next row
  // paints a background, which fades the panel out (FadeOutTimeFlow).
  void FlowTimeAnim(const std::string& labelText, const std::string& voice, bool reversal, bool isBackground);
  void FadeOutTimeFlow();
  // Joins the place caption to the caller's move-in sequence; the caller hides placeTextBG at its end.
  void PlaceNameAnim(engine::tween::SequenceTween& placeTag, const std::string& placeLabel);
  void SetBlockScreenActiveFlag(bool flag);

  // --- phone call (ViewGamePhone.cpp)
  engine::Ref<engine::Node> phoneOverlay, phoneCall;
  engine::Ref<engine::text::Label> callName;
  engine::Ref<engine::gfx::CanvasGroup> callBG;
  engine::Ref<engine::gfx::Image> callBackground, callIcon;
  engine::Ref<engine::Node> connectMark;
  engine::Ref<engine::text::Label> calledName, callTime;
  engine::Ref<engine::Node> callButtons, hangUpButton, answerButton;
  int hangUpSceneId = 0, answerSceneId = 0;
  // Set when a call screen enters or a call is answered: the next ShowCallBackgrond starts the timer.
  bool timeEnd = false;
  // An outgoing call is on screen: the phone screens stay up until it is cleared.
  bool userCall = false;
  bool isVibrate = false;  // an incoming call is ringing
  void SetPhoneProcess(ScriptRow& row, engine::Callback cb, bool isSelf);
  void HidePhoneBubble(bool isSelf);
  void ShowPhoneImage(bool phoneRing, bool isAnswer, int hangUpId, int answerId);
  void SetPhoneCallInfo(ScriptRow& row);
  void AnswerPhoneButton();
  void HangUpPhoneButton() { CleanUpPhone(); }
  void CleanUpPhone();
  void ShowCallBackgrond();
  void HIdePhoneImage();
  // "0:05", "1:10": minutes and two-digit seconds of a call that has lasted this many whole seconds.
  static std::string FormatCallTime(int seconds);

  // --- messenger (ViewGameMessenger.cpp)
  engine::Ref<engine::Node> messenger;
  engine::Ref<engine::gfx::Image> messengerOverlay, messengerIcon;
  engine::Ref<engine::text::Label> messageSender, messageAlert;
  engine::Ref<engine::Node> messengerContent;
  Template messenger_call, messenger_image, messenger_partner, messenger_self, senderBubble, receiverBubble;
  engine::Ref<engine::Node> speakerPrefab, messengerObject, msgBubbleParent;
  engine::Ref<engine::text::Label> messengerText;
  std::vector<engine::Ref<engine::Node>> messengerData;
  engine::Ref<engine::ui::ScrollView> sr;
  std::string msgPrevSpeaker, msgCurrSpeaker;
  // The new-message alert; completeCallback once it has faded in.
  void ReceiveMessage(engine::Callback completeCallback, const std::string& speaker);
  void SetMessengerScrollBar();
  void CreateForMeesenger(const std::string& template_, ScriptRow& row);
  void ForceScrollDown();
  void DestoryAllContents();
  // The messenger's line breaks: words of the text, a break once a line reaches kMessengerLineLength.
  static std::string WrapMessengerText(const std::string& text);

  // --- back log (ViewGameLog.cpp)
  // The back log's object; while it is active taps go to it, not to the story.
  engine::Ref<engine::Node> gameLogObject;
  engine::Ref<GameLogCtrl> gameLog;
  // Empties the back log at the start of play.
  void InitGameLog();
  // Opens the back log without touching the menu.
  void ShowLog();
  void CreateTalkLog(const std::string& template_, const std::string& speaker, const std::string& data);
  void CreateNarrationLog(const std::string& data);
  void CreateSelectionLogForce(const std::string& text, bool isActive);

  // --- microphone
  engine::Ref<engine::Node> microphoneIcon;
  void ActiveMicrophoneIcon();
  void InactiveMicrophoneIcon();

  // --- input
  void OnStartView() override;
  // A tap on the story that no control, choice, popup or the input blocker caught: the driver's go-ahead
  // for the next row, unless an ad is in front or the back log is open.
  void OnPointerClick(engine::ui::PointerEventData& data) override;

 protected:
  void Awake() override;
  engine::Routine RoutineMoveWait(std::weak_ptr<ScriptRow> row, engine::Callback cb);
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine RoutineFlowTime(std::string label, std::string voice, bool isBackground);
  engine::Routine RoutinePhoneEnter();
  engine::Routine PhoneTimer(float elapsed);
  engine::Routine RoutineScrollDown();
  void SetMessageTalker(ScriptRow& row, const Template& block, const Template& bubble);
  engine::RoutineRunner::Id phoneTimer = 0;
};

}  // namespace Vorlane
