// The height grade of a character whose data gives none: measured by the boxes it touches while the
// page loads.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/gfx/BoxTrigger.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/RigModel.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/HeightHitBox.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

namespace fs = std::filesystem;
using Vorlane::GameModelCtrl;

// Without VORLANE_SAMPLE the folder is looked up relative to the working directory; the variable
// is tested for null first, since a path cannot be built from a null pointer.
fs::path Characters() {
  return fs::path(std::getenv("VORLANE_SAMPLE") ? std::getenv("VORLANE_SAMPLE") : "../sample") / "assets/characters";
}

class Heights : public ::testing::Test {
 protected:
  // A sample character standing as the stage places it: its model 1.5 units below its wrapper.
  GameModelCtrl& Stand(const std::string& name) {
    // The name serves as both folder and file stem, so "Noreth" loads Noreth/Noreth.model3.json.
    auto load =
        engine::rig::LoadModelAsset(engine::rig::FolderReader((Characters() / name).string()), name + ".model3.json");
    EXPECT_TRUE(load.asset) << load.error;
    engine::BuildScope scope;
    auto& wrapper = frames.root().AddChild(name);
    auto character = wrapper.Add<GameModelCtrl>();
    character->originModelName = name;
    auto modelNode = engine::rig::Instantiate(load.asset, wrapper);
    modelNode->SetLocalPosition({0, -1.5f, 0});
    character->SetModel(modelNode->Get<engine::rig::RigModel>(), "center", false);
    return *character;
  }
  // Puts a thin strip, 1.6 wide and 0.1 high, at height y under the root; its grade is what a
  // character touching it can be given.
  void Box(int grade, float y) {
    engine::BuildScope scope;
    auto& box = frames.root().AddChild("tall_" + std::to_string(grade));
    box.SetLocalPosition({0, y, 0});
    box.Add<engine::gfx::BoxTrigger>()->size = {1.6f, 0.1f};
    box.Add<Vorlane::HeightHitBox>()->tallGrade = grade;
  }
  vorlane::test::Frames frames;
};

// The sample's characters reach a little above 4 units over their wrapper.
TEST_F(Heights, TheHighestBoxTouchedGivesTheGrade) {
  if (!fs::exists(Characters() / "Noreth")) GTEST_SKIP() << "the sample is not built";
  // Two strips lie within reach and the one at 5.0 does not, so the expected 3 is the higher of
  // the two touched, neither the first touched nor the highest present.
  Box(2, 3.3f);
  Box(3, 4.1f);
  Box(4, 5.0f);
  auto& noreth = Stand("Noreth");
  frames.Step();
  // A frame passes with the strips already there, yet the grade stays -1: measuring starts only
  // with SetBoxColliders.
  EXPECT_EQ(noreth.tallGrade, -1);
  noreth.SetBoxColliders();
  EXPECT_TRUE(noreth.HasColliders());
  frames.Step();
  EXPECT_EQ(noreth.tallGrade, 3);
  noreth.RemoveColliders();
  EXPECT_FALSE(noreth.HasColliders());
  EXPECT_EQ(noreth.tallGrade, 3);
}

TEST_F(Heights, ACharacterThatTouchesNoBoxGetsTheDefault) {
  if (!fs::exists(Characters() / "Noreth")) GTEST_SKIP() << "the sample is not built";
  Box(4, 7.5f);
  auto& pelo = Stand("Pelo");
  frames.Step();
  pelo.SetBoxColliders();
  frames.Step();
  EXPECT_EQ(pelo.tallGrade, -1);
  // The step leaves -1 in place; it is RemoveColliders that turns a grade still unmeasured into
  // the default, while a measured one survives it as in the test above.
  pelo.RemoveColliders();
  EXPECT_EQ(pelo.tallGrade, GameModelCtrl::kDefaultTallGrade);
}

TEST_F(Heights, ACharacterWithoutModelIsNotMeasured) {
  engine::BuildScope scope;
  auto character = frames.root().AddChild("Lost").Add<GameModelCtrl>();
  character->originModelName = "Lost";
  vorlane::test::LogCapture log;
  character->SetBoxColliders();
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(log.errors()[0], "Lost is not created");
  character->RemoveColliders();
  EXPECT_EQ(character->tallGrade, GameModelCtrl::kDefaultTallGrade);
}

}  // namespace
