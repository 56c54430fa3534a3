/*
 * Drives the lobby's small interface parts: tabs that swap colours or sprites, a random picture, a
 * pulsing element, a tap effect and an icon with a quantity. The classes share no state and do not
 * call one another; each reacts to its own toggle, touch or enable events. References to parts are
 * mostly tested before use, so a widget can go without some of them.
 */
#include "game/lobby/widgets/LobbyWidgets.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"

namespace Vorlane {

namespace tween = engine::tween;

void BottomToggle::OnToggle() {
  if (activeIcon) activeIcon->SetColor(CommonConst::COLOR_IMAGE_ORIGINAL);
  if (baseIcon) baseIcon->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  if (activeBG) activeBG->SetColor({1, 1, 1, 1});
}

void BottomToggle::OffToggle() {
  if (activeIcon) activeIcon->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  if (baseIcon) baseIcon->SetColor(CommonConst::COLOR_IMAGE_ORIGINAL);
  if (activeBG) activeBG->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
}

void BottomToggle::ForceToggleOn() {
  engine::log::Info("{} force toggle on", node().name());
  if (auto toggle = Get<engine::ui::Toggle>()) toggle->SetIsOn(true, true, true);
}

void SimpleTabButtonCtrl::Awake() {
  if (buttonBody) buttonBody->SetSprite(normalSprite);
}
void SimpleTabButtonCtrl::OnToggle() {
  if (buttonBody) buttonBody->SetSprite(pressedSprite);
}
void SimpleTabButtonCtrl::OffToggle() {
  if (buttonBody) buttonBody->SetSprite(normalSprite);
}

void CustomToggle::InitToggle(const std::string& text) { SystemManager::SetText(textToggle.Get(), text); }

void CustomToggle::OnValueChanged(bool on) {
  if (on) engine::log::Info("Toggle [{}] is on", textToggle ? textToggle->text() : "");
}

void RandomImageCtrl::OnEnable() {
  if (!targetImage || listSprite.empty()) return;
  // The index is used without a further test, so it has to stay below the size: 0 to 2 for three
  // sprites. The return above rules out an empty list.
  int index = engine::Chance().Range(0, static_cast<int>(listSprite.size()));
  targetImage->SetSprite(listSprite[static_cast<size_t>(index)]);
  if (isNatvieSize) targetImage->SetNativeSize();
}

void LoopScaleEffect::OnEnable() {
  // An element switched off in mid-pulse keeps its scale, say 1.05. Resetting it to 1 makes each
  // pulse run the full way to 1.1 and back, 0.4 seconds each way.
  tween::KillTweensOf(node());
  node().SetLocalScale({1, 1, 1});
  tween::Scale(node(), kScale, kSeconds).SetLoops(-1, tween::LoopType::Yoyo);
}

void LoopScaleEffect::OnDisable() { tween::KillTweensOf(node()); }

void TouchEffect::OnTouchPosition(const engine::ui::ActionContext& context) { touchInPos = context.value; }

// Acts when the touch ends, at the point OnTouchPosition stored last.
void TouchEffect::OnTouchScreen(const engine::ui::ActionContext& context) {
  // A screen that wants no ripples (the illustration detail) switches the effect off.
  if (!context.canceled() || !enabled()) return;
  // A tap effect is decoration: whatever goes wrong here, the tap itself has been handled.
  try {
    auto* camera = engine::gfx::Camera::Main();
    glm::vec3 point = camera ? camera->ScreenToWorld(touchInPos) : glm::vec3(touchInPos, 0);
    touchOutPos = {point.x, point.y, 0};
    if (touchEffect) effect = touchEffect(touchOutPos);
  } catch (const std::exception&) {
  }
}

void ResourceIconQuantity::SetResourceInfo(const std::string& url, const std::string& key, int quantity) {
  node().SetActive(true);
  if (icon) icon->SetDownloadURL(url, key, false);
  if (textQuantity) textQuantity->SetText(std::to_string(quantity));
}

}  // namespace Vorlane
