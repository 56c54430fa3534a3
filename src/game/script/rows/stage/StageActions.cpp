/*
 * Runs the stage commands that change the background, empty the stage and start or pause the
 * music. Each DoAction completes its row before it returns, so no row waits for a fade or a track
 * to end. The background action completes through RowCompletion on every path, even with no game
 * or no picture, while the others run the completion first and do their work after it. All of them
 * reach the stage through the shared GameManager.
 */
#include "game/script/rows/stage/StageActions.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr int kMusicChannel = 0;
constexpr int kEffectChannel = 2;

void EndTapWait() {
  if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
}

// Gives null without a game or when the slot is empty, so callers test the result. The index must
// be a valid slot of SoundGroup.
GameSoundCtrl* Channel(int index) {
  auto* game = GameManager::main.Get();
  return game ? game->SoundGroup[index].Get() : nullptr;
}

}  // namespace

void RowActionBG::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  auto* game = GameManager::main.Get();
  if (!game) {
    callback();
    return;
  }
  game->isWaitingScreenTouch = false;
  // A resume that puts another background up before its stop point never shows this one's picture.
  gameSprite = game->SetGameBackground(scriptRow.script_data, !(isInstant && game->BackgroundPaintedOver()));
  // A sound effect belongs to the place being left.
  if (auto* effects = Channel(kEffectChannel); effects && effects->GetIsPlaying()) effects->StopAudioClip();
  // A missing picture is reported and the row still completes, so the script does not stop on it.
  if (!gameSprite || !gameSprite->spriteRenderer) {
    GameManager::ShowMissingComponent("배경", scriptRow.script_data);
    callback();
    return;
  }
  auto& renderer = *gameSprite->spriteRenderer;
  // A fade still running on this renderer would go on writing its colour over the one set below.
  engine::tween::KillTweensOf(renderer);
  if (isInstant) {
    renderer.SetColor(kWhite);
    gameSprite->node().SetActive(true);
    callback();
    return;
  }
  // Black is set before the node is activated, so the picture does not flash at full brightness
  // before the fade begins.
  renderer.SetColor(kBlack);
  if (!scriptRow.controlAlternativeName.empty())
    gameSprite->node().SetLocalScale({-gameSprite->gameScale, gameSprite->gameScale, 1});
  gameSprite->node().SetActive(true);
  if (ViewGame::main) ViewGame::main->FadeOutTimeFlow();
  engine::tween::Color(renderer, kWhite, kFadeInSeconds);
  // The fade-in runs on while the next rows play.
  callback();
}

// The tap flag is lowered after the completion, so the row leaves it false whatever the completion
// did to it. An empty completion is allowed here.
void RowActionClearScreen::DoAction(engine::Callback actionCallback, bool) {
  if (actionCallback) actionCallback();
  EndTapWait();
  if (GameManager::main) GameManager::main->CleanScreenWithoutBackground();
}

void RowActionBGM::DoAction(engine::Callback actionCallback, bool) {
  if (actionCallback) actionCallback();
  EndTapWait();
  // The channel is looked up anew on each play, and without one the row has already completed and
  // simply stays silent.
  soundCtrl = Channel(kMusicChannel);
  if (soundCtrl) soundCtrl->PlayBGM(scriptRow.script_data);
}

void RowActionBGMRemove::DoAction(engine::Callback actionCallback, bool) {
  if (actionCallback) actionCallback();
  EndTapWait();
  soundCtrl = Channel(kMusicChannel);
  if (soundCtrl) soundCtrl->PauseBGM();
}

void RegisterStageActions() {
  RowActionFactory::Register("background", [](ScriptRow& row) { return std::make_unique<RowActionBG>(row); });
  RowActionFactory::Register("clear_screen", [](ScriptRow&) { return std::make_unique<RowActionClearScreen>(); });
  RowActionFactory::Register("bgm", [](ScriptRow& row) { return std::make_unique<RowActionBGM>(row); });
  RowActionFactory::Register("bgm_remove", [](ScriptRow&) { return std::make_unique<RowActionBGMRemove>(); });
}

}  // namespace Vorlane
