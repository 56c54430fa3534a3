#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ScissorCtrl.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr float kLetterBoxAspect = 9.0f / 16.0f;

void SetColour(GameSpriteCtrl& holder, glm::vec4 colour) {
  if (holder.spriteRenderer) holder.spriteRenderer->SetColor(colour);
}

bool Shown(const engine::Ref<engine::gfx::Image>& image) { return image && image->node().activeSelf(); }

bool ControllerShown(const std::shared_ptr<ScriptLiveMount>& mount) {
  return mount && mount->liveImageController && mount->liveImageController->node().activeSelf();
}

}  // namespace

void GameManager::ResetStagePictures() {
  for (auto* pool : {&PoolSpriteBG, &PoolIllust})
    for (auto& holder : *pool)
      if (holder) holder->node().SetActive(false);
  indexPoolBG = 0;
  indexPoolIllust = 0;
  DictIllusts.clear();
  currentMinicutMount.reset();
  if (currentMinicut) currentMinicut->SetSprite(nullptr);
}

// --- background

engine::Ref<GameSpriteCtrl> GameManager::SetGameBackground(const std::string& imageName, bool decode) {
  if (currentBG) {
    currentBG->node().SetActive(false);
    currentBG->node().SetWorldPosition({0, 0, 0});
    SetColour(*currentBG, kBlack);
  }
  CleanScreenWithoutBackground();

  auto found = DictBackgroundMounts.find(imageName);
  if (found != DictBackgroundMounts.end() && found->second && !PoolSpriteBG.empty()) {
    auto& mount = found->second;
    currentBackgroundMount = mount;
    auto& holder = PoolSpriteBG[indexPoolBG];
    if (holder && (!decode || mount->CreateRealtimeSprite())) {
      mount->DecreaseUseCount();
      holder->InitSprite(decode ? mount->sprite : nullptr, mount->imageKey, mount->gameScale);
      // A background left mirrored by its row comes back the right way round.
      if (currentBG && currentBG->node().localScale().x < 0)
        currentBG->node().SetLocalScale({currentBG->gameScale, currentBG->gameScale, 1});
      currentBG = holder;
      indexPoolBG = (indexPoolBG + 1) % static_cast<int>(PoolSpriteBG.size());
      return holder;
    }
  }
  SetDefaultGameBG();
  return {};
}

void GameManager::SetDefaultGameBG() {
  currentBG = defaultBG;
  if (currentBG) currentBG->node().SetActive(true);
}

bool GameManager::IsDefaultBG() const { return currentBG && currentBG == defaultBG; }

float GameManager::CalcMoveBGAnimTime(float& movableWidth) const {
  auto* camera = engine::gfx::Camera::Main();
  float cameraHeight = 2 * (camera ? camera->orthographicSize() : 8.0f);
  float aspect = ScissorCtrl::isLetterBoxUse || !camera ? kLetterBoxAspect : camera->aspect();
  float cameraWidth = cameraHeight * aspect;
  engine::log::Info("Camera height [{}] width [{}] aspect [{}]", cameraHeight, cameraWidth, aspect);
  float spriteWidth = currentBG && currentBG->sprite ? currentBG->sprite->worldSize().x : 0;
  float scale = currentBG ? currentBG->gameScale : 1;
  engine::log::Info("Background width [{}] scale [{}] camera width [{}]", spriteWidth, scale, cameraWidth);
  movableWidth = std::abs(spriteWidth * scale - cameraWidth) * 0.5f;
  if (movableWidth <= 0) return 0;
  if (movableWidth <= 5) return 1;
  if (movableWidth <= 10) return 2;
  return 3;
}

void GameManager::CleanScreenWithoutBackground() {
  if (auto* view = ViewGame::main.Get()) {
    view->userCall = false;
    view->HIdePhoneImage();
  }
  HideImageResources();
  HideCharacters();
  if (auto* view = ViewGame::main.Get()) view->HideBubbles();
  if (auto* effects = ScreenEffectManager::main.Get()) effects->RemoveAllScreenEffect();
}

// --- illustration

engine::Ref<GameSpriteCtrl> GameManager::SetGameIllust(const std::string& imageName) {
  auto found = DictIllusts.find(imageName);
  if (found == DictIllusts.end() || !found->second) {
    ShowMissingComponent("일러스트", imageName);
    return {};
  }
  currentIllust = found->second;
  return currentIllust;
}

void GameManager::StartIllustFade() {
  if (!illustCover) return;
  engine::tween::KillTweensOf(*illustCover);
  illustCover->SetColor(CommonConst::COLOR_BLACK);
  illustCover->node().SetActive(true);
  auto cover = illustCover;
  engine::tween::Fade(*illustCover, 0.0f, kIllustCoverSeconds).OnComplete([cover] {
    if (cover) cover->node().SetActive(false);
  });
}

// --- minicut

void GameManager::SetMinicutImage(const std::string& imageName) {
  if (!currentMinicut) return;
  if (Shown(currentMinicut) && currentMinicutMount) HideImageMinicut();
  auto found = DictMinicutImages.find(imageName);
  if (found == DictMinicutImages.end() || !found->second) {
    SetDefaultImage();
    ShowMissingComponent("이미지", fmt::format("{} 이미지 없음!", imageName));
    return;
  }
  auto& mount = found->second;
  currentMinicutMount = mount;
  if (mount->CreateRealtimeSprite())
    currentMinicut->SetSprite(mount->sprite);
  else
    SetDefaultImage();
  auto& element = currentMinicut->node();
  currentMinicut->SetNativeSize();
  element.SetLocalPosition({mount->offsetX, mount->offsetY + kMinicutRaise, 0});
  float scale = mount->gameScale * kMinicutScale;
  element.SetLocalScale({scale, scale, 1});
  element.SetActive(true);
  mount->DecreaseUseCount();
}

