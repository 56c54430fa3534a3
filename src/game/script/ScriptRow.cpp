/*
 * Turns one JSON element of an episode script into typed fields, a jump target and a command, and
 * runs that command on demand. The constructor does all the parsing: plain columns first, then the
 * target and control texts derived from them, and last the command, which the factory picks from
 * the filled row. ProcessRowAction later updates the state shared through GameManager (current
 * scene, wait flags, sound channels) before it hands over to the command, and ExitRowAction ends
 * it. The predicates at the end classify a row by its template and filled columns.
 */
#include "game/script/ScriptRow.h"

#include <limits>
#include <type_traits>

#include <fmt/format.h>

#include "game/core/GameConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  for (auto name : names)
    if (text == name) return true;
  return false;
}

constexpr int kVoiceChannel = 1;
constexpr int kEffectChannel = 2;

// Two rules share this list: these rows do not start their own voice in ProcessRowAction, and only
// they can be speakable. Adding a template changes both.
constexpr std::initializer_list<std::string_view> kTalkTemplates{"talk",    "whisper", "yell",
                                                                 "feeling", "speech",  "monologue"};

}  // namespace

engine::Callback ScriptRow::NoOp() {
  static const engine::Callback noOp = engine::Callback::Free([] {});
  return noOp;
}

ScriptRow::ScriptRow(int lineNumber, engine::Json j, engine::Callback cb)
    : lineNumber(lineNumber + 1), rowData(std::move(j)), OnRowInitialized(std::move(cb)) {
  ReadColumns();
  HandlePreProcessTemplate();
}

ScriptRow::~ScriptRow() = default;

bool ScriptRow::IsEmptyCol(std::string_view columnName) const {
  const engine::Json* value = SystemManager::GetJsonNode(rowData, columnName);
  return !value || SystemManager::ValueText(*value).empty();
}

// False has two meanings: an absent or empty column stays silent, while a value that does not
// convert is logged. Either way val ends as T{}, whatever the caller had put in it.
template <class T>
bool ScriptRow::TryParseCol(std::string_view columnName, T& val) const {
  val = T{};
  // One look-up, and no text made where the value already is one: a page reads every column of
  // thousands of rows.
  const engine::Json* value = SystemManager::GetJsonNode(rowData, columnName);
  if (!value) return false;
  bool parsed = false;
  if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    if (text.empty()) return false;
    parsed = TryParse(text, val);
  } else if constexpr (std::is_integral_v<T>) {
    if (value->is_number_unsigned()) {
      uint64_t number = value->get<uint64_t>();
      // The range is tested before the cast, so an int32 column holding 3000000000 exceeds
      // 2147483647 and ends as 0 with an error line, rather than wrapping to a negative number.
      parsed = number <= static_cast<uint64_t>(std::numeric_limits<T>::max());
      if (parsed) val = static_cast<T>(number);
    } else if (value->is_number_integer()) {
      int64_t number = value->get<int64_t>();
      parsed = number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
      if (parsed) val = static_cast<T>(number);
    } else {
      std::string text = SystemManager::ValueText(*value);
      if (text.empty()) return false;
      parsed = TryParse(text, val);
    }
  } else {
    std::string text = SystemManager::ValueText(*value);
    if (text.empty()) return false;
    parsed = TryParse(text, val);
  }
  if (parsed) return true;
  val = T{};
  engine::log::Error("Parsing Error in {}", columnName);
  return false;
}

// The template body lives in this source file, so other source files can link only against the
// types instantiated here. Reading a column as a further type, such as float, needs another line.
template bool ScriptRow::TryParseCol<std::string>(std::string_view, std::string&) const;
template bool ScriptRow::TryParseCol<int32_t>(std::string_view, int32_t&) const;
template bool ScriptRow::TryParseCol<int64_t>(std::string_view, int64_t&) const;

template <class T>
T ScriptRow::ParseCol(std::string_view columnName) const {
  T value{};
  TryParseCol(columnName, value);
  return value;
}

