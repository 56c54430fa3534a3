// Script rows from outside text: a whole element as JSON, or one column's text chosen by the first byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace {

// The first input byte modulo 12 picks the column: byte 27 gives 27 % 12 = 3, which is
// script_data. Reordering the names changes what saved inputs test.
constexpr std::array<std::string_view, 12> kColumns{"target_scene_id", "control",     "direction", "script_data",
                                                    "scene_id",        "script_no",   "template",  "autoplay_row",
                                                    "speaker",         "bubble_size", "voice",     "requisite"};

struct World {
  World() : runtime(std::make_unique<engine::ManualClock>()) {
    engine::log::SetThreshold(static_cast<engine::log::Level>(99));
    engine::BuildScope scope;
    game = runtime.sceneRoot().AddChild("Game").Add<Vorlane::GameManager>();
  }
  engine::Runtime runtime;
  engine::Ref<Vorlane::GameManager> game;
};

void Run(const engine::Json& element) {
  Vorlane::ScriptRow row(0, element);
  int completed = 0;
  row.ProcessRowAction(engine::Callback::Free([&completed] { ++completed; }), false);
  // A row without an action has nothing left to wait for, so it must have completed exactly once
  // before ProcessRowAction returned. With an action the completion may come later, so the count
  // is not checked.
  if (!row.RowAction() && completed != 1) __builtin_trap();
  if (row.direction.size() > 1) __builtin_trap();
  row.ExitRowAction();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Malformed JSON skips this part. An array gives one row per element, and any other value, even
  // a bare number, is run as a single row.
  if (auto json = engine::ParseJson(text)) {
    if (json->is_array())
      for (auto& element : *json) Run(element);
    else
      Run(*json);
  }
  // The same bytes are used again as column text, even when they were valid JSON. The size check
  // guards data[0] and substr(1), which throws on an empty view; a single byte gives an empty
  // column text.
  if (size > 0) {
    engine::Json element = engine::Json::object();
    std::string value(text.substr(1));
    // Column texts are outside text too: invalid UTF-8 must not stop a row.
    element[std::string(kColumns[data[0] % kColumns.size()])] = value;
    Run(element);
  }
  return 0;
}
