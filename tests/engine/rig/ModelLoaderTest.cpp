/*
 * Loads a model folder held in memory and checks both the loaded data and the way a load fails.
 * Files::Good supplies a working set; a failure test damages one entry and then loads through the
 * reader, which records the paths it is asked for. The later tests turn the loaded data into
 * nodes, either with a builder that can be called repeatedly or straight from the model's text.
 * The reader looks into the Files object at each call, so that object must outlive it and later
 * edits take effect.
 */
#include <gtest/gtest.h>

#include "TestModel.h"
#include "engine/rig/ModelAsset.h"
#include "engine/rig/ModelClips.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

using namespace engine;
using namespace engine::rig;

TEST(ModelLoader, LoadsAModelWithItsTexturesAndMotionsRelativeToItsFolder) {
  auto files = rigtest::Files::Good();
  auto load = LoadModelAsset(files.Reader(), "chars/tester.model3.json");
  ASSERT_TRUE(load.asset) << load.error;
  const ModelData& model = *load.asset->model;
  EXPECT_EQ(model.name, "Tester");
  EXPECT_EQ(model.parameters.size(), 8u);
  EXPECT_EQ(model.meshes.size(), 2u);
  ASSERT_EQ(model.textures.size(), 1u);
  EXPECT_EQ(model.textures[0]->size(), glm::ivec2(4, 4));
  // Positions come in pixels and are kept in units.
  EXPECT_EQ(model.meshes[0].positions[1], glm::vec2(2, 0));
  ASSERT_EQ(load.asset->motions.size(), 1u);
  EXPECT_EQ(load.asset->motions[0].first, "wave");
  EXPECT_EQ(load.asset->motions[0].second->name, "wave.anim");
  // The whole list is compared, so order counts too: the model file first, then the texture, then
  // the motion, each asked for once with the model's folder put in front of the path written in
  // the model.
  EXPECT_EQ(files.asked, (std::vector<std::string>{"chars/tester.model3.json", "chars/tex/skin.png",
                                                   "chars/motions/wave.motion3.json"}));
}

TEST(ModelLoader, FailsWithOneClearErrorOnBrokenFilesAndPathsOutsideTheFolder) {
  struct Case {
    std::string what;
    std::function<void(rigtest::Files&)> damage;
    std::string expected;
  };
  // Wraps an edit of the good model's JSON into a damage step. The edit is captured by value
  // because the parameter is gone once withModel returns, while the result runs later in the loop.
  auto withModel = [](std::function<void(Json&)> edit) {
    return [edit](rigtest::Files& f) {
      Json j = rigtest::ModelJson();
      edit(j);
      f.files["chars/tester.model3.json"] = rigtest::Bytes(j.dump());
    };
  };
  // Each entry breaks one thing in a good set. Some of the limits: square has 4 vertices, so
  // corner 9 is past the last index, 3. A 1 × 1 warp has 4 corners of two numbers each, so a row
  // of offsets needs 8. Turner stands after Mover in the list, so Mover cannot name it as its
  // parent. "tex/../../skin.png" goes down one folder and up two, which ends outside.
  std::vector<Case> cases = {
      {"broken JSON", [](auto& f) { f.files["chars/tester.model3.json"] = rigtest::Bytes("{\"version\": 1,"); },
       "not JSON"},
      {"deep JSON", [](auto& f) { f.files["chars/tester.model3.json"] = rigtest::Bytes(std::string(5000, '[')); },
       "deeper"},
      {"no model file", [](auto& f) { f.files.erase("chars/tester.model3.json"); }, "model file is missing"},
      {"parent folder", withModel([](Json& j) { j["textures"][0] = "../other/skin.png"; }), "outside"},
      {"absolute path", withModel([](Json& j) { j["textures"][0] = "/etc/passwd"; }), "outside"},
      {"inner parent folder", withModel([](Json& j) { j["textures"][0] = "tex/../../skin.png"; }), "outside"},
      {"motion outside", withModel([](Json& j) { j["motions"]["wave"] = "../wave.motion3.json"; }), "outside"},
      {"missing texture", [](auto& f) { f.files.erase("chars/tex/skin.png"); }, "\"tex/skin.png\" is missing"},
      {"missing motion", [](auto& f) { f.files.erase("chars/motions/wave.motion3.json"); }, "is missing"},
      {"broken motion", [](auto& f) { f.files["chars/motions/wave.motion3.json"] = rigtest::Bytes("[1"); },
       "wave.anim: not JSON"},
      {"newer version", withModel([](Json& j) { j["version"] = 2; }), "newer"},
      {"unknown parameter", withModel([](Json& j) { j["deformers"][0]["bindings"][0]["parameter"] = "Nope"; }),
       "unknown parameter \"Nope\""},
      {"corner out of range", withModel([](Json& j) { j["meshes"][0]["triangles"][2] = 9; }), "corner 9"},
      {"keys that fall", withModel([](Json& j) { j["deformers"][0]["bindings"][0]["keys"] = {1, 0, -1}; }),
       "must rise"},
      {"parent declared later", withModel([](Json& j) { j["deformers"][0]["parent"] = "Turner"; }), "unknown parent"},
      {"wrong offset count", withModel([](Json& j) { j["deformers"][2]["bindings"][0]["offsets"][1] = {0, 0}; }),
       "must hold 8 numbers"},
  };
  // Fresh files for each case keep the damage of one out of the next.
  for (auto& c : cases) {
    auto files = rigtest::Files::Good();
    c.damage(files);
    auto load = LoadModelAsset(files.Reader(), "chars/tester.model3.json");
    EXPECT_FALSE(load.asset) << c.what;
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.what << ": " << load.error;
    EXPECT_EQ(load.error.find('\n'), std::string::npos) << c.what;
    // rfind with position 0 can match only at the start, so the message has to begin with the
    // model's path even when a texture or a motion is at fault.
    EXPECT_EQ(load.error.rfind("chars/tester.model3.json", 0), 0u) << c.what << ": " << load.error;
  }
}

