#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace gfx {
class Image;
class RawImage;
}  // namespace gfx
namespace tween {
class SequenceTween;
}
}  // namespace engine

namespace Vorlane {

class GameBubbleCtrl;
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

  // --- the characters' images (set by the character stage's builder)
  // One image a model layer: 0 "Model-L", 1 "Model-C", 2 "Model-R"; its alpha fades the whole layer.
  std::array<engine::Ref<engine::gfx::RawImage>, 3> modelRenders;
  // Where the images hang, back to front: 0 a character pushed aside or taken off, 1 a listener, 2 the
  // talker.
  std::array<engine::Ref<engine::Node>, 3> modelRenderParents;
  // An outgoing call is on screen; the next character on stage ends it.
  bool userCall = false;

  // --- talk (ViewGameTalk.cpp)
  // The ring of talk bubbles, used in turn, and the phone bubbles of either side of a call (set by the
  // bubbles' builder).
  std::vector<engine::Ref<GameBubbleCtrl>> ListBubbles;
  engine::Ref<GameBubbleCtrl> partnerBubble, selfBubble;
  int bubbleIndex = 0;
  // Shows the row's line in the next bubble of the ring; cb once shown. index is the slot of the
  // character standing for the row (0 to 2), or -1: with a character the bubble waits until every
  // character has finished moving (not while skipping, nor with half-style bubbles). A line whose row
  // has ended by then (cb unset) is not shown.
  void ShowTalkBubble(ScriptRow& row, engine::Callback cb, int index = -1);

  // --- narration and captions (ViewGameNarration.cpp)
  void ShowNarration(const std::string& narration, bool typeWhite, engine::Callback cb);
  void HideNarration();
  void HideBubbles();
  void FlowTimeAnim(const std::string& labelText, const std::string& voice, bool reversal, bool isBackground);
  void FadeOutTimeFlow();
  // Fills the place caption and, unless skipping, joins its fades to the move-in's sequence.
  void PlaceNameAnim(engine::tween::SequenceTween& sequence, const std::string& placeLabel);

  // --- choices (ViewGameSelection.cpp)
  void StackSelection(ScriptRow& row, bool openUI);
  void SetSelectionInfoText(const std::string& info);
  void StackImageSelection(ScriptRow& row, bool openUI);
  void SetImageSelectionInfoText(const std::string& info);

  // --- back log (ViewGameLog.cpp)
  // Empties the back log at the start of play.
  void InitGameLog() {}
  void CreateTalkLog(const std::string& template_, const std::string& speaker, const std::string& data);
  void CreateNarrationLog(const std::string& data);
  void CreateSelectionLogForce(const std::string& text, bool isActive);

  // --- phone and messenger (ViewGamePhone.cpp)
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

  // --- microphone: marks a playing voice
  void ActiveMicrophoneIcon();

 protected:
  void Awake() override { main = this; }
  engine::Routine RoutineMoveWait(std::weak_ptr<ScriptRow> row, engine::Callback cb);
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }
};

}  // namespace Vorlane
