// Each scene drawn at the window's default size after what a developer would do first; with
// VORLANE_SHOTS set to a folder, the pictures are kept there as SCENE.png.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "lab/AddressableManager.h"
#include "lab/AddressableModelTester.h"
#include "lab/LabWorld.h"
#include "lab/ModelManager.h"
#include "lab/ModelTester.h"
#include "lab/TestRunner.h"

namespace {

using vorlane::test::LabWorld;

struct Look {
  std::string scene;
  std::function<void(LabWorld&)> prepare;
};

void ShowFirstModel(LabWorld& world, Vorlane::lab::ModelShowcase& showcase) {
  ASSERT_TRUE(world.StepUntil([&] { return !showcase.ListModels.empty(); }));
  world.Key("S");
  world.Key("A");
  world.driver().Step(0.5);
}

const std::vector<Look> kLooks = {
    {"AddressableManager",
     [](LabWorld& w) {
       auto tester = w.Find<AddressableManager>();
       ASSERT_TRUE(w.Tap("OnClickUpdateCatalog"));
       ASSERT_TRUE(w.StepUntilLogged("] : Succeeded"));
       ASSERT_TRUE(w.Tap("OnClickBundleCheck"));
       ASSERT_TRUE(w.Tap("OnClickLoadBundle"));
       ASSERT_TRUE(w.StepUntil([&] { return static_cast<bool>(tester->loadedObject); }));
       ASSERT_TRUE(w.Tap("OnClickPlayAnimation"));
       w.driver().Step(0.5);
     }},
    {"AddressableModelTester", [](LabWorld& w) { ShowFirstModel(w, *w.Find<AddressableModelTester>()); }},
    {"ModelManager",
     [](LabWorld& w) {
       ShowFirstModel(w, *w.Find<Vorlane::ModelManager>());
       w.Key("U");
     }},
    {"ModelTester",
     [](LabWorld& w) {
       auto tester = w.Find<ModelTester>();
       ASSERT_TRUE(w.StepUntil([&] { return static_cast<bool>(tester->singleAnimation); }));
       w.Key("Z");
       w.Key("G");
       w.driver().Step(0.5);
     }},
    {"CentralTester",
     [](LabWorld& w) {
       ASSERT_TRUE(w.Tap("OnClickInit"));
       ASSERT_TRUE(w.StepUntilLogged("App project id"));
       ASSERT_TRUE(w.Tap("OnClickInvalidVersionInit"));
       ASSERT_TRUE(w.StepUntilLogged("202/"));
     }},
    {"TestChartLoader", [](LabWorld& w) { w.driver().Step(0.2); }},
    {"litTester", [](LabWorld& w) { w.driver().Step(0.2); }},
    {"TestRunner",
     [](LabWorld& w) {
       auto runner = w.Find<Vorlane::TestRunner>();
       ASSERT_TRUE(w.StepUntil([&] { return runner->firstAtlas.IsDone(); }));
       w.Key("Q");
       ASSERT_TRUE(w.Tap("ShowSelectionTEST"));
       w.driver().Step(1);
     }},
    {"Sample", [](LabWorld& w) { w.driver().Step(1); }},
};

TEST(LabLooks, EveryTestSceneDrawsWithNothingCutOff) {
  vorlane::test::TempFolder folder;
  const char* keep = std::getenv("VORLANE_SHOTS");
  for (auto& look : kLooks) {
    SCOPED_TRACE(look.scene);
    LabWorld world(look.scene);
    look.prepare(world);
    std::string path = ((keep ? std::filesystem::path(keep) : folder.path()) / (look.scene + ".png")).string();
    ASSERT_TRUE(world.driver().Shot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << "a picture with something on it";
    // Every label on screen holds its text; the log lets its oldest lines go at the top.
    engine::Json screen = world.driver().Screen();
    for (auto& node : screen["nodes"])
      if (node.value("name", "") != "logLines")
        EXPECT_FALSE(node.value("truncated", false)) << node.value("name", "") << ": " << node.value("text", "");
    EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
  }
}

}  // namespace
