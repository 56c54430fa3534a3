#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/net/Http.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/server/RowPlay.h"

namespace Vorlane {

class ScriptRow;

// "ability": a character's ability grows by the row's value ("trust : 5"), recorded on the game
// server once per scene. The row completes when the server's reply has been handled.
class RowActionAbility : public IRowAction {
 public:
  explicit RowActionAbility(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override { play.End(); }

  void CallbackAddAbility(int ticket, const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

  ScriptRow& scriptRow;
  RowPlay play;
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
