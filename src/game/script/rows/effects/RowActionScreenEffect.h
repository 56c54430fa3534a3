#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Action.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {

class ScriptRow;

// "screen_effect": starts one screen effect named by its script word, with optional key=value items
// ("블러:단계=3,시간=2"); a tint takes a colour and seconds instead ("틴트:FF0000,2"). Blanks are
// removed first. The row completes at once; the effect runs on by itself until a removal.
class RowActionScreenEffect final : public IRowAction {
 public:
  // The vocabulary, filled by the first construction and never changed after. Which list holds a word
  // decides how it is removed ("출혈" starts as a particle effect but is removed as a camera effect).
  static inline std::vector<std::string> ListAllCommands, ListGeneralEffect, ListCameraEffect;
  // The lists, filled when no row has been made yet (the removal of all effects walks them).
  static const std::vector<std::string>& GeneralEffects();
  static const std::vector<std::string>& CameraEffects();

  explicit RowActionScreenEffect(ScriptRow& row);
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow* scriptRow;
  engine::Callback callback;
  std::string script_data;  // the row's text without blanks
  std::string command;
  std::string paramOriginal;  // between the first and the second ":"
  std::string param1, param2;
  std::vector<std::string> paramArray;  // empty: the row has no parameters
  bool isValidCommand = false;
  glm::vec4 effectColor{0, 0, 0, 1};
  float effectTime = 0;

 private:
  static void InitStaticList();
  bool CheckEffectCommandValidation();
};

// "screen_effect_remove": ends the effect its text names, or every effect when the text is empty.
class RowActionScreenEffectRemove final : public IRowAction {
 public:
  explicit RowActionScreenEffectRemove(ScriptRow& row) : row(&row) {}
  void DoAction(engine::Callback actionCallback, bool isInstant) override;
  void EndAction() override {}

  ScriptRow* row;
};

// Registers both commands with the factory.
void RegisterScreenEffectActions();

}  // namespace Vorlane
