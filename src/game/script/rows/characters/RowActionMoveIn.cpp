/*
 * Enters a new place: the row's text names a background, which is set on the stage, faded up from
 * black and panned from one side to an arrival point, with an optional place label. The
 * constructor parses the text once, and DoAction checks the place, sets the start position and
 * builds one tween sequence. MoveComplete ends the row when that sequence finishes, while
 * EndAction can kill it during skipping. An instant play puts the background straight into its
 * final state.
 */
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/characters/BackgroundMoves.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

namespace tween = engine::tween;
using namespace background_move;

RowActionMoveIn::RowActionMoveIn(ScriptRow& row) : scriptRow(row), scriptData(row.script_data), callback(row) {
  if (scriptData.empty()) {
    engine::log::Info("<color=yellow>RowActionMoveIn scriptData Empty </color>");
    isValidParameter = false;
    return;
  }
  auto colon = scriptData.find(':');
  if (colon == std::string::npos) {
    // Without a colon the whole text is the place, and side, arrival point and label keep their
    // defaults.
    place = scriptData;
  } else {
    place = scriptData.substr(0, colon);
    std::string params = scriptData.substr(colon + 1);
    // Drops anything from a second colon on.
    params = params.substr(0, params.find(':'));
    if (text::Contains(params, "라벨")) {
      // The label is whatever follows the last "=", so it has to be the final item. It is cut out
      // before blanks are removed below and so keeps its spaces: "라벨=옛 학교" gives "옛 학교". A
      // backslash becomes a line break.
      auto equals = params.rfind('=');
      if (equals != std::string::npos) label = text::ReplaceAll(params.substr(equals + 1), "\\", "\n");
    }
    paramArray = text::Split(text::RemoveAll(params, " "), ",");
    ScriptRow::GetParam(paramArray, "진입", directionFrom);
    ScriptRow::GetParam(paramArray, "도착좌표", arrivalPoint);
    // Any side other than "L" or "R" falls back to "L".
    if (directionFrom != "L" && directionFrom != "R") directionFrom = "L";
    arrivalPoint = std::clamp(arrivalPoint, -1.0f, 1.0f);
  }
  isValidParameter = true;
}

void RowActionMoveIn::DoAction(engine::Callback actionCallback, bool isInstant) {
  callback.Begin(std::move(actionCallback));
  auto* game = GameManager::main.Get();
  if (!game) {
    callback();
    return;
  }
  game->isWaitingScreenTouch = false;
  // A place with no mounted background is handled like unusable text: default background, a
  // report, and the row completes.
  if (!game->DictBackgroundMounts.contains(place)) {
    engine::log::Info("<color=yellow>RowActionMoveIn place is not valid [{}] </color>", place);
    isValidParameter = false;
  }
  StopSoundEffect();
  if (!isValidParameter) {
    game->SetGameBackground("DEFAULT");
    GameManager::ShowMissingComponent("장소진입", fmt::format("잘못된 입력 : {}", scriptData));
    callback();
    return;
  }

  currentBG = game->SetGameBackground(place);
  if (!currentBG) {
    // Mounted, yet its picture could not be made: the stage shows its default background.
    GameManager::ShowMissingComponent("장소진입", place);
    callback();
    return;
  }
  // The time comes from moveDistance alone, so arrivalPoint changes the speed of the pan and not
  // its length.
  tweenTime = game->CalcMoveBGAnimTime(moveDistance);
  // The pan is relative: it ends at -originPosX x arrivalPoint.
  originPosX = directionFrom == "L" ? moveDistance : -moveDistance;
  // destPosX is the offset from the start, not a position. With moveDistance 4, side "L" and
  // arrivalPoint 0.5, the start is 4, the offset -6 and the end -2. An arrivalPoint of -1 gives
  // offset 0, so the picture stays where it starts.
  destPosX = -(originPosX * (arrivalPoint + 1));
  auto& background = *currentBG;
  // A row that names a style shows the picture mirrored, through a negative x scale.
  if (!scriptRow.controlAlternativeName.empty())
    background.node().SetLocalScale({-background.gameScale, background.gameScale, 1});

  if (isInstant) {
    SetX(background, originPosX + destPosX);
    background.node().SetActive(true);
    SetColour(background, 1, 1, 1);
    callback();
    return;
  }

  // Position and black colour are set before activation, so switching the node on does not show
  // the picture at its old place or in full colour.
  SetX(background, originPosX);
  SetColour(background, 0, 0, 0);
  background.node().SetActive(true);
  // The steps run one after another: the fade from black first, then the pan.
  auto& sequence = tween::Sequence(background.node());
  if (background.spriteRenderer)
    sequence.Append(tween::Color(*background.spriteRenderer, {1, 1, 1, 1}, kFadeInSeconds));
  if (ViewGame::main) ViewGame::main->FadeOutTimeFlow();
  // With a zero offset there is nothing to pan, and leaving the step out keeps the sequence from
  // waiting tweenTime for no movement.
  if (destPosX != 0) {
    glm::vec3 world = background.node().WorldPosition();
    sequence.Append(tween::Move(background.node(), {originPosX + destPosX, world.y, world.z}, tweenTime));
  }
  if (!label.empty() && ViewGame::main) ViewGame::main->PlaceNameAnim(sequence, label);
  sequence.OnComplete(Guarded(life, callback, [this] { MoveComplete(); }));
  // Kept so that EndAction can reach the running sequence.
  moveIn = engine::Ref<tween::Tween>(sequence);
}

// Hides the place label's backing before the callback, so it is gone when the row reports
// completion.
void RowActionMoveIn::MoveComplete() {
  if (ViewGame::main && ViewGame::main->placeTextBG) ViewGame::main->placeTextBG->node().SetActive(false);
  callback();
}

// Acts only while skipping; in normal play a sequence that is still running is left alone.
void RowActionMoveIn::EndAction() {
  auto* game = GameManager::main.Get();
  if (game && game->isSkipping && moveIn && moveIn->IsPlaying()) moveIn->Kill();
}

}  // namespace Vorlane
