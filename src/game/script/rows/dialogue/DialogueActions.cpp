#include <memory>

#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/dialogue/RowActionFlowTime.h"
#include "game/script/rows/dialogue/RowActionGameMessage.h"
#include "game/script/rows/dialogue/RowActionNarration.h"
#include "game/script/rows/dialogue/RowActionTalk.h"

namespace Vorlane {

// The commands that put words in front of the reader: talk lines, narration, the time-passing
// caption and game messages.
void RegisterDialogueActions() {
  for (const char* talk : {"talk", "whisper", "yell", "feeling", "speech", "monologue"})
    RowActionFactory::Register(talk, [](ScriptRow& row) { return std::make_unique<RowActionTalk>(row); });
  RowActionFactory::Register("narration", [](ScriptRow& row) { return std::make_unique<RowActionNarration>(row); });
  RowActionFactory::Register("flow_time", [](ScriptRow& row) { return std::make_unique<RowActionFlowTime>(row); });
  RowActionFactory::Register("game_message",
                             [](ScriptRow& row) { return std::make_unique<RowActionGameMessage>(row); });
}

}  // namespace Vorlane
