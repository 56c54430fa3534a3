#pragma once

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// The messenger rows: "message_receive" (the new-message alert), "message_end" (the chat is cleared),
// "message_partner", "message_self", "message_image" (a chat entry that waits for a tap) and
// "message_call" (the record of a call, which needs none). The chat stays open while the next row is
// one of the rows around a chat.
class RowActionMessenger : public IRowAction {
 public:
  explicit RowActionMessenger(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override;

  ScriptRow& scriptRow;
  engine::Callback callback;
  const std::string template_;  // the row's template when the command was made

 private:
  // Whether the next row keeps the chat window open.
  bool HoldMessenger() const;
  // Alive while this play of the row runs, so a late alert never completes a later row.
  std::unique_ptr<engine::Object> play;
};

}  // namespace Vorlane
