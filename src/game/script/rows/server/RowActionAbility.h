#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/net/Http.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowCompletion.h"

namespace Vorlane {

class ScriptRow;

// "ability": a character's ability grows by the row's value ("trust : 5"), recorded on the game
// server once per scene. The row completes when the server's reply has been handled.
class RowActionAbility : public IRowAction {
 public:
  explicit RowActionAbility(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  // complete: the row's completion, for the play that sent the request.
  void CallbackAddAbility(const std::function<void()>& complete, const engine::net::RequestPtr& request,
                          const engine::net::ResponsePtr& response);

  ScriptRow& scriptRow;
  // A reply may come twice (the client resends) or after the row: only its own play completes.
  RowCompletion callback;
  std::string speaker;
  std::string fullText;
  std::vector<std::string> splitText;
  std::string abilityName;
  int addValue = 0;

 private:
  void SetFailAbility();
  // The reply handlers belong to this object's life: a reply after the page is gone falls on the floor.
  engine::Object life_;
};

}  // namespace Vorlane
