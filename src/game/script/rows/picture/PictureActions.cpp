/*
 * Shows illustrations, minicuts and live objects, and takes the last two off again, one command
 * per script row. The showing commands look the name up in the story data, unlock it in the
 * gallery, leave early if the row is passed over, and otherwise put the picture on the stage. Each
 * DoAction first arms its RowCompletion with Begin; early exits call it directly, while tweens and
 * timers get a callback made by Later. The game's hold, skip and tap-wait flags are shared with
 * the rest of the stage and decide whether a late completion still counts.
 */
#include "game/script/rows/picture/PictureActions.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"
#include "game/story/records/StaticImageData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {
namespace {

namespace fx = picture_effect;
using engine::tween::Ease;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};

// Null while there is no game. Late callbacks look it up again instead of keeping a pointer from
// the time the row started.
GameManager* Game() { return GameManager::main.Get(); }

void EndTapWait() {
  if (auto* game = Game()) game->isWaitingScreenTouch = false;
}

// An instant play alone is not enough: unless the game is also passing over rendering, the picture
// is shown as usual. Without a game the answer is false, so callers test for that separately.
bool PassedOver(bool isInstant) {
  auto* game = Game();
  return isInstant && game && game->RenderingPass();
}

// A picture seen for the first time is unlocked in the gallery and announced, without waiting for the
// server's answer.
bool UnlockInGallery(int resourceID, const std::string& visualType) {
  // False means nothing was newly unlocked, and nothing is announced. A new unlock returns true
  // even if its collection entry cannot be found; only the announcement is left out then.
  if (!NetworkLoader::UpdateVisualCollection(resourceID, visualType)) return false;
  auto entry = StoryManager::main ? StoryManager::main->FindVisualCollection(resourceID, visualType) : nullptr;
  if (entry && Game()) Game()->ShowAchieveIllust(entry->public_name);
  return true;
}

// Completes only while the row still holds the loop, so a late effect never releases a row that has
// already moved on by itself.
engine::Callback WhileHeld(engine::Callback callback) {
  // The flag is read when the effect ends, not when the callback is made. Without a game there is
  // no flag to read, and the row is completed.
  return engine::Callback::Free([callback = std::move(callback)] {
    if (auto* game = Game(); !game || game->isActionHold) callback();
  });
}

// Runs the entry effect on the node (and, for a fade, on the picture that shows it); false when there
// is none to wait for.
template <class Faded>
bool EnterWith(const std::string& effect, engine::Node& node, Faded* faded, float seconds, glm::vec3 scale,
               std::function<void()> done) {
  using namespace engine::tween;
  // On true, the tween holds done and runs it at its end; on false, done is never run and the
  // caller must finish the row itself. A "fadein" without a picture to fade matches none of the
  // tests and returns false.
  if (effect == fx::kFadeIn && faded) {
    auto colour = faded->color();
    colour.a = 0;
    faded->SetColor(colour);
    Fade(*faded, 1.0f, fx::kFadeSeconds).OnComplete(std::move(done));
    return true;
  }
  if (effect == fx::kShake) {
    PunchRotation(node, {0, 0, fx::kShakeDegrees}, seconds, fx::kShakeVibrato, 1).OnComplete(std::move(done));
    return true;
  }
  if (effect == fx::kScaleUp) {
    // The target was passed by value before this line, so setting the node to zero does not lose
    // the size it has to grow back to.
    node.SetLocalScale({0, 0, 0});
    Scale(node, scale, seconds).SetEase(Ease::OutBack).OnComplete(std::move(done));
    return true;
  }
  return false;
}

}  // namespace

// --- illustration

void RowActionIllust::DoAction(engine::Callback actionCallback, bool isInstant) {
  const auto& name = scriptRow.script_data;
  engine::log::Info("## RowActionIllust : [{}]/[{}]", template_, name);
  callback.Begin(std::move(actionCallback));
  auto* story = StoryManager::main.Get();
  // Live data is looked up first whatever the template says, so an "illust" row whose name has
  // live resources plays live. The first resource's id then stands for the whole set in the
  // gallery.
  const auto* live = story ? story->GetLiveIllustDataByName(name) : nullptr;
  listLiveResources = live ? *live : std::vector<LiveResourceData>{};
  int resourceID = 0;
  std::string visualType;
  if (!listLiveResources.empty()) {
    resourceID = listLiveResources.front().id;
    visualType = "live_illust";
  } else {
    imageData = story ? story->GetImageIllustData(name) : nullptr;
    if (!imageData) {
      SystemManager::ShowSimpleAlert(fmt::format("일러스트 {}가 없습니다", name));
      CloseProcess();
      return;
    }
    resourceID = imageData->id;
    visualType = template_;
  }
  UnlockInGallery(resourceID, visualType);

  auto* game = Game();
  if (!game || PassedOver(isInstant)) {
    CloseProcess();
    return;
  }
  game->HideImageResources();
  game->HideCharacters();
  if (ViewGame::main) ViewGame::main->FadeOutTimeFlow();
  game->StartIllustFade();

  if (visualType == "live_illust") {
    liveImage = game->SetGameLiveIllust(name);
    // A live illustration completes the row at once, without waiting for its animation, and also
    // when none could be made.
    if (liveImage) liveImage->PlayCubismAnimation();
    callback();
    return;
  }
  gameSprite = game->SetGameIllust(name);
  if (!gameSprite || !gameSprite->spriteRenderer) {
    callback();
    return;
  }
  auto& renderer = *gameSprite->spriteRenderer;
  // A tween left over from an earlier picture on this renderer would fight the new one over the
  // colour. Black is set before the node is activated, so the picture does not flash up fully lit.
  engine::tween::KillTweensOf(renderer);
  renderer.SetColor(kBlack);
  gameSprite->node().SetActive(true);
  // The autoplay value is copied into the callback, so the tween's end does not read the row.
  // Above 0, the end of the fade does not complete the row.
  engine::tween::Color(renderer, kWhite, kFadeInSeconds)
      .OnComplete(callback.Later([autoplay = scriptRow.autoplay_row](const RowCompletion& done) {
        if (autoplay <= 0) done();
      }));
}

