// Conditions of script rows, evaluated against a small project: scenes passed, abilities, owned items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace {

// One passed scene is a number and the other a string, so both forms go through the reader. The
// ability stands at 35 of 100 and one item is owned, which lets comparisons come out true as well
// as false.
constexpr const char* kProject = R"({
  "episodes": [], "sides": [], "sceneProgress": [12, "15"],
  "ability": {"Ari": [{"ability_id": 1, "speaker": "Ari", "ability_name": "trust", "is_main": 1, "max_value": 100,
                       "current_value": 35}]},
  "items": [{"id": 7, "item_type": "key", "origin_name": "silver_key", "has_item": 1, "has_item_count": 1000000,
             "is_ability": 0, "is_unlock": 0, "is_prime": 0}],
  "profile": [{"id": 1, "speaker": "Ari", "profile_birth_date": "2001-2-3"}]
})";

struct World {
  World() : runtime(std::make_unique<engine::ManualClock>()) {
    engine::log::SetThreshold(static_cast<engine::log::Level>(99));  // quiet: the inputs are meant to be bad
    auto& root = runtime.sceneRoot();
    {
      engine::BuildScope scope;
      story = root.AddChild("Story").Add<Vorlane::StoryManager>();
      game = root.AddChild("Game").Add<Vorlane::GameManager>();
      parser = root.AddChild("Parser").Add<Vorlane::ScriptExpressionParser>();
    }
    story->ReceiveProjectDetail(*engine::ParseJson(kProject));
    // A project detail is built over several frames, five in the project detail fuzzer, so six
    // leave one to spare before the first condition is read.
    for (int i = 0; i < 6; ++i) runtime.Frame();
  }
  engine::Runtime runtime;
  engine::Ref<Vorlane::StoryManager> story;
  engine::Ref<Vorlane::GameManager> game;
  engine::Ref<Vorlane::ScriptExpressionParser> parser;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the later ones, so anything a condition leaves behind
  // would be carried into the next.
  static World world;
  std::string condition(reinterpret_cast<const char*>(data), size);
  // The result is dropped: a condition may be true, false or nonsense, and what counts is that it
  // returns and leaves no used items listed.
  world.parser->ParseScriptExpression(condition);
  // Whatever the text, nothing it named outlives its evaluation.
  if (!world.game->listUsedKeyItems.empty()) __builtin_trap();
  return 0;
}
