#pragma once

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace Vorlane {

// The network-wait overlay: a dark veil over the screen with a turning icon and "Loading...", on the
// overlay's own object. Unless instant, the veil comes only after a short delay, so a quick reply never
// flashes it.
class NetworkLoadingScreen : public engine::Component {
 public:
  static constexpr float kVeilAlpha = 0.7f;
  static constexpr float kVeilDelaySeconds = 0.5f;
  static constexpr float kVeilFadeSeconds = 1.0f;
  static constexpr float kMarkFadeSeconds = 0.4f;
  // Two turns clockwise every six seconds.
  static constexpr float kTurnDegrees = -720;
  static constexpr float kTurnSeconds = 6;

  // Whose overlay it is: the story scene's wins over the lobby's while both exist.
  enum class Scene { Lobby, Game };
  Scene scene = Scene::Lobby;

  engine::Ref<engine::gfx::Image> _overlay;
  engine::Ref<engine::gfx::Image> _icon;
  engine::Ref<engine::text::Label> _textLoading;

  void ShowNetworkLoading(bool isInstant);
  void OffNetworkLoading();

  // The overlay that a wait should show now: the story scene's, else the lobby's, else none.
  static engine::Ref<NetworkLoadingScreen> OfCurrentScene();

  NetworkLoadingScreen();
  ~NetworkLoadingScreen() override;

 private:
  void ShowMarks(bool isInstant);
};

}  // namespace Vorlane
