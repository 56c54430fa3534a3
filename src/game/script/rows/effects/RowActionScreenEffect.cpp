/*
 * Starts and removes screen effects named by script words. The constructor splits the row's text
 * into a command and parameters and checks them against the shared word lists; DoAction completes
 * the row and then passes the command to the matching ScreenEffectManager call. The removal row
 * uses the same lists to choose between camera and general removal, so a word's list and its
 * starting branch have to be considered together.
 */
#include "game/script/rows/effects/RowActionScreenEffect.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/core/GameConst.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/TextParse.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"

namespace Vorlane {
namespace {

bool InList(const std::vector<std::string>& list, const std::string& word) {
  return std::ranges::find(list, word) != list.end();
}

// The commands whose parameters are a colour and a time instead of key=value items.
bool IsTint(const std::string& command) {
  return command == "틴트스크린" || command == "틴트" || command == "틴트인물";
}

// Tint colours are written with six digits (opaque) or eight (with alpha).
constexpr size_t kOpaqueDigits = 6, kAlphaDigits = 8;

engine::Callback NoOp() {
  static const engine::Callback noOp = engine::Callback::Free([] {});
  return noOp;
}

}  // namespace

void RowActionScreenEffect::InitStaticList() {
  // ListAllCommands stands for all three lists: once it has words, the others are taken as filled.
  if (!ListAllCommands.empty()) return;
  ListAllCommands = {"틴트스크린", "틴트",   "틴트인물", "흑백",       "흑백배경",  "흑백인물",     "깨짐",
                     "미정",       "울렁임", "블러",     "출혈",       "글리치",    "글리치스크린", "회상",
                     "흔들기",     "반짝이", "안개",     "스크린안개", "불",        "집중선",       "폭설",
                     "눈",         "비",     "폭우",     "줌인",       "줌아웃",    "렌즈플레어",   "육각형빛",
                     "원형빛",     "플래시", "비눗방울", "타격",       "웨이브라인"};
  // Each word of the full list belongs to exactly one of the two lists below. A new word needs an
  // entry in the full list to be accepted and in one of these to be removable by name.
  ListGeneralEffect = {"틴트스크린", "틴트",     "틴트인물", "반짝이",    "불",   "렌즈플레어",
                       "육각형빛",   "원형빛",   "플래시",   "눈",        "안개", "스크린안개",
                       "집중선",     "비눗방울", "타격",     "웨이브라인"};
  ListCameraEffect = {"흑백", "흑백배경", "흑백인물", "깨짐",   "미정", "울렁임", "블러",         "흔들기", "폭설",
                      "폭우", "비",       "줌인",     "줌아웃", "출혈", "글리치", "글리치스크린", "회상"};
}

const std::vector<std::string>& RowActionScreenEffect::GeneralEffects() {
  InitStaticList();
  return ListGeneralEffect;
}

const std::vector<std::string>& RowActionScreenEffect::CameraEffects() {
  InitStaticList();
  return ListCameraEffect;
}

// Parsing happens once, here; later changes to the row's text do not reach this action. Empty text
// leaves isValidCommand false, which DoAction reports.
RowActionScreenEffect::RowActionScreenEffect(ScriptRow& row) : scriptRow(&row), callback(NoOp()) {
  InitStaticList();
  script_data = row.script_data;
  if (script_data.empty()) return;
  // The unsigned char parameter matters: bytes of Korean text would be negative as plain char,
  // which isspace does not accept.
  std::erase_if(script_data, [](unsigned char c) { return std::isspace(c); });
  size_t colon = script_data.find(':');
  if (colon == std::string::npos) {
    command = script_data;
  } else {
    command = script_data.substr(0, colon);
    size_t second = script_data.find(':', colon + 1);
    // "틴트:FF0000,2" gives the command "틴트", param1 "FF0000" and param2 "2". Text after a second
    // colon is ignored.
    paramOriginal = script_data.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
    paramArray = text::Split(paramOriginal, ",");
    param1 = paramArray[0];
    if (paramArray.size() > 1) param2 = paramArray[1];
  }
  isValidCommand = CheckEffectCommandValidation();
}

// Also fills effectColor and effectTime for tints, so it has to run after the parameters are
// split.
bool RowActionScreenEffect::CheckEffectCommandValidation() {
  if (!InList(ListAllCommands, command)) return false;
  if (!IsTint(command)) return true;
  // A tint without a colour fails here, because its empty param1 has neither length.
  if (param1.size() != kOpaqueDigits && param1.size() != kAlphaDigits) return false;
  effectColor = HexCodeChanger::HexToColor(param1);
  // A missing time leaves effectTime at 0. An unreadable one is logged and becomes 0 too, and the
  // tint stays valid.
  if (!param2.empty() && !text::ParseFloat(param2, effectTime)) {
    engine::log::Error("Wrong param2 : {}", param2);
    effectTime = 0;
  }
  return true;
}

void RowActionScreenEffect::DoAction(engine::Callback actionCallback, bool isInstant) {
  engine::log::Info("Screen Effect {}", command);
  callback = std::move(actionCallback);
  GameManager* game = GameManager::main.Get();
  // While skipping, an effect that the stage paints over before the reader must act is left out.
  if (isInstant && game && game->RenderingPass()) {
    callback();
    return;
  }
  // The row completes before the effect starts, so an unknown command or an absent effect manager
  // cannot hold up the script.
  callback();
  if (game) game->isWaitingScreenTouch = false;

  if (script_data.empty() || !isValidCommand) {
    GameManager::ShowMissingComponent(scriptRow->template_, command);
    return;
  }
  ScreenEffectManager* effects = ScreenEffectManager::main.Get();
  if (!effects) return;
  // The order of the branches matters: words that need special handling are tested before the
  // general list, which contains several of them.
  if (command == "틴트스크린") {
    effects->StartScreenEffectTint(effectColor, effectTime);
  } else if (command == "틴트") {
    effects->StartBackgroundTint(effectColor, effectTime);
  } else if (command == "틴트인물") {
    effects->StartCharacterTint(effectColor, effectTime);
  } else if (command == "미정") {
    // The reserved word: accepted, and nothing shows.
  } else if (command == "플래시") {
    effects->DirectiveFlash(paramArray);
  } else if (command == "눈") {
    // Parameters written after this word, or after "줌아웃" below, are not passed on.
    effects->StartParticleEffect(command, {});
  } else if (command == "줌아웃") {
    effects->StartScreenEffectCamera(command, {});
  } else if (command == "출혈" || InList(ListGeneralEffect, command)) {
    // "출혈" is named separately because it is in the camera list and would otherwise fall through
    // to the camera call.
    effects->StartParticleEffect(command, paramArray);
  } else {
    effects->StartScreenEffectCamera(command, paramArray);
  }
}

// Instant or not, the removal is carried out, so skipping past this row still ends the effect.
void RowActionScreenEffectRemove::DoAction(engine::Callback actionCallback, bool isInstant) {
  (void)isInstant;
  if (actionCallback) actionCallback();
  GameManager* game = GameManager::main.Get();
  if (game) game->isWaitingScreenTouch = false;
  ScreenEffectManager* effects = ScreenEffectManager::main.Get();
  if (!effects) return;
  const std::string& word = row->script_data;
  if (word.empty()) {
    effects->RemoveAllScreenEffect();
    return;
  }
  // A word in neither list removes nothing.
  if (InList(RowActionScreenEffect::CameraEffects(), word)) effects->RemoveCameraEffect(word);
  if (InList(RowActionScreenEffect::GeneralEffects(), word)) effects->RemoveGeneralEffect(word);
}

// Both names come from GameConst, and the factory builds a new action from the row it is given.
void RegisterScreenEffectActions() {
  RowActionFactory::Register(GameConst::TEMPLATE_SCREEN_EFFECT,
                             [](ScriptRow& row) { return std::make_unique<RowActionScreenEffect>(row); });
  RowActionFactory::Register(GameConst::TEMPLATE_SCREEN_EFFECT_REMOVE,
                             [](ScriptRow& row) { return std::make_unique<RowActionScreenEffectRemove>(row); });
}

}  // namespace Vorlane
