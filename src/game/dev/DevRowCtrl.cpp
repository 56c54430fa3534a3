#include "game/dev/DevRowCtrl.h"

#include <string>

#include "game/core/SystemManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace Vorlane {
namespace {

// An entry is filled again for other rows: an empty column must clear what the last row wrote.
void Write(engine::text::Label* label, const std::string& text) {
  if (label && text.empty()) label->SetText("");
  SystemManager::SetText(label, text);
}

}  // namespace

void DevRowCtrl::InitDevRow(std::shared_ptr<ScriptRow> scriptRow) {
  row = std::move(scriptRow);
  if (row) {
    Write(textLineNumber.Get(), std::to_string(row->lineNumber));
    Write(textTemplate.Get(), row->template_);
    Write(textSceneID.Get(), std::to_string(row->scene_id));
    Write(textData.Get(), row->script_data);
  }
  node().SetActive(true);
}

void DevRowCtrl::OnClickRowButton() {
  if (!row || !GameManager::main) return;
  GameManager::main->JumpForce(*row);
}

}  // namespace Vorlane
