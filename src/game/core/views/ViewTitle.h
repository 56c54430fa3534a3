#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

// The title: the title picture and a progress bar while the launch brings the game from nothing to a
// signed-in user with a loaded story project. A step that fails for good shows its message with a
// button that tries that step again.
class ViewTitle : public CommonView {
 public:
  // What the launch waits on and what it asks for, in its order. The defaults reach the managers; a
  // test replaces them with its own.
  struct Steps {
    std::function<void()> clearDetailLoaded;
    std::function<bool()> signInDone;
    std::function<bool()> textTableHeld;
    std::function<void()> requestCentral;
    std::function<bool()> inService;
    // The central server answered without letting the client in.
    std::function<bool()> centralRefused;
    std::function<bool()> serverInfoReceived;
    std::function<void()> requestTextTable;
    std::function<void()> connectGameServer;
    std::function<bool()> userDataRead;
    std::function<void()> setMainFont;
    std::function<void()> requestStory;
    std::function<bool()> detailLoaded;
    // The store could not build the project from its reply.
    std::function<bool()> detailFailed;
    std::function<bool()> nameEntryOpen;
    // No request is on its way: a wait for a reply that is not coming has failed.
    std::function<bool()> serverIdle;
  };
  static Steps& steps();
  // The nickname popup is open: the launch does not leave the title under it (the popup sets this).
  static inline bool nameEntryShowing = false;
  static Steps DefaultSteps();

  // A wait with nothing pending for this long has failed for good: the store builds the project over a
  // few frames after its reply, well inside it.
  static constexpr float kGiveUpSeconds = 2;
  static constexpr float kBarSeconds = 0.35f;
  static constexpr float kDetailPollSeconds = 0.1f;

  engine::Ref<engine::ui::ProgressBar> loadingProgressor;
  engine::Ref<engine::gfx::Image> titleImage;
  // The message of a failed step and its button.
  engine::Ref<engine::Node> failurePanel;
  engine::Ref<engine::text::Label> failureMessage;
  engine::Ref<engine::ui::Button> retryButton;

  void OnStartView() override;
  void OnView() override;
  engine::Routine LaunchingApplication();
  void SetTitleImage();
  void UpdateProgressorValue(float nextValue);
  // The button of the failure message.
  void OnClickRetry();

 protected:
  void Start() override;

 private:
  // Waits until ready; a failure shows the message and, after the player's tap, retries and waits again.
  // Waits for `ready`, testing it at once and then each frame, or every `pollSeconds` of real time
  // when that is above 0; `failed` shows the message with its button, and the button calls `retry`.
  engine::Routine WaitFor(std::function<bool()> ready, std::function<bool()> failed, std::function<void()> retry,
                          float pollSeconds = 0);
  void ShowFailure();
  bool retryRequested_ = false;
};

}  // namespace Vorlane
