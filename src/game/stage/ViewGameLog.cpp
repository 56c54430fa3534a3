// The story view's entries into the back log.
#include "game/core/TextParse.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

// Passes the story view's entries on to gameLog and does nothing while that is missing. Empty
// texts are dropped, and backslashes of the script, its line breaks, become blanks before an entry
// is added.
void ViewGame::InitGameLog() {
  if (gameLog) gameLog->InitGameLog();
}

void ViewGame::ShowLog() {
  if (gameLog) gameLog->ShowGameLog();
}

void ViewGame::CreateTalkLog(const std::string& /*template_*/, const std::string& speaker, const std::string& data) {
  if (data.empty() || !gameLog) return;
  gameLog->AddTalkLog(speaker, text::ReplaceAll(data, "\\", " "));
}

void ViewGame::CreateNarrationLog(const std::string& data) {
  if (data.empty() || !gameLog) return;
  gameLog->AddNarrationLog(text::ReplaceAll(data, "\\", " "));
}

}  // namespace Vorlane