void ScriptRow::ReadColumns() {
  using C = GameConst;
  project_id = ParseCol<int32_t>(C::COL_PROJECT_ID);
  episode_id = ParseCol<int32_t>(C::COL_EPISODE_ID);
  script_no = ParseCol<int64_t>(C::COL_SCRIPT_NO);
  scene_id = ParseCol<int32_t>(C::COL_SCENE_ID);
  template_ = ParseCol<std::string>(C::COL_TEMPLATE);
  speaker = ParseCol<std::string>(C::COL_SPEAKER);
  direction = ParseCol<std::string>(C::COL_DIRECTION);
  // Only a filled column is normalised: " l " becomes "L" and "middle" becomes "C". An empty one
  // stays empty, which keeps "not given" apart from "C".
  if (!direction.empty()) {
    direction = std::string(text::Trim(text::ToUpper(direction)));
    if (direction != "L" && direction != "R") direction = "C";
  }
  script_data = ParseCol<std::string>(C::COL_SCRIPT_DATA);
  target_scene_id = ParseCol<std::string>(C::COL_TARGET_SCENE_ID);
  ReadTarget();
  requisite = ParseCol<std::string>(C::COL_REQUISITE);
  character_expression = ParseCol<std::string>(C::COL_CHARACTER_EXPRESSION);
  emoticon_expression = ParseCol<std::string>(C::COL_EMOTICON_EXPRESSION);
  in_effect = ParseCol<std::string>(C::COL_IN_EFFECT);
  out_effect = ParseCol<std::string>(C::COL_OUT_EFFECT);
  bubble_size = ParseCol<int32_t>(C::COL_BUBBLE_SIZE);
  bubble_pos = ParseCol<int32_t>(C::COL_BUBBLE_POS);
  bubble_hold = ParseCol<int32_t>(C::COL_BUBBLE_HOLD);
  bubble_reverse = ParseCol<int32_t>(C::COL_BUBBLE_REVERSE);
  voice = ParseCol<std::string>(C::COL_VOICE);
  se = ParseCol<std::string>(C::COL_SOUND_EFFECT);
  autoplay_row = ParseCol<int32_t>(C::COL_AUTOPLAY_ROW);
  control = ParseCol<std::string>(C::COL_CONTROL);
  selection_group = ParseCol<int32_t>(C::COL_SELECTION_GROUP);
  selection_no = ParseCol<int32_t>(C::COL_SELECTION_NO);

  // Done once while the row is built, so a later change of the name does not reach existing rows.
  // Without a user or a name the placeholder stays in the text.
  if (UserManager::main && !UserManager::main->gameName.empty() && !script_data.empty())
    script_data = text::ReplaceAll(script_data, REPLACE_USER_NAME, text::AsTyped(UserManager::main->gameName));
  ReadControl();
}

// Fills at most one of the two destinations. With either episode mark present, the marks are
// removed and the rest is parsed as an episode ID; otherwise "120" gives dest_scene_id 120 and
// leaves dest_episode_id 0. A failed parse leaves the ID at 0 and is reported, but target_scene_id
// keeps its text, so HasTargetDestination can hold while neither destination is valid.
void ScriptRow::ReadTarget() {
  if (target_scene_id.empty()) return;
  target_scene_id = std::string(text::Trim(target_scene_id));
  bool toEpisode = text::Contains(target_scene_id, GameConst::TARGET_EPISODE_MARK) ||
                   text::Contains(target_scene_id, GameConst::TARGET_EPISODE_MARK2);
  if (toEpisode) {
    std::string rest = text::RemoveAll(text::RemoveAll(target_scene_id, GameConst::TARGET_EPISODE_MARK),
                                       GameConst::TARGET_EPISODE_MARK2);
    engine::log::Info("## Target Scene - Episode ID replace result  : [{}]", rest);
    if (!text::ParseInt32(rest, dest_episode_id)) {
      dest_episode_id = 0;
      NetworkLoader::ReportRequestError(fmt::format("{} target scene error in dest episode", target_scene_id),
                                        "scriptRow");
    }
    engine::log::Info("## Dest episode ID : {}", dest_episode_id);
    return;
  }
  if (!text::ParseInt32(target_scene_id, dest_scene_id)) {
    dest_scene_id = 0;
    NetworkLoader::ReportRequestError(fmt::format("{} target scene error in dest scene", target_scene_id), "scriptRow");
  }
}

