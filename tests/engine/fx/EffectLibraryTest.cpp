/*
 * Checks that particle effects load from their descriptions, keep the tree that other code relies
 * on, and show when drawn. Add takes one parsed description and LoadFolder a folder of JSON files;
 * Instantiate then builds a tree of nodes under a given parent, with particle systems on some of
 * them. Tests of the real assets use the shared library, while tests that feed in faults make a
 * library of their own, so the shared one stays as loaded. The last test checks the painted
 * pictures that particles use.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FxStage.h"
#include "engine/fx/EffectLibrary.h"
#include "engine/fx/ParticleArt.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::Node;
using engine::fx::EffectLibrary;
using engine::fx::ParticleSystem;
using vorlane::test::Frames;

// Compared as a whole with the library's names, so the order counts too: the list is alphabetical,
// and a new effect must be entered at its place.
const std::vector<std::string> kEffects = {
    "blade_strike", "bleeding1",       "bleeding2",   "bleeding3", "blunt_strike", "bokeh1",        "bokeh2",
    "fire",         "flashback_light", "focus_lines", "fog",       "glitter",      "hexagon_light", "lens_flare1",
    "lens_flare2",  "lens_flare3",     "light_dust",  "snow",      "soap_bubbles", "wave_line"};

// Looks at the node itself and not below it, which is what pins a system to one exact place in the
// tree.
bool HasSystem(const Node& node) { return static_cast<bool>(node.Get<ParticleSystem>()); }

TEST(EffectLibrary, EveryEffectOfTheAssetsLoads) {
  auto& library = EffectLibrary::Shared();
  EXPECT_EQ(library.Names(), kEffects);
  Frames frames;
  for (auto& name : kEffects) {
    Node* effect = library.Instantiate(name, frames.root());
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_FALSE(effect->GetAllInChildren<ParticleSystem>(true).empty()) << name;
  }
}

// The story's screen effects reach into these children by position, so their places are fixed.
TEST(EffectLibrary, EffectsKeepTheChildrenThatTheStoryChanges) {
  auto& library = EffectLibrary::Shared();
  Frames frames;
  auto make = [&](const char* name) -> Node& { return *library.Instantiate(name, frames.root()); };

  Node& fog = make("fog");
  EXPECT_GE(fog.GetAllInChildren<ParticleSystem>(true).size(), 3u) << "the distribution sets the third on";

  Node& snow = make("snow");
  // Stops the test before the loop reads children 1 to 3 of a node that has fewer than four.
  ASSERT_GE(snow.Child(0).ChildCount(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(HasSystem(snow.Child(0).Child(i))) << "snow layer " << i;

  Node& glitter = make("glitter");
  EXPECT_TRUE(HasSystem(glitter)) << "the glitter's own system comes first";
  EXPECT_GE(glitter.GetAllInChildren<ParticleSystem>(true).size(), 3u);

  for (const char* flare : {"lens_flare1", "lens_flare2", "lens_flare3"})
    EXPECT_TRUE(HasSystem(make(flare).Child(0).Child(0))) << flare << ": the glow";

  Node& lines = make("focus_lines").Child(0).Child(0);
  // With no lines at all the loop below would pass without checking anything.
  ASSERT_GT(lines.ChildCount(), 0u);
  for (auto& line : lines.children()) EXPECT_TRUE(HasSystem(*line)) << line->name();

  for (const char* bleeding : {"bleeding1", "bleeding2", "bleeding3"}) {
    Node& effect = make(bleeding);
    EXPECT_TRUE(HasSystem(effect)) << bleeding << ": its lifetime is the effect's time";
    EXPECT_TRUE(HasSystem(effect.Child(0).Child(0))) << bleeding;
    EXPECT_TRUE(HasSystem(effect.Child(0).Child(1))) << bleeding;
  }

  Node& bubbles = make("soap_bubbles").Child(0);
  ASSERT_GE(bubbles.ChildCount(), 3u);
  // Only the children from the third on are held to having a system; the first two may be
  // anything.
  for (size_t i = 2; i < bubbles.ChildCount(); ++i) EXPECT_TRUE(HasSystem(bubbles.Child(i)));

  Node& light = make("flashback_light").Child(0);
  EXPECT_TRUE(HasSystem(light.Child(0)));
  EXPECT_TRUE(HasSystem(light.Child(1)));

  Node& wave = make("wave_line").Child(0);
  ASSERT_GE(wave.ChildCount(), 3u);
  EXPECT_TRUE(HasSystem(wave.Child(0)));
  EXPECT_TRUE(HasSystem(wave.Child(1)));
}

TEST(EffectLibrary, RefusesDescriptionsWithFaults) {
  EffectLibrary library;
  vorlane::test::LogCapture log;
  // The texts are all valid JSON, so parsing succeeds and the refusal has to come from Add, which
  // returns false.
  auto bad = [&](const char* text) { return !library.Add("bad", engine::Json::parse(text)); };
  EXPECT_TRUE(bad(R"({"system": {"rat": 5}})")) << "a misspelt setting";
  EXPECT_TRUE(bad(R"({"system": {"rate": "many"}})"));
  // Five digits fit neither of the colour forms accepted below, six digits or eight with alpha.
  EXPECT_TRUE(bad(R"({"system": {"startColor": "#12345"}})"));
  EXPECT_TRUE(bad(R"({"system": {"texture": "nothing"}})"));
  EXPECT_TRUE(bad(R"({"children": [{"system": {"shape": {"type": "star"}}}]})")) << "a fault deep in the tree";
  // The times of the keys must not run backwards, as 0.5 followed by 0.2 does.
  EXPECT_TRUE(bad(R"({"system": {"sizeOverLifetime": [[0.5, 1], [0.2, 2]]}})"));
  EXPECT_FALSE(library.Has("bad"));
  // Six refused descriptions give one error each, so a fault is neither silent nor reported twice.
  EXPECT_EQ(log.errors().size(), 6u);
  Frames frames;
  EXPECT_EQ(library.Instantiate("bad", frames.root()), nullptr);
  EXPECT_TRUE(log.Contains("no particle effect named \"bad\""));

  ASSERT_TRUE(library.Add("ok", engine::Json::parse(R"({"name": "Ok", "position": [1, 2], "active": false,
      "system": {"startSize": [1, 2], "startColor": ["#ff0000", "#0000ff80"], "shape": {"type": "circle", "radius": 3},
                 "colorOverLifetime": [[0, "#ffffff00"], [1, "#ffffffff"]], "shader": "softAdditive"}})")));
  Node* ok = library.Instantiate("ok", frames.root());
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->activeSelf());
  // A position of two numbers gets 0 for z.
  EXPECT_EQ(ok->localPosition(), glm::vec3(1, 2, 0));
  auto& settings = ok->Get<ParticleSystem>()->settings;
  // Two start colours form a range whose upper end is the second. In #0000ff80 the last pair is
  // alpha: hex 80 is 128, so 128 / 255.
  EXPECT_EQ(settings.startColor.max, glm::vec4(0, 0, 1, 128 / 255.0f));
  EXPECT_EQ(settings.shape.radius, 3);
  EXPECT_EQ(settings.shader, engine::fx::ParticleShader::SoftAdditive);
}

TEST(EffectLibrary, AFolderWithABrokenFileKeepsTheRest) {
  auto folder = std::filesystem::path(testing::TempDir()) / "fx_folder";
  std::filesystem::create_directories(folder);
  // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
  // file before the folder is loaded.
  std::ofstream(folder / "good.json") << R"({"system": {"rate": 3}})";
  std::ofstream(folder / "broken.json") << R"({"system": )";
  std::ofstream(folder / "notes.txt") << "not an effect";
  EffectLibrary library;
  vorlane::test::LogCapture log;
  // One broken file makes the result false, yet the good one is kept. The text file is passed over
  // without an error, so the count below stays at one.
  EXPECT_FALSE(library.LoadFolder(folder.string()));
  EXPECT_EQ(library.Names(), std::vector<std::string>{"good"});
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(library.LoadFolder((folder / "missing").string()));
  // The log still holds the broken file's error; the missing folder adds the second.
  EXPECT_EQ(log.errors().size(), 2u);
}

// Draws every effect over the test stage; with $VORLANE_SHOTS set, keeps each picture to look at.
TEST(EffectLibrary, EveryEffectShowsOnTheStage) {
  Frames frames;
  fxtest::Stage stage(frames, {270, 480});
  ASSERT_TRUE(stage.ok());
  auto plain = stage.Shot();
  std::vector<engine::gfx::Bitmap> sheet;
  for (auto& name : kEffects) {
    Node* effect = EffectLibrary::Shared().Instantiate(name, *stage.effects);
    if (name == "fire") effect->SetLocalPosition({1, -4, 1});
    if (name.starts_with("lens_flare")) effect->SetLocalPosition({1, 1, 1});
    if (name == "focus_lines")
      for (auto& line : effect->Child(0).Child(0).children())
        line->Get<ParticleSystem>()->SetShader(engine::fx::ParticleShader::AlphaBlended);
    frames.Run(name.find("strike") != std::string::npos ? 0.05 : 1.0);
    auto shot = stage.Shot();
    sheet.push_back(shot);
    fxtest::Stage::Keep(shot, "effect_" + name);
    // A share of 0.002 is about 259 of the 129600 pixels, low enough for effects made of a few
    // small particles.
    EXPECT_GT(fxtest::Changed(plain, shot), 0.002) << name;
    // The effect is hidden and compared before it is destroyed, so switching its node off must be
    // enough to clear it from the picture.
    effect->SetActive(false);
    EXPECT_EQ(fxtest::Changed(plain, stage.Shot()), 0) << name << " hidden";
    effect->Destroy();
  }
  fxtest::Stage::KeepSheet(sheet, 5, "effects");
}

TEST(ParticleArt, PicturesAreWhiteAndFadeToTheirEdges) {
  for (auto& name : engine::fx::ParticleArtNames()) {
    auto bitmap = engine::fx::PaintParticleArt(name);
    ASSERT_FALSE(bitmap.empty()) << name;
    fxtest::Stage::Keep(bitmap, "art_" + name);
    int lit = 0;
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) {
        auto p = bitmap.At(x, y);
        // In premultiplied white each colour channel equals alpha: half-covered white is stored as
        // 128, 128, 128, 128.
        EXPECT_EQ(p.r, p.a) << name << ": white, premultiplied";
        lit += p.a > 0;
        bool edge = x == 0 || y == 0 || x == bitmap.width - 1 || y == bitmap.height - 1;
        // A particle is drawn as a quad, so a strong alpha at the border would show its square
        // outline. The vignette is the one picture exempt from this.
        if (edge && name != "vignette") EXPECT_LT(p.a, 40) << name << " at " << x << "," << y;
      }
    // More than a fiftieth of the pixels must be lit, so an almost blank picture fails; for 64 by
    // 64 that means more than 81.
    EXPECT_GT(lit, bitmap.width * bitmap.height / 50) << name;
  }
  vorlane::test::LogCapture log;
  EXPECT_EQ(engine::fx::ParticleArt("nothing"), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
