// The story view's creation, its per-frame checks, taps, the key-item panel and the microphone mark.
#include "game/stage/ViewGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/ItemData.h"

namespace Vorlane {
namespace tween = engine::tween;

void ViewGame::Awake() {
  main = this;
  if (selectionInfoText) selectionInfoText->SetText("");
}

void ViewGame::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

float ViewGame::ModelRenderSide(int screenWidth, int screenHeight) {
  float side = static_cast<float>(screenHeight) / static_cast<float>(std::max(screenWidth, 1)) * 900;
  return std::clamp(side, kModelRenderMinSide, kModelRenderMaxSide);
}

void ViewGame::OnStartView() {
  CommonView::OnStartView();
  if (screenInputBlocker) screenInputBlocker->SetActive(false);
  // The renders are square and as high as the screen, so that a character stands at the stage's scale
  // on any screen from 9:16 to a tall one.
  auto& device = engine::Runtime::Current().device();
  float side = ModelRenderSide(device.screenWidth, device.screenHeight);
  for (auto& render : modelRenders)
    if (render) render->node().SetSizeDelta({side, side});
  if (selectionTutorialText) selectionTutorialText->node().SetActive(false);
  if (selectionBackground) selectionBackground->node().SetActive(false);
}

void ViewGame::Update() {
  auto* game = GameManager::main.Get();
  if (!game || !game->isVoicePlaying || !game->isVoicePlaying()) InactiveMicrophoneIcon();
  // The back key's quit question belongs to the driver; the view only drops the views that have gone.
  if (engine::Input::Current().KeyPressedThisFrame("Escape")) CommonView::DeleteDumpViews();
}

void ViewGame::OnPointerClick(engine::ui::PointerEventData&) {
  auto* game = GameManager::main.Get();
  if (!game) return;
  if (game->isGameFrontAdvertisementShow || (gameLogObject && gameLogObject->activeInHierarchy())) return;
  if (game->isActionHold) {
    engine::log::Info(">> In Action Holding <<");
    return;
  }
  game->OnTouchScreen();
}

void ViewGame::SetBlockScreenActiveFlag(bool flag) {
  if (screenInputBlocker) screenInputBlocker->SetActive(flag);
}

void ViewGame::ShowKeyItemUI(const ItemData& item) {
  if (!keyItemCanvas) return;
  tween::KillTweensOf(*keyItemCanvas);
  keyItemCanvas->SetAlpha(0);
  keyItemCanvas->node().SetActive(true);
  tween::Fade(*keyItemCanvas, 1.0f, kKeyItemFadeSeconds).OnComplete([] {
    if (GameManager::main) GameManager::main->isActionHold = false;
  });
  if (keyItemImage) keyItemImage->SetDownloadURL(item.imageURL, item.imageKey, true);
}

void ViewGame::HideKeyItemUI() {
  if (!keyItemCanvas) return;
  tween::KillTweensOf(*keyItemCanvas);
  tween::Fade(*keyItemCanvas, 0.0f, kKeyItemFadeSeconds);
}

void ViewGame::ActiveMicrophoneIcon() {
  if (!microphoneIcon) return;
  microphoneIcon->SetActive(true);
  // The mark breathes while the voice plays.
  tween::KillTweensOf(*microphoneIcon);
  microphoneIcon->SetLocalScale({1, 1, 1});
  tween::Scale(*microphoneIcon, kMicrophonePulseScale, kMicrophonePulseSeconds)
      .SetEase(tween::Ease::InOutSine)
      .SetLoops(-1, tween::LoopType::Yoyo);
}

void ViewGame::InactiveMicrophoneIcon() {
  if (!microphoneIcon || !microphoneIcon->activeSelf()) return;
  tween::KillTweensOf(*microphoneIcon);
  microphoneIcon->SetLocalScale({1, 1, 1});
  microphoneIcon->SetActive(false);
}

void MessengerUserInfo::SetMessengerForm(std::shared_ptr<const engine::gfx::Sprite> profile, const std::string& name) {
  if (profileImage) {
    profileImage->SetSprite(profile);
    profileImage->node().SetActive(profile != nullptr);
  }
  std::string shown = StoryManager::main ? StoryManager::main->GetNametagName(name) : name;
  SystemManager::SetText(nickName.Get(), shown);
}

}  // namespace Vorlane
