#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

// The lobby home: the standing character with its speech box, the current episode and the play
// button.
class ViewLobby : public CommonView {
 public:
  static constexpr float kSpeechBoxSeconds = 0.2f;

  // Bound to the view created last.
  static inline engine::Action<bool> ActionControlLobbyOnOffGroup;
  // A line for the speech box; empty clears it.
  static inline engine::Action<const std::string&> ActionStandingTalk;
  static inline engine::Callback ActionRefreshCurrentEpisode;

  engine::Ref<engine::text::Label> textCurrentEpisode;
  engine::Ref<engine::Node> rightVericalGroup;
  engine::Ref<engine::ui::Button> btnPlay;
  engine::Ref<engine::Node> speechBox;
  engine::Ref<engine::text::Label> textSpeechBox;

  void OnStartView() override;
  void OnView() override;
  void SetCurrentEpisodeTitle();
  void SetLobbyControlGroup(bool flag);
  void SetSpeechBox(const std::string& text);
  // Until the lobby's start has finished there is no story position to hand over, and what the start
  // shows would take the next tap: the button waits, greyed.
  void OnClickPlay();
  void OnClickTriggerTalk();
  void OnClickDevEpisodeList() {}

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static bool LobbyStarted();
};

// Grows a speech box from nothing to its size with an overshoot; an empty line leaves it at nothing.
void ShowSpeechBox(engine::Node* box, engine::text::Label* label, const std::string& text, float seconds);

}  // namespace Vorlane
