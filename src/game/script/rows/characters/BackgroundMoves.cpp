/*
 * Holds the stage helpers for the background pan commands and registers those commands with the
 * factory. The helpers that look up the stage do nothing for a manager or view that is absent.
 */
#include "game/script/rows/characters/BackgroundMoves.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace background_move {

void StopSoundEffect() {
  auto* game = GameManager::main.Get();
  if (!game) return;
  auto& effects = game->SoundGroup[2];
  if (effects && effects->GetIsPlaying()) effects->StopAudioClip();
}

void ClearStage() {
  if (auto* game = GameManager::main.Get()) {
    game->HideImageResources();
    game->HideCharacters();
  }
  if (ViewGame::main) ViewGame::main->HideBubbles();
}

void SetX(GameSpriteCtrl& background, float x) {
  // World y and z are read back and kept, so a pan moves the background sideways only.
  glm::vec3 world = background.node().WorldPosition();
  background.node().SetWorldPosition({x, world.y, world.z});
}

void SetColour(GameSpriteCtrl& background, float r, float g, float b) {
  if (background.spriteRenderer) background.spriteRenderer->SetColor({r, g, b, 1});
}

engine::Callback Guarded(const std::shared_ptr<int>& life, const RowCompletion& play, std::function<void()> step) {
  auto later = play.Later([step = std::move(step)](const RowCompletion&) { step(); });
  // Two separate guards: the weak pointer expires with the command that owns life, while later
  // drops a stale play. The play alone is not enough, since it can outlive the command that the
  // step uses.
  return engine::Callback::Free([alive = std::weak_ptr<int>(life), later = std::move(later)] {
    if (!alive.expired()) later();
  });
}

}  // namespace background_move

void RegisterBackgroundMoveActions() {
  // The commands keep a reference to their row, so the row must outlive them.
  RowActionFactory::Register("move_in", [](ScriptRow& row) { return std::make_unique<RowActionMoveIn>(row); });
  RowActionFactory::Register("move_out", [](ScriptRow& row) { return std::make_unique<RowActionMoveOut>(row); });
  RowActionFactory::Register("angle_move", [](ScriptRow& row) { return std::make_unique<RowActionAngleMove>(row); });
}

}  // namespace Vorlane
