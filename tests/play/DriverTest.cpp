#include <filesystem>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Signals.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;

// The assembled app without a display, on a manual clock, with one scene: a button in the lower half
// of the canvas that sends a signal when tapped.
struct Played {
  vorlane::test::TempFolder data;
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<Vorlane::App> app;
  std::unique_ptr<Vorlane::Driver> driver;
  int taps = 0;

  explicit Played(int width = 540, int height = 960) {
    auto manual = std::make_unique<engine::ManualClock>();
    clock = manual.get();
    Vorlane::Options options;
    options.dataDir = data.path().string();
    options.width = width;
    options.height = height;
    app = std::make_unique<Vorlane::App>(
        Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(manual)});
    driver = std::make_unique<Vorlane::Driver>(*app, *clock, false);
    app->runtime().RegisterScene("Test", [this](engine::Node& root) {
      engine::Node& canvas = root.AddChild("Canvas");
      canvas.Add<engine::gfx::Canvas>();
      engine::Node& button = canvas.AddChild("OnClickPlay");
      button.SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
      button.SetSizeDelta({400, 120});
      button.Add<engine::gfx::Image>();
      button.Add<engine::ui::Button>()->onClick.Add(engine::Callback::Free([this] {
        ++taps;
        engine::ui::Signals::Send("Common", "GameBegin");
      }));
      engine::Node& text = button.AddChild("text");
      text.Stretch();
      text.Add<engine::text::Label>()->SetText("Play");
    });
    app->runtime().LoadScene("Test");
  }
};

TEST(Driver, AnswersEachCommandWithOneLineAndRefusesBadOnes) {
  Played played;
  for (auto [command, ok] : {std::pair{"step 0.5", true},
                             {"tap 10 20", true},
                             {"drag 1 2 3 4", true},
                             {"key Escape", true},
                             {"type hello there", true},
                             {"step", false},
                             {"tap 1", false},
                             {"step -1", false},
                             {"tap x y", false},
                             {"fly", false},
                             {"shot", false}}) {
    Json answer = played.driver->Execute(command);
    EXPECT_EQ(answer.contains("error"), !ok) << command << " -> " << answer.dump();
  }
}

TEST(Driver, TapsLandWhereTheScreenSaysTheControlIs) {
  Played played;
  played.driver->Step(0.1);
  Json screen = played.driver->Screen();
  EXPECT_EQ(screen["scene"], "Test");
  ASSERT_EQ(screen["nodes"].size(), 1u) << screen.dump();
  Json button = screen["nodes"][0];
  EXPECT_EQ(button["name"], "OnClickPlay");
  EXPECT_EQ(button["text"], "Play");
  EXPECT_TRUE(button["tappable"]);
  // 400 × 120 units on a 900-unit canvas across 540 pixels, centred a quarter of the way up.
  EXPECT_EQ(button["rect"], Json::parse("[150, 684, 240, 72]"));

  played.driver->Tap(150 + 120, 684 + 36);
  EXPECT_EQ(played.taps, 1);
  played.driver->Tap(270, 100);  // far above the button
  EXPECT_EQ(played.taps, 1);
  screen = played.driver->Screen();
  EXPECT_EQ(screen["signals"], Json::parse(R"([["Common", "GameBegin"]])"));
  EXPECT_EQ(played.driver->Screen()["signals"], Json::array()) << "signals are told once";
}

TEST(Driver, ADragIsNotATapAndTimeMovesOnlyByCommands) {
  Played played;
  played.driver->Step(1);
  double before = played.app->runtime().time().time;
  played.driver->Drag(200, 700, 340, 700);
  EXPECT_EQ(played.taps, 0);
  EXPECT_NEAR(played.app->runtime().time().time - before, 14.0 / 60, 1e-9);
}

TEST(Driver, ShotsAreSavedAsPictures) {
  Played played;
  played.driver->Step(0.1);
  auto file = played.data.path() / "shot.png";
  EXPECT_TRUE(played.driver->Execute("shot " + file.string()).value("ok", false));
  EXPECT_GT(std::filesystem::file_size(file), 100u);
}

}  // namespace
