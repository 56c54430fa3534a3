#include <gtest/gtest.h>

#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "lab/AddressableManager.h"
#include "lab/LabWorld.h"

namespace {

using vorlane::test::LabWorld;

// The buttons in the order a developer presses them: the catalogue, where the atlas's group is, the
// model and its clips, the download of what is missing (once), and a clip.
TEST(AddressableManager, ItsButtonsRunTheCatalogueOperationsAgainstTheLocalServer) {
  LabWorld world("AddressableManager");
  auto tester = world.Find<AddressableManager>();
  ASSERT_TRUE(tester);

  ASSERT_TRUE(world.Tap("OnClickUpdateCatalog"));
  ASSERT_TRUE(world.StepUntilLogged("/bundle/Android/catalog_1.json] : Succeeded"));

  ASSERT_TRUE(world.Tap("OnClickBundleCheck"));
  EXPECT_TRUE(world.log().Contains("### Succeeded"));
  EXPECT_TRUE(world.log().Contains("count bundle :: 1"));

  ASSERT_TRUE(world.Tap("OnClickLoadBundle"));
  ASSERT_TRUE(world.StepUntil([&] { return static_cast<bool>(tester->loadedObject); }));
  EXPECT_FALSE(tester->ListClips.empty());
  EXPECT_TRUE(world.log().Contains("Clip Count : " + std::to_string(tester->ListClips.size())));
  EXPECT_TRUE(world.log().Contains("LoadBundle [model/Noreth.prefab] : Succeeded"));
  EXPECT_EQ(tester->loadedObject->localScale(), glm::vec3(5));
  EXPECT_EQ(tester->loadedObject->localEulerAngles(), glm::vec3(0));
  EXPECT_EQ(tester->loadedObject->parent(), tester->modelParent.Get());

  ASSERT_TRUE(world.Tap("OnClickDownloadBundle"));
  EXPECT_FALSE(world.log().Contains("DownloadSize [57] : 0"));
  ASSERT_TRUE(world.StepUntilLogged("#### done"));
  // Nothing is missing any more: the size is 0 and nothing is fetched.
  ASSERT_TRUE(world.Tap("OnClickDownloadBundle"));
  world.driver().Step(0.5);
  EXPECT_TRUE(world.log().Contains("DownloadSize [57] : 0"));
  EXPECT_EQ(world.Count("#### done"), 1);

  ASSERT_TRUE(world.Tap("OnClickPlayAnimation"));
  auto player = tester->loadedObject->Get<engine::rig::MotionController>();
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->Current());
  EXPECT_NE(std::find(tester->ListClips.begin(), tester->ListClips.end(), player->Current()), tester->ListClips.end());
  EXPECT_EQ(player->Priority(0), engine::rig::MotionController::kPriorityForce);
  EXPECT_TRUE(world.log().Contains("PlayAnimation : " + player->Current()->name));
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
}

// Keys the catalogue does not know: the failures are logged, and a failed instance leaves nothing.
TEST(AddressableManager, UnknownKeysFailWithALineAndLeaveNoInstance) {
  LabWorld world("AddressableManager");
  auto tester = world.Find<AddressableManager>();
  ASSERT_TRUE(tester);
  ASSERT_TRUE(world.Tap("OnClickBundleCheck"));  // no catalogue loaded yet
  EXPECT_TRUE(world.log().Contains("### Failed"));
  ASSERT_TRUE(world.Tap("OnClickPlayAnimation"));  // nothing loaded: nothing to play
  EXPECT_TRUE(world.log().Contains("PlayAnimation : no model is loaded"));

  ASSERT_TRUE(world.Tap("OnClickUpdateCatalog"));
  ASSERT_TRUE(world.StepUntilLogged("] : Succeeded"));
  tester->modelName = "model/Nobody.prefab";
  tester->assetKey = "no/such/key";
  ASSERT_TRUE(world.Tap("OnClickLoadBundle"));
  ASSERT_TRUE(world.StepUntilLogged("LoadBundle [model/Nobody.prefab] failed"));
  EXPECT_FALSE(tester->loadedObject);
  EXPECT_EQ(tester->modelParent->ChildCount(), 0u);
  ASSERT_TRUE(world.Tap("OnClickBundleCheck"));
  EXPECT_TRUE(world.log().Contains("BundleCheck [no/such/key] failed"));
  ASSERT_TRUE(world.Tap("OnClickDownloadBundle"));
  EXPECT_TRUE(world.log().Contains("DownloadSize [no/such/key] : 0"));
  EXPECT_FALSE(world.log().Contains("#### done"));
}

}  // namespace
