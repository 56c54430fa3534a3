#pragma once

#include <functional>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowCompletion.h"

namespace Vorlane {

class ItemData;
class ScriptRow;

// "item_get": the item the row names (by its origin name) is given through the game server, in normal
// play and skip mode alike; the server decides the quantity. In normal play a gift waits for a tap
// after its message.
class RowActionItemGet : public IRowAction {
 public:
  explicit RowActionItemGet(ScriptRow& row) : scriptRow(row), callback(row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  // The key-item panel fades out.
  void EndAction() override;

  // complete: the row's completion, for the play that sent the request.
  void CallbackItemGet(const std::function<void()>& complete, const std::function<void()>& clearTapWait,
                       const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

  ScriptRow& scriptRow;
  // A reply may come twice (the client resends) or after the row: only its own play completes.
  RowCompletion callback;
  std::shared_ptr<ItemData> targetItem;
  bool isInstant = false;

 private:
  static void ClearTapWait();
  engine::Object life_;
};

}  // namespace Vorlane