void ScriptRow::ReadControl() {
  if (control.empty()) return;
  controlParams = text::Split(control, ",");
  // Read in this order, so of the four keys that name the speaker "상태" wins over "반전", "유지", "화자".
  GetParam(controlParams, GameConst::CONTROL_SPEAKER, controlAlternativeName);
  GetParam(controlParams, GameConst::CONTROL_HOLD, controlAlternativeName);
  GetParam(controlParams, GameConst::CONTROL_FLIP, controlAlternativeName);
  GetParam(controlParams, GameConst::CONTROL_MOUTH, controlMouthCommand);
  GetParam(controlParams, GameConst::CONTROL_PHONE, controlCallCommand);
  GetParam(controlParams, GameConst::CONTROL_STATE, controlAlternativeName);
  // The price stays -1 when the key is absent, but a value that does not convert makes it 0,
  // because GetParam resets its variable on failure.
  GetParam(controlParams, GameConst::CONTROL_STAR, selectionPrice);
}

void ScriptRow::HandlePreProcessTemplate() {
  rowAction = RowActionFactory::Create(*this);
  if (OnRowInitialized) OnRowInitialized();
}

void ScriptRow::ProcessRowAction(engine::Callback cb, bool isInstant) {
  GameManager* game = GameManager::main.Get();
  // The scene being played: whether it may be skipped, the record of the scene left, and the saved
  // play position (not while a resume replays the rows before its stop point).
  if (scene_id > 0 && game) {
    game->CheckSkipable(scene_id);
    // Runs only when the scene changes: going from 10 to 20 records 10 and makes 20 current, and
    // further rows of 20 record nothing. From scene 0 there is no scene left to record.
    if (scene_id != game->currentSceneId) {
      if (game->currentSceneId > 0 && StoryManager::main) StoryManager::main->UpdateSceneIDRecord(game->currentSceneId);
      game->currentSceneId = scene_id;
    }
    if (!GameManager::isResumePlay && game->currentPage) game->SaveCurrentPlayPosition(this, 0, scene_id, false);
  }

  // Comes after the scene bookkeeping, so a row without a command still moves the current scene.
  // The wait flags and sound channels stay as they were before this row.
  if (!rowAction) {
    if (cb) cb();
    return;
  }
  if (game) {
    game->isActionHold = true;
    game->isWaitingScreenTouch = true;
    // An exit row keeps both waits even when autoplay_row is above 0; with any other template,
    // autoplay_row 1 clears both.
    if (autoplay_row > 0 && template_ != GameConst::TEMPLATE_EXIT) {
      game->isActionHold = false;
      game->isWaitingScreenTouch = false;
    }
  }
  // A new row silences the voice of the last one. Talk and flow-time rows leave their voice to the bubble
  // or caption that shows their line; a row that needs no tap plays neither voice nor effect.
  if (game) {
    auto& voiceChannel = game->SoundGroup[kVoiceChannel];
    auto& effectChannel = game->SoundGroup[kEffectChannel];
    if (voiceChannel) voiceChannel->StopAudioClip();
    if (autoplay_row <= 0) {
      if (voiceChannel && !IsOneOf(template_, kTalkTemplates) && template_ != GameConst::TEMPLATE_FLOW_TIME)
        voiceChannel->PlayVoice(voice);
      if (effectChannel && !game->isSkipping) effectChannel->PlaySoundEffect(se);
    }
  }
  // Flags and sound are settled before the command starts, so whatever it changes there is not
  // overwritten here. The callback is moved away and must not be used afterwards.
  rowAction->DoAction(std::move(cb), isInstant);
}

void ScriptRow::ExitRowAction() {
  if (rowAction) rowAction->EndAction();
}

bool ScriptRow::IsSpeakable() const {
  return IsOneOf(template_, kTalkTemplates) && !speaker.empty() && !character_expression.empty();
}

bool ScriptRow::IsValidDress() const {
  return template_ == GameConst::TEMPLATE_DRESS && !speaker.empty() && !script_data.empty();
}

bool ScriptRow::hasImageResource() const {
  return IsOneOf(template_, {"background", "illust", "image", "live_object", "live_illust"});
}

// Looks at the template only; hasEmoticonResource checks the columns. The list repeats the talk
// templates rather than using kTalkTemplates, so a template added there is not picked up here.
bool ScriptRow::CheckValidEmoticonRow() const {
  return IsOneOf(template_, {"talk", "whisper", "yell", "feeling", "speech", "monologue", "message_partner",
                             "message_self", "phone_partner", "phone_self"});
}

}  // namespace Vorlane