void RowActionIllust::CloseProcess() {
  // Clears the stage as a shown illustration would, so rows after a skipped one do not find the
  // old pictures and characters still there.
  if (auto* game = Game()) {
    game->HideImageResources();
    game->HideCharacters();
  }
  if (ViewGame::main) ViewGame::main->FadeOutTimeFlow();
  callback();
}

// --- minicut

RowActionImage::RowActionImage(ScriptRow& row) : scriptRow(row), in_effect(row.in_effect), callback(row) {}

void RowActionImage::DoAction(engine::Callback actionCallback, bool isInstant) {
  // The hold test wraps the caller's callback itself, so it applies to the early exits below as
  // well as to the end of the effect.
  callback.Begin(WhileHeld(std::move(actionCallback)));
  const auto& name = scriptRow.script_data;
  auto record = StoryManager::main ? StoryManager::main->GetMinicutDataByName(name) : nullptr;
  if (!record) {
    SystemManager::ShowDebugErrorMessage("ImageData 찾을 수 없음 [RowActionImage] : [" + name + "] ", "RowActionImage",
                                         true, false);
    EndTapWait();
    callback();
    return;
  }
  if (UnlockInGallery(record->id, "minicut")) engine::log::Info("##### 신규 해금 이미지!!!");
  auto* game = Game();
  if (!game || PassedOver(isInstant)) {
    EndTapWait();
    callback();
    return;
  }
  game->SetMinicutImage(name);
  gameSprite = game->currentMinicut;
  // A live object still on the stage would otherwise show together with the minicut.
  if (game->currentLiveObj && game->currentLiveObj->liveImageController)
    game->currentLiveObj->liveImageController->HideModel();
  if (!gameSprite) {
    Finish();
    return;
  }
  auto& node = gameSprite->node();
  // The node's present scale is read as an argument, before the effect can change it. An empty or
  // unknown effect word leaves the picture as it is and completes the row immediately.
  if (!EnterWith(in_effect, node, gameSprite.Get(), fx::kImageSeconds, node.localScale(), callback.Later())) Finish();
}

void RowActionImage::Finish() { callback(); }

// --- live object

RowActionLiveObject::RowActionLiveObject(ScriptRow& row) : scriptRow(row), in_effect(row.in_effect), callback(row) {
  int parsed = 0;
  const auto& text = row.controlAlternativeName;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be a positive integer: "5" gives five seconds, while "5s" stops at the "s"
  // and keeps the default 3, as do "", "0", "-2" and a number too large for int.
  if (error == std::errc() && end == text.data() + text.size() && parsed > 0) delayTime = parsed;
}

void RowActionLiveObject::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  const auto& name = scriptRow.script_data;
  const auto* records = StoryManager::main ? StoryManager::main->GetLiveObjectDataByName(name) : nullptr;
  auto* game = Game();
  if (!records || records->empty() || !game) {
    EndTapWait();
    callback();
    return;
  }
  UnlockInGallery(records->front().id, "live_object");
  if (PassedOver(isInstant)) {
    EndTapWait();
    callback();
    return;
  }
  liveObject = game->SetGameLiveObj(name);
  if (!liveObject || !liveObject->liveImageController) {
    GameManager::ShowMissingComponent(scriptRow.template_, name);
    EndTapWait();
    callback();
    return;
  }
  liveObject->PlayCubismAnimation();
  auto& controller = *liveObject->liveImageController;
  // The texture is fetched again after this call and may still be null; a fade is then impossible,
  // but shake and scale-up work on the node.
  if (!controller.textureImage) controller.SetParentRawImage();
  auto* texture = controller.textureImage.Get();
  // A fade-out can leave the texture at alpha 0, and neither shake nor scale-up touches alpha, so
  // the object would come in unseen. A fade-in sets its own starting alpha afterwards.
  if (texture && texture->alpha() < 1) {
    auto colour = texture->color();
    colour.a = 1;
    texture->SetColor(colour);
  }
  float scale = liveObject->gameScale;
  // Captures only values and no pointer to the command, so the effect's end reads neither the
  // command nor its row.
  auto finish = callback.Later([autoplay = scriptRow.autoplay_row, delay = delayTime](const RowCompletion& done) {
    CompleteLater(done, autoplay, delay);
  });
  if (!EnterWith(in_effect, controller.node(), texture, fx::kLiveObjectSeconds, {scale, scale, 1}, finish)) Finish();
}