TEST(ModelLoader, ATextureThatIsNotAPictureFailsTheLoad) {
  auto files = rigtest::Files::Good();
  // The file exists, so reading it succeeds and the failure comes from decoding the picture.
  files.files["chars/tex/skin.png"] = rigtest::Bytes("not a picture");
  vorlane::test::LogCapture log;
  auto load = LoadModel(files.Reader(), "chars/tester.model3.json");
  EXPECT_FALSE(load.model);
  EXPECT_NE(load.error.find("is not a picture"), std::string::npos) << load.error;
}

// A path is judged by its parts, not by where it ends up: "a/../b.png" is refused though it
// resolves inside the folder, while the dots in "a..b.png" belong to a file name and pass. The
// empty path, a drive letter and a backslash are refused as well.
TEST(ModelLoader, PathsThatStayInTheFolder) {
  for (const auto& [path, safe] : std::vector<std::pair<std::string, bool>>{{"a.png", true},
                                                                            {"tex/a.png", true},
                                                                            {"./a.png", true},
                                                                            {"a..b.png", true},
                                                                            {"", false},
                                                                            {"..", false},
                                                                            {"a/../b.png", false},
                                                                            {"/a.png", false},
                                                                            {"C:/a.png", false},
                                                                            {"tex\\a.png", false}})
    EXPECT_EQ(IsSafeModelPath(path), safe) << path;
}

TEST(ModelTemplate, BuildsAModelNodeWithItsControllersAndClips) {
  vorlane::test::Frames frames;
  auto files = rigtest::Files::Good();
  auto load = LoadModelAsset(files.Reader(), "chars/tester.model3.json");
  ASSERT_TRUE(load.asset) << load.error;
  ModelBuilder build = MakeModelBuilder(load.asset);
  Ref<Node> a = build(frames.root());
  Ref<Node> b = build(frames.root());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Tester");
  EXPECT_TRUE(a->Get<RigModel>() && a->Get<MotionController>());
  ASSERT_TRUE(a->Get<ModelClips>() && a->Get<FadeController>());
  ASSERT_EQ(a->Get<ModelClips>()->ListClips.size(), 1u);
  EXPECT_EQ(a->Get<ModelClips>()->ListClips[0]->name, "wave.anim");
  EXPECT_EQ(a->Get<FadeController>()->fadeMotionList.size(), a->Get<ModelClips>()->ListClips.size());
  // Instances share the loaded data but not their state.
  EXPECT_EQ(&a->Get<RigModel>()->model().data(), &b->Get<RigModel>()->model().data());
  a->Get<MotionController>()->Play(a->Get<ModelClips>()->ListClips[0], 0, MotionController::kPriorityForce);
  // The wave takes Move from 0 to 1 in one second, so half a second gives about 0.5; the bound of
  // 0.3 leaves room for frame steps.
  frames.Run(0.5);
  EXPECT_GT(a->Get<RigModel>()->model().parameter(0), 0.3f);
  EXPECT_EQ(b->Get<RigModel>()->model().parameter(0), 0.0f);
}

TEST(ModelTemplate, BuildsStraightFromTheFilesThatACatalogueHandsOver) {
  vorlane::test::Frames frames;
  auto files = rigtest::Files::Good();
  // The catalogue's reader takes paths relative to the model file.
  FileReader beside = [&](const std::string& path) { return files.Reader()("chars/" + path); };
  // BuildModel gets the model's text directly and needs the reader for the files that the text
  // names.
  std::string text(files.files["chars/tester.model3.json"].begin(), files.files["chars/tester.model3.json"].end());
  Ref<Node> node = BuildModel(frames.root(), text, beside, "model/chars/tester.model3.json");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->Get<ModelClips>()->ListClips.size(), 1u);

  // Capturing starts after the good build, so the count below covers the failed one alone. The
  // same reader notices the erased texture because it refers to files instead of holding a copy.
  vorlane::test::LogCapture log;
  files.files.erase("chars/tex/skin.png");
  EXPECT_FALSE(BuildModel(frames.root(), text, beside, "model/chars/tester.model3.json"));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("tester.model3.json: the texture \"tex/skin.png\" is missing"), std::string::npos)
      << log.errors()[0];
}
