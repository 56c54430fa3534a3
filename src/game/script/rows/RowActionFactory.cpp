#include "game/script/rows/RowActionFactory.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"

namespace Vorlane {
namespace {

// Grouped by the command class each selects: talk; narration; flow time; game message; the three
// choices; messenger; phone; background; move in and out; angle move; clear screen; music; pictures;
// live objects; screen effects; ability; items; dress; exit; mission.
constexpr std::array<std::string_view, 42> kTemplates{
    "talk",
    "whisper",
    "yell",
    "feeling",
    "speech",
    "monologue",
    "narration",
    "flow_time",
    "game_message",
    "selection",
    "image_selection",
    "selection_info",
    "message_image",
    "message_end",
    "message_partner",
    "message_self",
    "message_receive",
    "message_call",
    "phonecall",
    "phone_self",
    "phone_partner",
    "background",
    "move_in",
    "move_out",
    "angle_move",
    "clear_screen",
    "bgm",
    "bgm_remove",
    "illust",
    "live_illust",
    "image",
    "image_remove",
    "live_object",
    "live_object_remove",
    "screen_effect",
    "screen_effect_remove",
    "ability",
    "item_get",
    "item_remove",
    "dress",
    "exit",
    "mission",
};

std::map<std::string, RowActionFactory::Maker, std::less<>>& makers() {
  static std::map<std::string, RowActionFactory::Maker, std::less<>> table;
  return table;
}

}  // namespace

std::span<const std::string_view> RowActionFactory::Templates() { return kTemplates; }

bool RowActionFactory::IsTemplate(std::string_view template_) {
  return std::ranges::find(kTemplates, template_) != kTemplates.end();
}

namespace {

// The command groups register once, before anyone else's maker, so that a maker set later (a test's
// stand-in) replaces the group's instead of being replaced by it.
void RegisterGroupsOnce() {
  static bool registering = false;
  if (registering) return;
  registering = true;
  RegisterRowActions();
}

}  // namespace

bool RowActionFactory::Register(std::string_view template_, Maker maker) {
  RegisterGroupsOnce();
  if (!IsTemplate(template_)) return false;
  makers()[std::string(template_)] = std::move(maker);
  return true;
}

RowActionFactory::Maker RowActionFactory::MakerOf(std::string_view template_) {
  RegisterGroupsOnce();
  auto it = makers().find(template_);
  return it != makers().end() ? it->second : Maker();
}

std::unique_ptr<IRowAction> RowActionFactory::Create(ScriptRow& row) {
  RegisterGroupsOnce();
  if (!IsTemplate(row.template_)) return nullptr;
  auto it = makers().find(row.template_);
  return it != makers().end() && it->second ? it->second(row) : nullptr;
}

}  // namespace Vorlane
