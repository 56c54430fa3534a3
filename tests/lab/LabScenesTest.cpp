#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lab/LabScenes.h"
#include "lab/LabWorld.h"

namespace {

using vorlane::test::LabWorld;

struct SceneCase {
  std::string name;
  std::vector<std::string> keys;
  std::vector<std::string> buttons;
};

const std::vector<SceneCase> kScenes = {
    {"AddressableManager",
     {},
     {"OnClickUpdateCatalog", "OnClickBundleCheck", "OnClickLoadBundle", "OnClickDownloadBundle",
      "OnClickPlayAnimation"}},
    {"AddressableModelTester", {"A", "S", "Z"}, {}},
    {"ModelManager", {"A", "S", "Z", "U"}, {}},
    {"ModelTester", {"Z", "G"}, {}},
    {"CentralTester", {}, {"OnClickInit", "OnClickInvalidClientInit", "OnClickInvalidVersionInit"}},
    {"TestChartLoader", {}, {}},
    {"litTester", {}, {}},
    {"TestRunner", {"Q", "P"}, {"ShowSelectionTEST", "FillSelection", "CheckCache", "CleanOldAddressable"}},
    {"Sample", {}, {}},
};

TEST(LabScenes, TheListHoldsEveryTestSceneAndFindsThemWhateverTheCase) {
  for (auto& scene : kScenes) {
    auto* found = Vorlane::lab::FindLabScene(scene.name);
    ASSERT_NE(found, nullptr) << scene.name;
    EXPECT_FALSE(found->summary.empty()) << scene.name;
  }
  EXPECT_EQ(Vorlane::lab::FindLabScene("addressablemanager"), Vorlane::lab::FindLabScene("AddressableManager"));
  EXPECT_EQ(Vorlane::lab::FindLabScene("NoSuchScene"), nullptr);
}

// Every scene opens without a display, names its component in the bar, lists the keys it reads and
// shows its buttons labelled, whole and within reach, with the way back.
TEST(LabScenes, EachOpensWithItsNameKeysAndButtons) {
  for (auto& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    LabWorld world(scene.name);
    world.driver().Step(1);
    EXPECT_EQ(world.runtime().activeScene(), scene.name);
    auto title = world.Seen("title");
    ASSERT_TRUE(title);
    EXPECT_EQ((*title)["text"], scene.name);
    auto keys = world.Seen("keysText");
    ASSERT_TRUE(keys);
    EXPECT_FALSE((*keys)["truncated"].get<bool>());
    std::string keysText = (*keys)["text"];
    for (auto& key : scene.keys) EXPECT_NE(keysText.find(key + "  "), std::string::npos) << keysText;
    if (scene.keys.empty()) EXPECT_NE(keysText.find("No keys"), std::string::npos) << keysText;
    for (auto& name : scene.buttons) {
      auto button = world.Seen(name);
      ASSERT_TRUE(button) << name;
      EXPECT_TRUE((*button)["tappable"].get<bool>()) << name;
      EXPECT_FALSE((*button)["text"].get<std::string>().empty()) << name;
      EXPECT_FALSE((*button)["truncated"].get<bool>()) << name;
    }
    auto back = world.Seen("OnClickBack");
    ASSERT_TRUE(back);
    EXPECT_TRUE((*back)["tappable"].get<bool>());
    EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
  }
}

}  // namespace
