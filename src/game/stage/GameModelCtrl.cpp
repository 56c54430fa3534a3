#include "game/stage/GameModelCtrl.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/DefaultCharacterInfo.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace tween = engine::tween;

namespace {

constexpr const char* kLayerLeft = "Model-L";
constexpr const char* kLayerCentre = "Model-C";
constexpr const char* kLayerRight = "Model-R";
constexpr int kTalkerParent = 2, kListenerParent = 1, kAsideParent = 0;
constexpr glm::vec4 kOpaqueWhite{1, 1, 1, 1};

ViewGame* View() { return ViewGame::main.Get(); }

bool Skipping() { return GameManager::main && GameManager::main->isSkipping; }

int LayerImageIndex(std::string_view layerName) {
  if (layerName == kLayerLeft) return 0;
  if (layerName == kLayerCentre) return 1;
  if (layerName == kLayerRight) return 2;
  return -1;
}

engine::Ref<engine::gfx::RawImage> LayerImage(int index) {
  auto* view = View();
  return view && index >= 0 && index < 3 ? view->modelRenders[index] : engine::Ref<engine::gfx::RawImage>();
}

void SetImageAlpha(engine::gfx::RawImage& image, float alpha) {
  glm::vec4 colour = image.color();
  colour.a = alpha;
  image.SetColor(colour);
}

}  // namespace

// ===== set-up

void GameModelCtrl::Start() {
  FindRenderController();
  if (!GameManager::main) return;
  auto* effects = ScreenEffectManager::main.Get();
  if (effects && effects->generalCam) {
    height = effects->generalCam->orthographicSize() * 2;
    width = height * effects->generalCam->aspect();
  }
}

void GameModelCtrl::FindRenderController() { renderController = node().GetInChildren<engine::rig::RigModel>(true); }

void GameModelCtrl::SetModel(engine::Ref<engine::rig::RigModel> newModel, const std::string& dir, bool) {
  model = std::move(newModel);
  modelType = "live2d";
  direction = dir;
  if (GameManager::main) currRenderTexture = LayerImage(1);
}

void GameModelCtrl::ChangeLayerRecursively(engine::Node& node, const std::string& layerName) {
  node.SetLayerRecursively(engine::gfx::Layers::Add(layerName));
}

void GameModelCtrl::SetLayer(const std::string& layerName) {
  if (node().layer() != engine::gfx::Layers::Add(layerName)) ChangeLayerRecursively(node(), layerName);
}

glm::vec3 GameModelCtrl::SignedScale(float scale) const {
  return {std::signbit(node().localScale().x) ? -scale : scale, scale, scale};
}

bool GameModelCtrl::PlaceholderInUse() const { return defaultSprite && defaultSprite->sprite(); }

// ===== staging a row

void GameModelCtrl::PlayCubismAnimation(const ScriptRow& row, int characterPos) {
  engine::log::Info("PlayCubismAnimation [{}], [{}]", row.speaker, characterPos);
  activeRow = &row;
  if (auto* view = View(); view && view->userCall) {
    view->userCall = false;
    view->HIdePhoneImage();
  }
  auto* game = GameManager::main.Get();
  bool skipping = Skipping();
  autoPlay = row.autoplay_row > 0 || skipping || (game && game->isJustSkipStop);

  // A character on its way out that speaks again comes back: its exit stops where it is, or, without
  // animation, ends at once so that it is placed anew.
  returning = false;
  if (exiting && autoPlay) {
    DisableModel();
  } else if (exiting) {
    OnMoveStart();
    exiting = false;
    returning = true;
  }
  if (node().activeSelf() && isModelActivated && !returning) {
    if (characterPos != 1) {
      if (skipping)
        node().SetLocalScale(SignedScale(talkerScale));
      else
        tween::Scale(node(), SignedScale(talkerScale), animTime);
      SetTalker();
    } else if (!skipping) {
      SetCurRenderTexture(kLayerCentre);
      ChangeLayerRecursively(node(), kLayerCentre);
      glm::vec3 world = node().WorldPosition();
      tween::Move(node(), {0, world.y, world.z}, animTime);
      tween::Scale(node(), SignedScale(1), animTime);
    } else {
      node().SetLocalPosition({0, 0, 0});
      node().SetLocalScale(SignedScale(1));
    }
  } else {
    ActivateModel(row, autoPlay);
    in_effect = row.in_effect;
    out_effect = row.out_effect;
    SetFadeInAlpha();
    EnterTalkingCharacter(characterPos);
  }

  const std::string& expression = row.character_expression;
  if (!DictMotion.empty() && !DictMotion.contains(expression)) {
    SystemManager::ShowMissingFunction(fmt::format("WARNING! : {} doesn't exists in {}", expression, row.speaker));
    return;
  }
  if (!model) {
    if (info) info->SetCharacterInfo(*this, speaker, expression);
    return;
  }
  if (!row.out_effect.empty()) out_effect = row.out_effect;
  motionName = expression;
  if (DictMotion.contains(expression + "_M") && CheckLipSyncTemplate(row.template_, row.script_data) &&
      row.controlMouthCommand.empty())
    motionName += "_M";
  PlayMotion();
}

