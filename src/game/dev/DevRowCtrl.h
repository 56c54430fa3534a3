#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace Vorlane {

class ScriptRow;

// One entry of the developer script row list: a row of the running episode's page, which a tap makes
// the next row to play.
class DevRowCtrl : public engine::Component {
 public:
  std::shared_ptr<ScriptRow> row;
  engine::Ref<engine::text::Label> textLineNumber, textTemplate, textSceneID, textData;

  // Shows the entry with the row's line number, template, scene id and text.
  void InitDevRow(std::shared_ptr<ScriptRow> scriptRow);
  // The entry's button: in the story scene the episode jumps to the page row of the same script
  // number (an author alert when there is none); anywhere else nothing happens.
  void OnClickRowButton();
};

}  // namespace Vorlane
