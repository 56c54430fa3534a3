/*
 * Starts the game from its title scene and checks what a player meets there: the title view taking
 * over from the first one, popups that read well in four languages, and item popups that answer
 * with their action. The fixture holds the frames, the log and the event system, and each case
 * calls Start before it uses SystemManager::main or the popups. From there a case shows a popup,
 * runs half a second, inspects Popups::Visible, and lets it close before the next one. When
 * VORLANE_SHOTS is set, the popup cases also leave pictures behind.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "engine/ui/View.h"
#include "game/core/PopupKeys.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/core/views/NetworkLoadingScreen.h"
#include "scenes/Builders.h"
#include "scenes/Flow.h"
#include "scenes/kit/Kit.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

namespace key = Vorlane::popup_key;
using Vorlane::SystemManager;

class StartScenes : public ::testing::Test {
 protected:
  // The language is saved before the scene loads, so that the start-up finds it in place. The last
  // half second lets the hidden alert go, so a case that counts visible popups starts from none.
  void Start(const char* language) {
    Vorlane::SaveFile::SetString("currentLang", language);
    Vorlane::scenes::InstallGame(frames.runtime());
    frames.runtime().LoadScene(Vorlane::scenes::kTitleScene);
    frames.Run(1);
    // Without the platform's services the start-up says it cannot sign in; that alert is not under test.
    engine::ui::Popups::HideAll();
    frames.Run(0.5);
  }
  // Every label on screen under the node: none is cut off, and none shows a text id.
  static void ExpectReadable(engine::Node& node, const std::string& where) {
    // An inactive node ends the walk for its whole branch, so labels the player cannot see are not
    // judged.
    if (!node.activeInHierarchy()) return;
    if (auto label = node.Get<engine::text::Label>(); label && !label->text().empty()) {
      EXPECT_FALSE(label->IsTruncated()) << where << ": " << label->text();
      // A label that still begins with "ui." shows the id itself instead of the text it stands
      // for.
      EXPECT_FALSE(label->text().starts_with("ui.")) << where;
    }
    for (auto& child : node.children()) ExpectReadable(*child, where);
  }

  // With $VORLANE_SHOTS naming a folder, keeps what the screen shows now, as NAME.png there.
  void Keep(const std::string& name) {
    const char* folder = std::getenv("VORLANE_SHOTS");
    if (!folder) return;
    // The screen is made for the first picture and kept for the later ones; a run without pictures
    // does not make one.
    if (!screen) screen = std::make_unique<vorlane::test::Screen>(frames, glm::ivec2{540, 960});
    engine::gfx::SavePng(screen->Shot(), std::string(folder) + "/" + name + ".png");
  }

  // Declared first because the event system and the screen are built on it. Members are destroyed
  // in reverse order, so the frames also outlive both.
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::ui::EventSystem events{frames.runtime()};
  std::unique_ptr<vorlane::test::Screen> screen;
};

TEST_F(StartScenes, TheFirstViewHandsOverToTheTitle) {
  Start("EN");
  auto title = engine::ui::View::Find("ViewTitle");
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->IsVisible());
  // The first view can still be found after the handover; it is hidden, not gone.
  EXPECT_FALSE(engine::ui::View::Find("ViewBeginning")->IsVisible());
  EXPECT_TRUE(SystemManager::main);
  EXPECT_TRUE(log.Contains("OSTRA/moveTitle"));
}

class SystemPopups : public StartScenes, public ::testing::WithParamInterface<const char*> {};

TEST_P(SystemPopups, AreBuiltReadable) {
  {
    const char* language = GetParam();
    Start(language);
    // Start only puts the language into the save. The manager and the kit are given it here,
    // before any popup of this case is shown.
    SystemManager::main->currentAppLanguageCode = language;
    Vorlane::kit::SetLanguage(language);
    const std::string longer = "A message long enough to wrap onto a second line of the card.";
    SystemManager::ShowOneButtonMessagePopup(longer);
    SystemManager::ShowOneButtonMessagePopupWithCallback(longer, {});
    SystemManager::ShowCustomConfirmPopup(longer, "Go", {}, {}, true);
    SystemManager::ShowResourcePopup(longer, 30);
    SystemManager::ShowPrimeCurrencyGetPopup(longer, 5);
    SystemManager::ShowSimpleAlert(longer, false);
    frames.Run(0.5);
    for (auto& popup : engine::ui::Popups::Visible()) ExpectReadable(popup->node(), popup->key + " " + language);
    // Six calls above, six popups at once: a popup that replaced another or waited for its turn
    // would make the count fall short.
    EXPECT_EQ(engine::ui::Popups::Visible().size(), 6u);
    Keep(std::string("popups-stacked-") + language);
    // Clears the stack and gives it time to close, since each turn of the loop below expects
    // exactly one visible popup.
    engine::ui::Popups::HideAll();
    frames.Run(0.5);
    // Each key selects the call that is to bring up its popup. The two game messages share one
    // call and differ only in its second argument; the two item popups differ only in the last
    // one.
    for (auto k : {key::kConfirm, key::kGameMessage, key::kGameMessageNegative, key::kIllustAchievement,
                   key::kKeyItemConfirm, key::kPresentConfirm}) {
      if (k == key::kKeyItemConfirm || k == key::kPresentConfirm)
        SystemManager::ShowItemConfirmPopup(nullptr, "Brass key", longer, {}, k == key::kKeyItemConfirm);
      else if (k == key::kConfirm)
        SystemManager::ShowConfirmPopup(longer, {}, {}, false, true, 10);
      else if (k == key::kIllustAchievement)
        SystemManager::ShowAchieveIllust("Dawn at the harbour");
      else
        SystemManager::ShowGameMessage(longer, k == key::kGameMessage ? "" : "부정");
      frames.Run(0.5);
      auto visible = engine::ui::Popups::Visible();
      // Fatal, because the next line reads the first element.
      ASSERT_EQ(visible.size(), 1u) << k;
      ExpectReadable(visible[0]->node(), std::string(k) + " " + language);
      Keep("popup-" + std::string(k) + "-" + language);
      engine::ui::Popups::HideAll();
      frames.Run(0.5);
    }
    // The loading overlay is shown for its picture alone. Nothing about it is checked, so a run
    // without pictures leaves it out.
    if (std::getenv("VORLANE_SHOTS")) {
      SystemManager::ShowNetworkLoading(true);
      frames.Run(0.5);
      Keep(std::string("overlay-") + language);
      SystemManager::HideNetworkLoading();
    }
  }
}

// The gift's question: yes gives it, no does nothing; a key item's only button runs the action given.
TEST_F(StartScenes, TheItemPopupsAnswerWithTheirAction) {
  Start("EN");
  // Each entry holds whether the item is a key item, the button to press and how many gifts must
  // result. Only the first names std::tuple, which settles the type of the whole list.
  for (auto [isKey, button, given] :
       {std::tuple{false, "positive", 1}, {false, "negative", 0}, {true, "positive", 1}}) {
    int gifts = 0;
    // The callback refers to a counter that lives for one turn of the loop, so the popup has to be
    // answered and closed within that turn.
    SystemManager::ShowItemConfirmPopup(nullptr, "Brass key", "Give it?", engine::Callback::Free([&] { ++gifts; }),
                                        isKey);
    frames.Run(0.5);
    auto visible = engine::ui::Popups::Visible();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0]->key, isKey ? key::kKeyItemConfirm : key::kPresentConfirm);
    // The key item's popup has no "negative" button at all, while the present's popup must have
    // one.
    EXPECT_EQ(visible[0]->node().FindDeep("negative") != nullptr, !isKey);
    engine::Node* answer = visible[0]->node().FindDeep(button);
    ASSERT_TRUE(answer);
    answer->Get<engine::ui::Button>()->Click();
    // Either button closes the popup; the half second lets that finish before the list is expected
    // to be empty.
    frames.Run(0.5);
    EXPECT_EQ(gifts, given) << button;
    EXPECT_TRUE(engine::ui::Popups::Visible().empty());
  }
}

// Every SystemPopups case runs once for each of these codes, so one case makes four tests.
INSTANTIATE_TEST_SUITE_P(Languages, SystemPopups, ::testing::Values("EN", "AR", "KO", "RU"));

}  // namespace