void RowActionLiveObject::Finish() { CompleteLater(callback, scriptRow.autoplay_row, delayTime); }

// The row completes a while after the object is in, and then waits for a tap; a row that needs no tap
// has gone on already.
void RowActionLiveObject::CompleteLater(const RowCompletion& done, int autoplay, int delay) {
  auto* game = Game();
  // The hold is tested here and again when the timer fires, because the row may move on in
  // between. With a "shake" entry and the default delay, completion comes about 0.3 + 3 = 3.3
  // seconds after the start.
  if (autoplay > 0 || !game || !game->isActionHold) return;
  game->Invoke(static_cast<float>(delay), engine::Callback(*game, done.Later([](const RowCompletion& late) {
                 if (GameManager::main && GameManager::main->isActionHold) late();
               })));
}

// --- removal

RowActionImageRemove::RowActionImageRemove(ScriptRow& row)
    : out_effect(row.out_effect == fx::kNone ? std::string() : row.out_effect), callback(row) {}

void RowActionImageRemove::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  auto* game = Game();
  // The constructor turns "none" into an empty effect, so both spellings take this exit. Any
  // instant play does too, whether or not rendering is passed over.
  if (isInstant || !game || out_effect.empty()) {
    Finish();
    return;
  }
  // Repeats the steps of Finish for the end of the effect: the pictures must stay up until then,
  // and the flags are read only at that moment.
  auto finish = callback.Later([](const RowCompletion& done) {
    if (auto* g = Game()) {
      g->HideImageMinicut();
      g->HideLiveObj();
      if (g->isActionHold && !g->isSkipping) {
        done();
        g->isWaitingScreenTouch = false;
      }
    }
  });
  engine::Node* target = nullptr;
  engine::gfx::Image* minicut = nullptr;
  engine::gfx::RawImage* texture = nullptr;
  // A minicut without a sprite counts as not showing, and the live object is tried instead. If
  // both show, the effect runs on the minicut, but both are taken off at the end.
  if (game->currentMinicut && game->currentMinicut->sprite()) {
    minicut = game->currentMinicut.Get();
    target = &minicut->node();
  } else if (game->currentLiveObj && game->currentLiveObj->liveImageController) {
    auto& controller = *game->currentLiveObj->liveImageController;
    // May be null; "fadeout" then has nothing to fade and ends in the immediate removal below,
    // while "scaledown" needs only the node.
    texture = controller.textureImage.Get();
    target = &controller.node();
  }
  if (!target) {
    Finish();
    return;
  }
  using namespace engine::tween;
  if (out_effect == fx::kScaleDown) {
    Scale(*target, glm::vec3(0), fx::kScaleDownSeconds).SetEase(Ease::OutBack).OnComplete(finish);
  } else if (out_effect == fx::kFadeOut && (minicut || texture)) {
    if (minicut)
      Fade(*minicut, 0.0f, fx::kFadeSeconds).OnComplete(finish);
    else
      Fade(*texture, 0.0f, fx::kFadeSeconds).OnComplete(finish);
  } else {
    Finish();  // a word outside the vocabulary takes the picture off at once
  }
}

// Takes both pictures off; the row needs no tap.
void RowActionImageRemove::Finish() {
  auto* game = Game();
  if (!game) {
    callback();
    return;
  }
  game->HideImageMinicut();
  game->HideLiveObj();
  // A row that has lost the hold, or is being skipped, is not completed from here; the pictures
  // are off in either case.
  if (game->isActionHold && !game->isSkipping) {
    callback();
    game->isWaitingScreenTouch = false;
  }
}

void RegisterPictureActions() {
  for (const char* name : {"illust", "live_illust"})
    RowActionFactory::Register(name,
                               [](ScriptRow& row) { return std::make_unique<RowActionIllust>(row, row.template_); });
  RowActionFactory::Register("image", [](ScriptRow& row) { return std::make_unique<RowActionImage>(row); });
  RowActionFactory::Register("live_object", [](ScriptRow& row) { return std::make_unique<RowActionLiveObject>(row); });
  RowActionFactory::Register("image_remove",
                             [](ScriptRow& row) { return std::make_unique<RowActionImageRemove>(row); });
  RowActionFactory::Register("live_object_remove",
                             [](ScriptRow& row) { return std::make_unique<RowActionLiveObjectRemove>(row); });
}

}  // namespace Vorlane
