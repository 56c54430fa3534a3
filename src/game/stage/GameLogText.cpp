/*
 * Fills one pooled row with an entry's content. Each setter also activates the row, since it is
 * hidden while it waits in the pool. The row's type has to be set before SetLog, which goes by it.
 */
#include "game/stage/GameLogText.h"

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"

namespace Vorlane {

void GameLogText::Start() {
  if (rect) rect->SetLocalScale({1, 1, 1});
}

void GameLogText::SetTalkLog(const std::string& text, const std::string& speaker) {
  node().SetActive(true);
  SystemManager::SetText(textLog.Get(), text);
  SystemManager::SetText(textSpeaker.Get(), speaker);
}

void GameLogText::SetLog(const std::string& text) {
  node().SetActive(true);
  if (gamelogType == GameLogType::blank) return;
  // Only narration is converted: a text of A, one backslash and B shows as two lines. Other types
  // keep their backslashes.
  std::string shown = gamelogType == GameLogType::narration ? text::ReplaceAll(text, "\\", "\n") : text;
  SystemManager::SetText(textLog.Get(), shown);
}

void GameLogText::SetChoiceLog(const std::string& text, bool isActive) {
  node().SetActive(true);
  SystemManager::SetText(textLog.Get(), text);
  if (!backgroundImage) return;
  const auto& sprite = isActive ? spriteActiveChoice : spriteInactiveChoice;
  backgroundImage->SetSprite(sprite);
  // Set on each call, because a reused row still carries the colour of its previous choice.
  backgroundImage->SetColor(isActive ? CommonConst::COLOR_IMAGE_ORIGINAL : CommonConst::COLOR_IMAGE_HALF_TRANSPARENT);
  // A nine-slice card keeps the row's size; a plain picture takes its own.
  if (sprite && !sprite->HasBorder()) backgroundImage->SetNativeSize();
}

}  // namespace Vorlane
