#pragma once

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "talk", "whisper", "yell", "feeling", "speech" and "monologue": a line in a bubble beside its
// speaker. The bubble completes the row once it shows, and plays the row's voice; the row then waits
// for a tap. Skipping past a stretch that is painted over before the next choice only logs the line.
class RowActionTalk : public IRowAction {
 public:
  explicit RowActionTalk(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  // Hides the bubbles.
  void EndAction() override;

  ScriptRow& scriptRow;
  engine::Callback callback;

 private:
  // Alive while this play of the row runs: a bubble that shows only after the row has ended (its
  // characters were still moving) neither shows nor completes a later row.
  std::unique_ptr<engine::Object> play;
};

}  // namespace Vorlane
