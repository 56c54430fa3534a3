#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/TextParse.h"

namespace Vorlane {

class IRowAction;

// One row of an episode script: one command of the story. Every column is read once, when the row is
// built; the row then picks its command from its template. Bad data never stops a row: a column that
// does not read gives its default and an error line.
class ScriptRow {
 public:
  static constexpr std::string_view REPLACE_USER_NAME = "${USERNAME}$";

  // lineNumber is the element's 0-based index in "script"; the row keeps j as its rowData (a page hands
  // its elements over rather than copy them). The callback runs before the constructor returns (a null
  // one calls nothing).
  ScriptRow(int lineNumber, engine::Json j, engine::Callback cb = NoOp());
  virtual ~ScriptRow();
  ScriptRow(const ScriptRow&) = delete;
  ScriptRow& operator=(const ScriptRow&) = delete;

  // --- running the row
  // The bookkeeping every row shares (the scene being played, the wait flags), then the command with
  // the completion callback. A row without a command completes at once.
  virtual void ProcessRowAction(engine::Callback cb, bool isInstant);
  // Ends the command after the loop's waits.
  void ExitRowAction();
  // Makes the command from the template, then calls the initialised callback.
  virtual void HandlePreProcessTemplate();
  IRowAction* RowAction() const { return rowAction.get(); }

  // --- reading columns
  bool IsEmptyCol(std::string_view columnName) const;
  template <class T>
  bool TryParseCol(std::string_view columnName, T& val) const;
  template <class T>
  static bool TryParse(std::string_view str, T& val);
  // Reads a key from pieces of "key=value" (the "control" column, move-in and effect arguments). A piece
  // matches when it contains key + "="; the last match decides; no match leaves v as it was.
  template <class T>
  static void GetParam(const std::vector<std::string>& params, std::string_view paramName, T& v);

  // --- properties
  bool HasTargetDestination() const { return !target_scene_id.empty(); }
  bool HasValidDestEpisode() const { return dest_episode_id > 0; }
  bool HasValidDestScene() const { return dest_scene_id > 0; }
  const std::string& OriginTaretDestination() const { return target_scene_id; }
  bool IsValidSpeaker() const { return !speaker.empty(); }
  // The row puts a character model on stage.
  bool IsSpeakable() const;
  bool IsValidDress() const;
  bool hasImageResource() const;
  bool CheckValidImageRow() const { return !script_data.empty(); }
  bool hasEmoticonResource() const { return !speaker.empty() && !emoticon_expression.empty(); }
  bool CheckValidEmoticonRow() const;

  // --- columns
  int project_id = 0;
  int episode_id = 0;
  int64_t script_no = 0;
  int scene_id = 0;  // only values above 0 count as a scene
  std::string template_;
  std::string speaker;
  std::string direction;  // "L", "R", "C", or empty
  std::string script_data;
  std::string requisite;  // a condition that gates the row's jump or a choice
  std::string character_expression;
  std::string emoticon_expression;
  std::string in_effect;
  std::string out_effect;
  int bubble_size = 0;
  int bubble_pos = 0;
  int bubble_hold = 0;
  int bubble_reverse = 0;
  std::string voice;
  std::string se;
  int autoplay_row = 0;  // above 0: no tap wait, no voice or sound effect of the row's own
  std::string control;
  int selection_group = 0;
  int selection_no = 0;

  // --- derived
  int lineNumber = 0;
  int dest_episode_id = 0;
  int dest_scene_id = 0;
  std::vector<std::string> controlParams;
  std::string controlAlternativeName;
  std::string controlMouthCommand;
  std::string controlCallCommand;
  int selectionPrice = -1;
  engine::Json rowData;
  engine::Callback OnRowInitialized;

 private:
  static engine::Callback NoOp();
  template <class T>
  T ParseCol(std::string_view columnName) const;
  void ReadColumns();
  void ReadTarget();
  void ReadControl();

  std::string target_scene_id;
  std::unique_ptr<IRowAction> rowAction;
};

template <class T>
bool ScriptRow::TryParse(std::string_view str, T& val) {
  if constexpr (std::is_same_v<T, std::string>) {
    val = std::string(str);
    return true;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    val = 0;
    return text::ParseInt32(str, val);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    val = 0;
    return text::ParseInt64(str, val);
  } else {
    static_assert(std::is_same_v<T, float>, "a column reads as text, a 32-bit or a 64-bit integer");
    val = 0;
    return text::ParseFloat(str, val);
  }
}

template <class T>
void ScriptRow::GetParam(const std::vector<std::string>& params, std::string_view paramName, T& v) {
  std::string key = std::string(paramName) + "=";
  for (auto& param : params) {
    if (!text::Contains(param, key)) continue;
    auto pieces = text::Split(param, "=");
    std::string piece = pieces.size() > 1 ? pieces[1] : "";
    if (!TryParse(piece, v)) {
      engine::log::Error("the value does not convert : {}/{}", paramName, piece);
      v = T{};
    }
  }
}

}  // namespace Vorlane
