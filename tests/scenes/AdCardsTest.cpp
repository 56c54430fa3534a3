#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/services/Platform.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Popups.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "scenes/Flow.h"
#include "scenes/kit/Kit.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/Screen.h"
#include "support/TempFolder.h"

namespace {

using engine::services::AdHandlers;
using engine::services::AdKind;

constexpr const char* kCardKey = "QuillPopupAdPlaceholder";

// The game installed over the stand-in services, as the app assembles it, in a language; the ads
// started, so that a load is served.
class AdCards : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::services::Install(
        engine::services::Platform::Local(engine::Json{{"ads", {{"countdownSeconds", 3}}}}, folder.path().string()));
    Vorlane::SaveFile::SetString("currentLang", GetParam());
    // The application singleton takes the stored language, which the interface's words follow.
    frames.root().AddChild("SystemManager").Add<Vorlane::SystemManager>();
    frames.Step();
    Vorlane::kit::SetLanguage(GetParam());
    Vorlane::scenes::InstallGame(frames.runtime());
    ads().Initialize({});
    frames.Run(0.1);
  }
  engine::services::AdService& ads() { return *engine::services::Current().ads; }

  // A full-screen ad of the kind, loaded and shown; the handlers count what it told.
  std::shared_ptr<engine::services::Ad> Show(AdKind kind) {
    AdHandlers handlers;
    handlers.rewardEarned = engine::Callback::Free([this] { ++rewards; });
    handlers.closed = engine::Callback::Free([this] { ++closes; });
    auto ad = ads().Load(kind, "unit", std::move(handlers));
    frames.Run(0.1);
    ad->Show();
    frames.Run(0.1);
    return ad;
  }
  engine::ui::Popup* Card() {
    for (auto& popup : engine::ui::Popups::Visible())
      if (popup->key == kCardKey) return popup.Get();
    return nullptr;
  }
  static void ExpectReadable(engine::Node& node) {
    if (!node.activeInHierarchy()) return;
    if (auto label = node.Get<engine::text::Label>(); label && !label->text().empty())
      EXPECT_FALSE(label->IsTruncated()) << node.name() << ": " << label->text();
    for (auto& child : node.children()) ExpectReadable(*child);
  }
  std::string TextOf(engine::Node& root, const std::string& name) {
    auto node = root.FindDeep(name);
    auto label = node ? node->Get<engine::text::Label>() : nullptr;
    return label ? label->text() : std::string("(none)");
  }

  vorlane::test::TempFolder folder;
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::ui::EventSystem events{frames.runtime()};
  int rewards = 0, closes = 0;
};

// A rewarded ad puts the card up with its seconds counting down; the reward comes once they run out,
// and the card goes by itself.
TEST_P(AdCards, ARewardedAdCountsDownOnTheCardAndPaysAtTheEnd) {
  vorlane::test::Screen screen(frames, {540, 960});
  auto ad = Show(AdKind::Rewarded);
  auto* card = Card();
  ASSERT_TRUE(card) << "the card is up";
  EXPECT_EQ(TextOf(card->node(), "countdown"), "3");
  EXPECT_NE(TextOf(card->node(), "hint"), "") << "a rewarded ad says how the reward is earned";
  frames.Run(1.5);
  EXPECT_EQ(TextOf(card->node(), "countdown"), "2");
  ExpectReadable(card->node());
  if (const char* shots = std::getenv("VORLANE_SHOTS"))
    engine::gfx::SavePng(screen.Shot(), std::string(shots) + "/ad-card-" + GetParam() + ".png");
  EXPECT_EQ(closes, 0);
  frames.Run(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Card());
}

// The X, or the back key, closes the card early: the ad ends without its reward, once.
TEST_P(AdCards, ClosingTheCardEarlyEndsTheAdWithoutTheReward) {
  for (bool byKey : {false, true}) {
    auto ad = Show(AdKind::Rewarded);
    auto* card = Card();
    ASSERT_TRUE(card);
    if (byKey) {
      EXPECT_TRUE(card->OnBack());
    } else {
      auto close = card->node().FindDeep("close");
      ASSERT_TRUE(close);
      close->Get<engine::ui::Button>()->Click();
    }
    frames.Run(4);
    EXPECT_EQ(rewards, 0) << byKey;
    EXPECT_FALSE(Card());
  }
  EXPECT_EQ(closes, 2);
}

// An interstitial shows the same card, without the words on a reward.
TEST_P(AdCards, AnInterstitialShowsTheCardUntilItsTimeIsUp) {
  auto ad = Show(AdKind::Interstitial);
  auto* card = Card();
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->node().FindDeep("hint")->activeInHierarchy());
  frames.Run(3.5);
  EXPECT_FALSE(Card());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, AdCards, ::testing::Values("EN", "AR"));

}  // namespace
