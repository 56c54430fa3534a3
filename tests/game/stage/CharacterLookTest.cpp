// The sample's characters on the real story scene, drawn: one in the centre, then two side by side.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/store/Store.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;

fs::path SampleAssets() {
  return fs::path(std::getenv("VORLANE_SAMPLE") ? std::getenv("VORLANE_SAMPLE") : "../sample") / "assets";
}

class CharacterLook : public ::testing::Test {
 protected:
  // The character's files served by the loopback server, listed as the project lists a model.
  engine::Json Model(const std::string& name) {
    engine::Json rows = engine::Json::array();
    for (auto& entry : fs::recursive_directory_iterator(SampleAssets() / "characters" / name)) {
      if (!entry.is_regular_file()) continue;
      std::string key = fs::relative(entry.path(), SampleAssets()).generic_string();
      auto bytes = engine::store::ReadFile(entry.path());
      std::string body(bytes->begin(), bytes->end());
      world.server.http.Get("/sample/" + key, [body](const httplib::Request&, httplib::Response& out) {
        out.set_content(body, "application/octet-stream");
      });
      engine::Json row = {{"file_key", key}, {"file_url", world.server.Url("/sample/" + key)}};
      std::string file = entry.path().filename().string();
      if (file.ends_with(".motion3.json")) row["motion_name"] = file.substr(0, file.size() - 13);
      if (file.ends_with(".model3.json"))
        rows.insert(rows.begin(), row);
      else
        rows.push_back(row);
    }
    // Placed as the sample's story places it.
    std::ifstream file(SampleAssets().parent_path() / "story" / "characters.json");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    auto cast = engine::ParseJson(text).value_or(engine::Json::object());
    const auto& placement = cast["models"][name];
    for (const char* key : {"model_ver", "game_scale", "offset_x", "offset_y", "direction", "tall_grade"})
      rows[0][key] = placement.value(key, engine::Json());
    return rows;
  }

  // Draws the frame; saved as a picture to look at when VORLANE_SHOTS names a folder.
  engine::gfx::Bitmap Shot(const std::string& name) {
    auto picture = screen.Shot();
    if (const char* folder = std::getenv("VORLANE_SHOTS"))
      engine::gfx::SavePng(picture, (fs::path(folder) / (name + ".png")).string());
    return picture;
  }
  // Whether the picture shows more than the night backdrop in that column (fractions of its width),
  // along the height of a standing character's chest.
  static bool SomethingStandsAt(const engine::gfx::Bitmap& picture, float x) {
    int px = static_cast<int>(x * picture.width), changed = 0;
    for (int y = picture.height * 3 / 10; y < picture.height / 2; ++y) {
      auto c = picture.StraightAt(px, y);
      if (std::abs(c.r - 0x15) + std::abs(c.g - 0x1B) + std::abs(c.b - 0x36) > 40) ++changed;
    }
    return changed > picture.height / 20;
  }
  // Every expression side by side, a third of the size, four in a row.
  static void SaveSheet(const std::vector<engine::gfx::Bitmap>& shots, const std::string& name) {
    const char* folder = std::getenv("VORLANE_SHOTS");
    if (!folder || shots.empty()) return;
    int w = shots[0].width / 3, h = shots[0].height / 3;
    engine::gfx::Bitmap sheet;
    sheet.width = w * 4;
    sheet.height = h * static_cast<int>((shots.size() + 3) / 4);
    sheet.pixels.assign(size_t(sheet.width) * sheet.height * 4, 0);
    for (size_t i = 0; i < shots.size(); ++i) {
      int ox = static_cast<int>(i % 4) * w, oy = sheet.height - h * static_cast<int>(i / 4 + 1);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          auto c = shots[i].At(x * 3, y * 3);
          uint8_t* out = &sheet.pixels[(size_t(oy + y) * sheet.width + ox + x) * 4];
          out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        }
    }
    engine::gfx::SavePng(sheet, (fs::path(folder) / (name + ".png")).string());
  }

  // The fixture project's bubble set is small, and the bubbles say so; this test looks at the characters.
  LogCapture bubbleComplaints;
  GameSceneWorld world;
  Screen screen{world.frames, {540, 960}};
};

TEST_F(CharacterLook, TalkWithOneAndTwoCharacters) {
  if (!fs::exists(SampleAssets() / "characters/Noreth")) GTEST_SKIP() << "the sample is not built";
  auto detail = world.story->ProjectDetail();
  detail["models"] = {{"Noreth", Model("Noreth")}, {"Pelo", Model("Pelo")}};
  world.story->ReceiveProjectDetail(detail);
  for (int i = 0; i < 5; ++i) world.frames.Step();

  auto talk = [](long long no, const char* speaker, const char* direction, const char* expression, const char* line) {
    return GameSceneWorld::Row(no, "talk", line,
                               {{"speaker", speaker}, {"direction", direction}, {"character_expression", expression}});
  };
  ASSERT_TRUE(world.Play({talk(1, "Noreth", "", "smile", "The lanterns are lit already."),
                          talk(2, "Pelo", "L", "surprised", "Already? We are late, then."),
                          talk(3, "Noreth", "R", "shy", "Only a little.")}));
  world.Run(3);
  auto one = Shot("talk_one");
  EXPECT_TRUE(SomethingStandsAt(one, 0.5f));
  EXPECT_FALSE(SomethingStandsAt(one, 0.03f));
  world.Tap();
  world.Run(2);
  auto two = Shot("talk_two");
  EXPECT_TRUE(SomethingStandsAt(two, 0.2f));
  EXPECT_TRUE(SomethingStandsAt(two, 0.8f));
  world.Tap();
  world.Run(2);
  Shot("talk_two_answer");

  // The faces alone: the last line's bubble would stand over them.
  std::vector<engine::gfx::Bitmap> expressions;
  world.view().HideBubbles();
  world.driver().HideCharacters();
  long long no = 10;
  for (const char* expression : {"neutral", "smile", "sad", "angry", "surprised", "shy", "cry"}) {
    world.page().ListRows.push_back(
        std::make_shared<Vorlane::ScriptRow>(static_cast<int>(no), talk(no, "Noreth", "", expression, "")));
    world.driver().StageTalkRow(*world.page().ListRows.back());
    ++no;
    world.Run(1.5);
    expressions.push_back(Shot(std::string("noreth_") + expression));
    EXPECT_EQ(Vorlane::GameManager::main->characterModels[1]->motionName, expression);
  }
  SaveSheet(expressions, "noreth_expressions");
}

}  // namespace
}  // namespace vorlane::test
