/*
 * Fills the row factory with makers for the phone rows: six message templates build a messenger
 * command and three call templates a phone-call command, each bound to its row by reference, so
 * the row must outlive it.
 */
#include <memory>

#include "game/script/rows/RowActionFactory.h"
#include "game/script/rows/phone/RowActionMessenger.h"
#include "game/script/rows/phone/RowActionPhoneCall.h"

namespace Vorlane {

// The in-story phone: the messenger chat and the phone call.
void RegisterPhoneActions() {
  for (const char* name :
       {"message_receive", "message_end", "message_partner", "message_self", "message_image", "message_call"})
    RowActionFactory::Register(name, [](ScriptRow& row) { return std::make_unique<RowActionMessenger>(row); });
  for (const char* name : {"phonecall", "phone_self", "phone_partner"})
    RowActionFactory::Register(name, [](ScriptRow& row) { return std::make_unique<RowActionPhoneCall>(row); });
}

}  // namespace Vorlane