void GameModelCtrl::PlayMotion() {
  if (motionController) {
    auto clip = DictMotion.find(motionName);
    if (clip != DictMotion.end())
      motionController->Play(clip->second, 0, engine::rig::MotionController::kPriorityForce, true, 1);
  } else if (modelAnim) {
    modelAnim->CrossFade(motionName, kLegacyCrossFade);
  }
}

// The talking variant of an expression moves the lips; only lines that are spoken aloud use it.
bool GameModelCtrl::CheckLipSyncTemplate(std::string_view template_, std::string_view data) {
  if (template_.empty() || data.empty()) return false;
  return template_ == "talk" || template_ == "yell" || template_ == "whisper" || template_ == "speech";
}

void GameModelCtrl::OffLipSync() {
  auto at = motionName.find("_M");
  if (at == std::string::npos) return;
  motionName.erase(at, 2);
  PlayMotion();
}

// ===== entering

void GameModelCtrl::ActivateModel(const ScriptRow& row, bool) {
  if (!renderController) FindRenderController();
  if (renderController) {
    renderController->SetOpacity(1);
  } else {
    auto* game = GameManager::main.Get();
    modelType = "DefaultCharacter";
    defaultSprite = node().GetInChildren<engine::gfx::SpriteRenderer>(true);
    if (defaultSprite) {
      if (game) defaultSprite->SetSprite(game->defaultCharacterSprite);
      defaultSprite->node().SetLocalPosition({0, kPlaceholderHeight, 0});
    }
    if (!dummyInfo && game && game->infoPrefab && View()) {
      info = game->infoPrefab(View()->node());
      if (info) dummyInfo = engine::Ref<engine::Node>(info->node());
    }
    if (info) info->SetCharacterInfo(*this, row.speaker, row.character_expression);
  }
  isModelActivated = true;
  activeRow = &row;
  node().SetActive(true);
}

void GameModelCtrl::SetFadeInAlpha() {
  if (in_effect == "fadein")
    fadeInAlpha = 1;
  else if (in_effect == "fadein50")
    fadeInAlpha = kHalfFadeAlpha;
}

void GameModelCtrl::EnterTalkingCharacter(int index) {
  engine::log::Info("EnterTalkingCharacter [{}]/[{}]", activeRow ? activeRow->speaker : speaker, index);
  if (!autoPlay) OnMoveStart();
  if (index == 2)
    SetCharacterTransform("right", fixPosX);
  else if (index == 1)
    SetCharacterTransform("", 0);
  else if (index == 0)
    SetCharacterTransform("left", -fixPosX);
}

