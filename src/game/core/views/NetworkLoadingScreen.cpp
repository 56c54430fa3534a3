/*
 * Shows and hides the network-wait overlay and finds the one to use. Each overlay enters a shared
 * list when constructed and leaves it when destroyed, and OfCurrentScene searches that list.
 * ShowNetworkLoading resets the parts, then starts the marks at once or after the veil has faded
 * in. OffNetworkLoading makes the node inactive, which is what lets the next show run.
 */
#include "game/core/views/NetworkLoadingScreen.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"

namespace Vorlane {
namespace tween = engine::tween;
namespace {

// Every overlay that exists; an overlay sits inactive until a wait shows it, so it cannot be found by
// walking the active tree.
std::vector<NetworkLoadingScreen*>& registry() {
  static std::vector<NetworkLoadingScreen*> overlays;
  return overlays;
}

}  // namespace

NetworkLoadingScreen::NetworkLoadingScreen() { registry().push_back(this); }
// The list holds plain pointers, so an entry must go with its object.
NetworkLoadingScreen::~NetworkLoadingScreen() { std::erase(registry(), this); }

engine::Ref<NetworkLoadingScreen> NetworkLoadingScreen::OfCurrentScene() {
  NetworkLoadingScreen* lobby = nullptr;
  for (NetworkLoadingScreen* overlay : registry()) {
    if (overlay->node().IsDestroying()) continue;
    if (overlay->scene == Scene::Game) return engine::Ref<NetworkLoadingScreen>(overlay);
    if (!lobby) lobby = overlay;
  }
  return engine::Ref<NetworkLoadingScreen>(lobby);
}

void NetworkLoadingScreen::ShowNetworkLoading(bool isInstant) {
  // A second call while the overlay is active changes nothing, so a running fade is not restarted.
  if (node().activeSelf()) return;
  _icon->node().SetLocalEulerAngles({0, 0, 0});
  _icon->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  tween::KillTweensOf(*_icon);
  tween::KillTweensOf(_icon->node());
  tween::KillTweensOf(*_overlay);
  tween::KillTweensOf(*_textLoading);
  _overlay->SetColor(CommonConst::COLOR_BLACK_TRANSPARENT);
  _textLoading->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  _textLoading->SetText("");
  node().SetActive(true);
  if (isInstant) {
    _overlay->SetColor({0, 0, 0, kVeilAlpha});
    ShowMarks(true);
    return;
  }
  // The veil starts after 0.5 s and is full at 1.5 s; the marks then fade in until 1.9 s.
  tween::Fade(*_overlay, kVeilAlpha, kVeilFadeSeconds)
      .SetDelay(kVeilDelaySeconds)
      .OnComplete(engine::Callback(*this, [this] { ShowMarks(false); }));
}

void NetworkLoadingScreen::ShowMarks(bool isInstant) {
  _icon->node().SetActive(true);
  _textLoading->SetText("Loading...");
  // A turn of -720 degrees ends at the angle where it began, so with linear easing the restart
  // shows no jump. It loops without end until it is killed.
  tween::Rotate(_icon->node(), {0, 0, kTurnDegrees}, kTurnSeconds)
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1, tween::LoopType::Restart);
  if (isInstant) {
    _textLoading->SetColor(CommonConst::COLOR_IMAGE_ORIGINAL);
    _icon->SetColor(CommonConst::COLOR_IMAGE_ORIGINAL);
  } else {
    tween::Fade(*_textLoading, 1, kMarkFadeSeconds);
    tween::Fade(*_icon, 1, kMarkFadeSeconds);
  }
}

void NetworkLoadingScreen::OffNetworkLoading() {
  tween::KillTweensOf(_icon->node());
  _icon->node().SetLocalEulerAngles({0, 0, 0});
  _icon->node().SetActive(false);
  node().SetActive(false);
  _textLoading->SetText("");
}

}  // namespace Vorlane
