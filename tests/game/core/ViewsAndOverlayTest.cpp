/*
 * Checks two pieces of shared screen state: the static list of started views, and the network
 * loading overlay shown through SystemManager. The overlay tests build overlays by hand, show and
 * hide them through static calls, and read the colours, texts and active flags after a measured
 * time. The fade advances with frames, so the times given to Run add up from the moment of the
 * show.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/SystemManager.h"
#include "game/core/views/CommonView.h"
#include "game/core/views/NetworkLoadingScreen.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::CommonView;
using Vorlane::NetworkLoadingScreen;

// Adds nothing, so what the test sees is the base class's own handling of the list.
class PlainView : public CommonView {};

TEST(CommonViewList, HoldsEachStartedViewOnceUntilItHides) {
  vorlane::test::Frames frames;
  auto a = frames.root().AddChild("A").Add<PlainView>();
  auto b = frames.root().AddChild("B").Add<PlainView>();
  frames.Step();
  b->OnHideView();  // never started: nothing to remove
  EXPECT_TRUE(CommonView::ListActiveViews.empty());
  a->OnStartView();
  a->OnStartView();
  b->OnStartView();
  ASSERT_EQ(CommonView::ListActiveViews.size(), 2u);
  a->OnHideView();
  ASSERT_EQ(CommonView::ListActiveViews.size(), 1u);
  EXPECT_EQ(CommonView::ListActiveViews[0].Get(), b.Get());
  // Destroyed without being hidden first, so nothing has taken it off the list by way of
  // OnHideView. After the purge the list must be empty all the same.
  b->node().Destroy();
  frames.Step();
  CommonView::DeleteDumpViews();
  EXPECT_TRUE(CommonView::ListActiveViews.empty());
}

// An overlay as a scene has it: the veil, the icon and the label.
engine::Ref<NetworkLoadingScreen> Overlay(engine::Node& parent, NetworkLoadingScreen::Scene scene) {
  engine::Node& root = parent.AddChild("NetworkLoading");
  auto screen = root.Add<NetworkLoadingScreen>();
  screen->scene = scene;
  screen->_overlay = root.Add<engine::gfx::Image>();
  screen->_icon = root.AddChild("icon").Add<engine::gfx::Image>();
  screen->_textLoading = root.AddChild("text").Add<engine::text::Label>();
  // Icon and root both start inactive, so a test that finds them active knows that the show did
  // it.
  screen->_icon->node().SetActive(false);
  root.SetActive(false);
  return screen;
}

class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() {
    frames.root().AddChild("System").Add<Vorlane::SystemManager>();
    lobby = Overlay(frames.root(), NetworkLoadingScreen::Scene::Lobby);
    frames.Step();
  }
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::Ref<NetworkLoadingScreen> lobby;
};

TEST_F(OverlayTest, TheVeilComesAfterHalfASecondAndTheMarksWhenItIsDark) {
  Vorlane::SystemManager::ShowNetworkLoading(false);
  EXPECT_TRUE(lobby->node().activeSelf());
  EXPECT_FLOAT_EQ(lobby->_overlay->color().a, 0);
  frames.Run(0.5);
  EXPECT_NEAR(lobby->_overlay->color().a, 0, 0.02);
  EXPECT_FALSE(lobby->_icon->node().activeSelf());
  // With the half second before it this makes 1.55 seconds since the show: the veil has its full
  // alpha and the icon is on, while the label may still be fading in.
  frames.Run(1.05);
  EXPECT_NEAR(lobby->_overlay->color().a, NetworkLoadingScreen::kVeilAlpha, 1e-3);
  EXPECT_TRUE(lobby->_icon->node().activeSelf());
  EXPECT_EQ(lobby->_textLoading->text(), "Loading...");
  frames.Run(0.5);
  EXPECT_NEAR(lobby->_textLoading->color().a, 1, 1e-3);
  EXPECT_NE(lobby->_icon->node().localEulerAngles().z, 0) << "the icon turns";
  Vorlane::SystemManager::HideNetworkLoading();
  EXPECT_FALSE(lobby->node().activeSelf());
  EXPECT_EQ(lobby->_textLoading->text(), "");
  EXPECT_FALSE(Vorlane::SystemManager::CheckNetworkLoading());
}

TEST_F(OverlayTest, InstantIsDarkAtOnceAndTheStorySceneWinsOverTheLobby) {
  // The lobby overlay from the fixture is still there, so both scenes have one and the manager has
  // to choose.
  auto game = Overlay(frames.root(), NetworkLoadingScreen::Scene::Game);
  frames.Step();
  Vorlane::SystemManager::ShowNetworkLoading(true);
  EXPECT_FALSE(lobby->node().activeSelf());
  EXPECT_TRUE(game->node().activeSelf());
  // No frame has run since the show, so the instant form must set the veil and the label within
  // the call itself.
  EXPECT_NEAR(game->_overlay->color().a, NetworkLoadingScreen::kVeilAlpha, 1e-3);
  EXPECT_EQ(game->_textLoading->color().a, 1);
  // A second show while it is up changes nothing: the label stays as it is.
  game->_textLoading->SetText("still");
  Vorlane::SystemManager::ShowNetworkLoading(false);
  EXPECT_EQ(game->_textLoading->text(), "still");
  EXPECT_TRUE(Vorlane::SystemManager::CheckNetworkLoading());
}

}  // namespace
