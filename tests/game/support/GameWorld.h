/*
 * Gives game tests a scene with the managers in place and time that moves only when frames are
 * stepped. Constructing a GameWorld adds the managers, sets the project and language and installs
 * the needed texts; Build then feeds a project to the store, and the tests read the results
 * through the public references. A test that needs only language or texts can skip Build. The text
 * table is static, so it is shared by all worlds in the process.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/scene/Runtime.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "support/Frames.h"

namespace vorlane::test {

// The game's managers on a manual clock, as the story scene has them, and the small project of
// fixtures/project.json.
class GameWorld {
 public:
  GameWorld() {
    engine::BuildScope scope;
    auto& root = frames.root();
    system = root.AddChild("System").Add<Vorlane::SystemManager>();
    network = root.AddChild("Network").Add<Vorlane::NetworkLoader>();
    user = root.AddChild("User").Add<Vorlane::UserManager>();
    story = root.AddChild("Story").Add<Vorlane::StoryManager>();
    game = root.AddChild("Game").Add<Vorlane::GameManager>();
    parser = root.AddChild("Parser").Add<Vorlane::ScriptExpressionParser>();
    system->packageProjectID = 7;
    system->currentAppLanguageCode = "EN";
    InstallTexts();
  }

  // Adds the few texts that the store and the driver format, in every language, to the table.
  static void InstallTexts() {
    // Works on a copy and hands it back whole, so entries already in the table survive. Running it
    // again for another world just writes the same texts over themselves.
    engine::Json table = Vorlane::SystemManager::localizedTextJSON;
    if (!table.is_object()) table = engine::Json::object();
    // Every language gets the same text, so a test may switch the app language and still find
    // these ids. The indexing creates missing ids and codes.
    for (auto [id, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"6090", "Chapter {0}. "},
                                                                    {"6290", "{0}/{1}"},
                                                                    {"4000", "{0}'s {1} reached {2}%"},
                                                                    {"4001", "All at {0}%"},
                                                                    {"4002", "All items"}})
      for (const char* code : {"KO", "EN", "JA", "AR", "ES", "MS", "RU"}) table[id][code] = text;
    Vorlane::SystemManager::SetLocalizedTable(std::move(table));
  }

  static engine::Json Fixture() {
    auto path = std::filesystem::path(VORLANE_TESTS_DIR) / "game" / "fixtures" / "project.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    auto json = engine::ParseJson(text.str());
    // A fatal ASSERT cannot be used in a function that returns a value. On failure the test is
    // marked failed and goes on with an empty object.
    EXPECT_TRUE(json.has_value()) << "cannot read " << path;
    return json.value_or(engine::Json::object());
  }

  // Hands the detail to the store and runs the five frames of its build.
  void Build(engine::Json detail) {
    story->ReceiveProjectDetail(std::move(detail));
    // The store spreads its build over several frames, so its records should be read only after
    // this loop.
    for (int i = 0; i < 5; ++i) frames.Step();
  }

  // Declared first so that it is destroyed last: members go in reverse order, and the references
  // below are released before the scene they point into.
  Frames frames;
  engine::Ref<Vorlane::SystemManager> system;
  engine::Ref<Vorlane::NetworkLoader> network;
  engine::Ref<Vorlane::UserManager> user;
  engine::Ref<Vorlane::StoryManager> story;
  engine::Ref<Vorlane::GameManager> game;
  engine::Ref<Vorlane::ScriptExpressionParser> parser;
};

}  // namespace vorlane::test
