// The commands that change the player's standing rather than the picture: abilities, items, costumes,
// the end of the episode, and two words that do nothing.
#include <memory>

#include "game/script/ScriptRow.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/server/RowActionAbility.h"
#include "game/script/rows/server/RowActionDress.h"
#include "game/script/rows/server/RowActionExit.h"
#include "game/script/rows/server/RowActionItemGet.h"
#include "game/script/rows/server/RowActionItemRemove.h"
#include "game/stage/GameManager.h"

namespace Vorlane {

// The flag is cleared before the completion runs, so a following row that asks for a tap does not
// have its request wiped out here.
void RowActionItemRemove::DoAction(engine::Callback actionCallback, bool) {
  callback = std::move(actionCallback);
  if (GameManager::main) GameManager::main->isWaitingScreenTouch = false;
  callback();
}

// The completion passed in is not used: lowering isActionHold is what releases the row. Without a
// GameManager neither flag exists and nothing happens.
void RowActionMission::DoAction(engine::Callback, bool) {
  if (!GameManager::main) return;
  GameManager::main->isWaitingScreenTouch = false;
  GameManager::main->isActionHold = false;
}

namespace {

// Gives the factory a maker for any action class that can be built from a ScriptRow&. The actions
// keep that reference, so the row must outlive them.
template <class T>
RowActionFactory::Maker Make() {
  return [](ScriptRow& row) -> std::unique_ptr<IRowAction> { return std::make_unique<T>(row); };
}

}  // namespace

// Command words are tied to classes only by these calls; a new server command needs a line here.
void RegisterServerRowActions() {
  RowActionFactory::Register("ability", Make<RowActionAbility>());
  RowActionFactory::Register("item_get", Make<RowActionItemGet>());
  RowActionFactory::Register("item_remove", Make<RowActionItemRemove>());
  RowActionFactory::Register("dress", Make<RowActionDress>());
  RowActionFactory::Register("exit", Make<RowActionExit>());
  RowActionFactory::Register("mission", Make<RowActionMission>());
}

}  // namespace Vorlane