void GameModelCtrl::SetCharacterTransform(std::string_view dir, float posX) {
  bool centre = dir.empty();
  // A drawing that faces the side it enters from is turned round, so it faces the stage.
  float side = direction == dir ? -talkerScale : talkerScale;
  if (autoPlay) {
    SetTalker();
    if (centre) {
      node().SetLocalPosition({0, 0, 0});
      node().SetLocalScale({1, 1, 1});
    } else {
      node().SetLocalPosition({posX, 0, -1});
      node().SetLocalScale({side, talkerScale, talkerScale});
    }
    return;
  }
  if (centre) {
    node().SetLocalScale({1, 1, 1});
    if (in_effect.empty()) {
      in_effect = "fadein";
      SetFadeInAlpha();
    }
    FadeIn(0, kLayerCentre);
    return;
  }
  node().SetLocalScale({side, talkerScale, talkerScale});
  if (posX < 0)
    EnterCharacterDirection(-width, posX, kLayerLeft);
  else
    EnterCharacterDirection(width, posX, kLayerRight);
}

void GameModelCtrl::EnterCharacterDirection(float posX, float moveX, const std::string& layerName) {
  if (in_effect == "fadein")
    FadeIn(moveX, layerName);
  else
    SlideIn(posX, moveX, layerName);
}

void GameModelCtrl::FadeIn(float posX, const std::string& layerName) {
  SetLayer(layerName);
  SetCurRenderTexture(layerName);
  SetTalker();
  node().SetLocalPosition({posX, node().localPosition().y, 0});
  if (!currRenderTexture) {
    OnMoveCompleted();
    return;
  }
  SetImageAlpha(*currRenderTexture, 0);
  tween::Fade(*currRenderTexture, fadeInAlpha, fadeTime).OnComplete(Bind(this, &GameModelCtrl::OnMoveCompleted));
}

void GameModelCtrl::SlideIn(float posX, float moveX, const std::string& layerName) {
  SetLayer(layerName);
  SetCurRenderTexture(layerName);
  SetTalker();
  // One coming back on the side it was leaving by slides in from where it got to.
  float x = node().localPosition().x;
  bool onTheWay = returning && (posX < moveX ? x >= posX && x <= moveX : x <= posX && x >= moveX);
  node().SetLocalPosition({onTheWay ? x : posX, node().localPosition().y, 0});
  glm::vec3 world = node().WorldPosition();
  tween::Move(node(), {moveX, world.y, world.z}, slideTime).OnComplete(Bind(this, &GameModelCtrl::OnMoveCompleted));
}

void GameModelCtrl::SetCurRenderTexture(std::string_view layerName) {
  if (auto image = LayerImage(LayerImageIndex(layerName))) currRenderTexture = image;
  if (currRenderTexture) SetImageAlpha(*currRenderTexture, fadeInAlpha < 1 ? fadeInAlpha : 1);
}

// Stops what moves this character without finishing it; whatever starts next takes over from here.
void GameModelCtrl::OnMoveStart() {
  tween::KillTweensOf(node());
  if (currRenderTexture) tween::KillTweensOf(*currRenderTexture);
  moveComplete = false;
}

// ===== talker and listener

void GameModelCtrl::SetImageParent(int parentIndex) {
  auto* view = View();
  if (!view || !currRenderTexture || !view->modelRenderParents[parentIndex]) return;
  currRenderTexture->node().SetParent(*view->modelRenderParents[parentIndex]);
}

void GameModelCtrl::SetTalker() {
  if (!PlaceholderInUse()) SetImageParent(kTalkerParent);
}

void GameModelCtrl::SetListener() {
  SetImageParent(kListenerParent);
  tween::Scale(node(), SignedScale(listenerScale), animTime);
  if (auto centre = LayerImage(1); centre && centre->color().a < 1) centre->SetColor(kOpaqueWhite);
  moveComplete = true;
  OffLipSync();
}

void GameModelCtrl::PushListenerToSide(int targetIndex, bool autoPlayPush) {
  SetImageParent(kAsideParent);
  const char* layer = nullptr;
  if (targetIndex == 2 || targetIndex == 0) {
    int flip = targetIndex == 2 ? 1 : -1;
    if (autoPlayPush) {
      SetAutoPlayListener(flip);
    } else {
      OnMoveStart();
      glm::vec3 world = node().WorldPosition();
      tween::Move(node(), {flip * fixPosX, world.y, 0}, animTime).OnComplete(Bind(this, &GameModelCtrl::SetListener));
    }
    layer = targetIndex == 2 ? kLayerRight : kLayerLeft;
  } else {
    return;
  }
  ChangeLayerRecursively(node(), layer);
  SetCurRenderTexture(layer);
}

