// The sample story's characters and live pictures, as the build draws them, through both roads of
// the mounts: files fetched by address, and the catalogue.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "game/script/mounts/MountStage.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/stage/GameModelCtrl.h"

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;

// Percent-encodes spaces and bytes from 0x80 up, so "a b" becomes "a%20b" and the two UTF-8 bytes
// C3 A9 become "%C3%A9". The loop variable is unsigned because a signed char would make those high
// bytes negative, and the comparison would miss them. A "%" already in the name passes through
// unchanged.
std::string Escaped(const std::string& path) {
  std::string out;
  for (unsigned char c : path) out += (c >= 0x80 || c == ' ') ? fmt::format("%{:02X}", c) : std::string(1, c);
  return out;
}

class SampleModelsTest : public ::testing::Test {
 protected:
  MountStage stage;
  // VORLANE_SAMPLE names the sample's root; without it the path is relative to the working
  // directory. The variable is tested first because a path can't be built from a null pointer.
  fs::path assets = fs::path(std::getenv("VORLANE_SAMPLE") ? std::getenv("VORLANE_SAMPLE") : "../sample") / "assets";
  int calls = 0;

  // Serves the folder's files and returns the rows the project lists: the model file first, then the
  // rest, motions under their file's name, as the local server gives them.
  engine::Json Rows(const std::string& folder) {
    engine::Json rows = engine::Json::array();
    // The iterator throws when the folder is missing, so the tests check that it exists, and skip,
    // before they call Rows.
    for (auto& entry : fs::recursive_directory_iterator(assets / folder)) {
      if (!entry.is_regular_file()) continue;
      std::string key = fs::relative(entry.path(), assets).generic_string();
      stage.Serve(key, *engine::store::ReadFile(entry.path()));
      // The file is served under its plain key and only the address is escaped, since the server
      // hands its handler the decoded path.
      engine::Json row = {{"file_key", key}, {"file_url", stage.Url(Escaped(key))}};
      std::string file = entry.path().filename().string();
      // ".motion3.json" has 13 characters, so "idle.motion3.json" (17) leaves "idle".
      if (file.ends_with(".motion3.json")) row["motion_name"] = file.substr(0, file.size() - 13);
      // Directory order is unspecified, so the model file is put in front whenever it turns up.
      // The character test relies on that when it writes the scale into row 0 and takes the
      // dependencies from row 1 on.
      if (file.ends_with(".model3.json"))
        rows.insert(rows.begin(), row);
      else
        rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(SampleModelsTest, ACharacterComesByItsFilesAndFromTheCatalogue) {
  if (!fs::exists(assets / "characters/Noreth")) GTEST_SKIP() << "the sample is not built";
  auto rows = Rows("characters/Noreth");
  rows[0]["model_ver"] = 1;
  rows[0]["game_scale"] = 1;
  stage.Project({{"models", {{"Noreth", rows}}}});

  auto byFiles =
      std::make_shared<Vorlane::ScriptModelMount>("Noreth", "Noreth", engine::Callback::Free([this] { ++calls; }));
  byFiles->SetModelDataFromStoryManager(true, false);
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  ASSERT_TRUE(byFiles->isMounted);
  // A reference into the first mount's controller: byFiles has to stay alive until the size
  // comparison at the end.
  auto& motions = byFiles->modelController->DictMotion;
  for (std::string name : {"idle", "smile", "smile_M", "cry", "cry_M"}) EXPECT_TRUE(motions.contains(name)) << name;

  // From here on this name means the catalogue list and hides the fixture's folder path.
  std::vector<MountStage::Asset> assets;
  std::vector<std::string> deps;
  // Starts at 1 because row 0, the model, gets its own entry below with all the others as its
  // dependencies.
  for (size_t i = 1; i < rows.size(); ++i) {
    std::string key = rows[i]["file_key"];
    assets.push_back({key, key, "bytes"});
    deps.push_back(key);
  }
  assets.push_back({"model/Noreth.prefab", rows[0]["file_key"], "model", deps});
  stage.Catalogue(assets);
  auto fromCatalogue =
      std::make_shared<Vorlane::ScriptModelMount>("Noreth", "Noreth", engine::Callback::Free([this] { ++calls; }));
  fromCatalogue->SetModelDataFromStoryManager(true, false);
  // The counter is shared by both mounts, so the second completion is call 2.
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 2; }));
  ASSERT_TRUE(fromCatalogue->isMounted && fromCatalogue->isAddressable);
  EXPECT_EQ(fromCatalogue->modelController->DictMotion.size(), motions.size());
}

TEST_F(SampleModelsTest, TheTideOpensOnceAndThenLoops) {
  if (!fs::exists(assets / "live/live_tide")) GTEST_SKIP() << "the sample is not built";
  auto rows = Rows("live/live_tide");
  // Unlike the character's rows, each row here carries the name, version and scale, and they all
  // share one id.
  for (auto& row : rows) row.update({{"id", 1}, {"live_name", "live_tide"}, {"resource_ver", 1}, {"game_scale", 1}});
  stage.Project({{"liveIllusts", {{"live_tide", rows}}}});
  auto tide = std::make_shared<Vorlane::ScriptLiveMount>("live_tide", engine::Callback::Free([this] { ++calls; }),
                                                         nullptr, false);
  tide->SetModelDataFromStoryManager(true, 0);
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  ASSERT_TRUE(tide->isMounted);
  tide->PlayCubismAnimation();
  EXPECT_EQ(tide->anim->CurrentName(), "시작");
  // Nothing asks for the loop here: it has to follow the opening by itself while frames are
  // stepped.
  ASSERT_TRUE(stage.StepUntil([&] { return tide->anim->CurrentName() == "루프"; }));
}

}  // namespace
}  // namespace vorlane::test