void GameManager::SetDefaultImage() {
  if (!currentMinicut) return;
  currentMinicut->SetSprite(defaultMinicutSprite);
  currentMinicut->node().SetLocalScale({1, 1, 1});
  currentMinicut->SetNativeSize();
  currentMinicut->node().SetActive(true);
}

void GameManager::HideImageMinicut() {
  engine::log::Info("Hide Image Called");
  if (!currentMinicut) return;
  auto& element = currentMinicut->node();
  element.SetActive(false);
  auto colour = currentMinicut->color();
  colour.a = 1;
  currentMinicut->SetColor(colour);
  element.SetLocalScale({1, 1, 1});
  element.SetLocalEulerAngles({0, 0, 0});
  if (currentMinicutMount) {
    currentMinicutMount.reset();
    currentMinicut->SetSprite(nullptr);
  }
}

engine::Ref<engine::gfx::Image> GameManager::GetImageSelectionMinicut(const std::string& imageName) {
  if (!currentMinicut) return {};
  auto found = DictMinicutImages.find(imageName);
  auto mount = found == DictMinicutImages.end() ? nullptr : found->second;
  currentMinicutMount = mount;
  if (mount && mount->CreateRealtimeSprite())
    currentMinicut->SetSprite(mount->sprite);
  else
    SetDefaultImage();
  currentMinicut->SetNativeSize();
  return currentMinicut;
}

// --- live illustration and live object

std::shared_ptr<ScriptLiveMount> GameManager::SetGameLiveIllust(const std::string& illustName) {
  if (ControllerShown(currentLiveIllust)) currentLiveIllust->liveImageController->HideModel();
  auto found = DictLiveIllusts.find(illustName);
  if (found == DictLiveIllusts.end() || !found->second) return nullptr;
  currentLiveIllust = found->second;
  currentLiveIllust->DecreaseUseCount();
  return currentLiveIllust;
}

std::shared_ptr<ScriptLiveMount> GameManager::SetGameLiveObj(const std::string& objName) {
  if (ControllerShown(currentLiveObj)) HideLiveObj();
  auto found = DictLiveObjects.find(objName);
  if (found == DictLiveObjects.end() || !found->second) return nullptr;
  engine::log::Info("SetGameLiveObj");
  currentLiveObj = found->second;
  currentLiveObj->DecreaseUseCount();
  return currentLiveObj;
}

void GameManager::HideLiveObj() {
  if (!currentLiveObj || !currentLiveObj->liveImageController) return;
  currentLiveObj->liveImageController->HideModel();
  currentLiveObj.reset();
}

void GameManager::HideImageResources() {
  if (currentIllust) currentIllust->node().SetActive(false);
  if (ControllerShown(currentLiveIllust)) currentLiveIllust->liveImageController->HideModel();
  HideImageMinicut();
  HideLiveObj();
}

// --- emoticons, the gallery

std::shared_ptr<ScriptImageMount> GameManager::GetEmoticonSprite(const std::string& key) const {
  auto found = DictEmoticons.find(key);
  return found == DictEmoticons.end() ? nullptr : found->second;
}

bool GameManager::CheckNextSceneHasIllust(int sceneID) {
  if (!currentPage) return false;
  auto& rows = currentPage->ListRows;
  targetRow = -1;
  for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
    if (rows[i]->scene_id == sceneID) {
      targetRow = i;
      break;
    }
  if (targetRow < 0) {
    ShowMissingComponent("이동하려는 상황ID 없음", std::to_string(sceneID));
    return false;
  }
  int count = 0;
  for (size_t i = targetRow; i < rows.size(); ++i) {
    auto& row = *rows[i];
    if (row.scene_id > 0 && row.scene_id != sceneID) return count > 0;
    bool picture = row.template_ == "illust" || row.template_ == "image" || row.template_ == "live_illust" ||
                   row.template_ == "live_object";
    if (picture && StoryManager::main && StoryManager::main->CheckVisualCollectionExists(row.script_data)) ++count;
  }
  // A scene that runs to the end of the page leads to no choice target of its own.
  return false;
}

void GameManager::ShowAchieveIllust(const std::string& illustName) {
  engine::log::Info("### ShowAchieveIllust [{}]", illustName);
  SystemManager::ShowAchieveIllust(illustName);
}

void GameManager::UpdateModelByDress(const std::string& speaker, const std::string& targetOriginModelName) {
  engine::log::Info("UpdateModelByDress speaker [{}], targetModelName [{}]", speaker, targetOriginModelName);
  auto mapped = DictModelByDress.find(speaker);
  if (mapped == DictModelByDress.end()) {
    ShowMissingComponent("의상", fmt::format("{} 화자 없음", speaker));
    return;
  }
  if (!DictModels.contains(targetOriginModelName)) {
    ShowMissingComponent("의상", fmt::format("{} 의상과 연결된 모델", targetOriginModelName));
    return;
  }
  mapped->second = targetOriginModelName;
}

}  // namespace Vorlane