void GameModelCtrl::SetAutoPlayListener(int flip) {
  node().SetLocalPosition({flip * fixPosX, 0, 0});
  node().SetLocalScale(SignedScale(listenerScale));
}

// ===== leaving

void GameModelCtrl::HideModel(int CharacterPosIndex, bool isSkipping) {
  if (CharacterPosIndex == 1 || isSkipping)
    DisableModel();
  else if (CharacterPosIndex == 0)
    ExitCharacter(-width);
  else
    ExitCharacter(width);
}

void GameModelCtrl::ExitCharacter(float moveX) {
  if (out_effect == "fadeout")
    FadeOut();
  else
    SlideOut(moveX);
  exiting = node().activeSelf();
}

bool GameModelCtrl::IsLeaving() const { return exiting || !node().activeSelf(); }

void GameModelCtrl::FadeOut() {
  OnMoveStart();
  if (!currRenderTexture) {
    DisableModel();
    return;
  }
  tween::Fade(*currRenderTexture, 0.0f, fadeTime).OnComplete(Bind(this, &GameModelCtrl::DisableModel));
}

void GameModelCtrl::SlideOut(float moveX) {
  OnMoveStart();
  glm::vec3 world = node().WorldPosition();
  tween::Move(node(), {moveX, world.y, world.z}, slideTime).OnComplete(Bind(this, &GameModelCtrl::DisableModel));
}

// Back to how the mount made it: hidden, on the centre layer and its image, behind everyone.
void GameModelCtrl::DisableModel() {
  exiting = false;
  node().SetActive(false);
  if (currRenderTexture && currRenderTexture->color().a < 1) currRenderTexture->SetColor(kOpaqueWhite);
  SetLayer(kLayerCentre);
  if (auto centre = LayerImage(1); centre && currRenderTexture != centre) currRenderTexture = centre;
  SetImageParent(kAsideParent);
  if (node().localScale().y != 1) {
    node().SetLocalPosition({0, 0, 0});
    node().SetLocalScale({1, 1, 1});
  }
  if (dummyInfo) {
    dummyInfo->Destroy();
    dummyInfo.Reset();
    info.Reset();
  }
  moveComplete = true;
}

// ===== motions

void GameModelCtrl::StopAnimation() {
  if (motionController)
    motionController->StopAll();
  else if (modelAnim)
    modelAnim->Stop();
}

void GameModelCtrl::PlayLobbyAnimation(const std::string& name) {
  if (!motionController) {
    if (modelAnim) modelAnim->CrossFade(name, kLegacyCrossFade);
    return;
  }
  auto clip = DictMotion.find(name);
  if (clip != DictMotion.end()) {
    motionController->Play(clip->second, 0, engine::rig::MotionController::kPriorityForce, true, 1);
    return;
  }
  SystemManager::ShowDebugErrorMessage(
      DictMotion.empty() ? "DictMotion에 데이터가 없습니다" : "DictMotion에 [" + name + "] 없습니다",
      "PlayLobbyAnimation", false, true);
}

// ===== height grade

void GameModelCtrl::SetTall(int grade) {
  if (grade > tallGrade) tallGrade = grade;
}

void GameModelCtrl::SetBoxColliders() {
  if (!model) {
    engine::log::Error("{} is not created", originModelName);
    return;
  }
  engine::Node& modelNode = model->node();
  for (const auto& bounds : model->DrawableBounds()) {
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    auto box = modelNode.AddChild("HeightCollider").Add<engine::gfx::BoxTrigger>();
    box->center = bounds.Center();
    box->size = {bounds.width, bounds.height};
    colliders.push_back(box);
  }
}

void GameModelCtrl::RemoveColliders() {
  if (model)
    for (auto& box : colliders)
      if (box) box->SetEnabled(false);
  if (tallGrade < 0) tallGrade = kDefaultTallGrade;
}

bool GameModelCtrl::HasColliders() const {
  for (auto& box : colliders)
    if (box && box->enabled()) return true;
  return false;
}

}  // namespace Vorlane
