#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Popups.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/lobby/mail/PopupAdventureReward.h"
#include "game/story/records/AdventureData.h"
#include "scenes/Flow.h"
#include "scenes/kit/Kit.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using Vorlane::PopupAdvertisementShow;

// The popups that hand rewards out, on the game's own popup layer, in a language.
class RewardPopups : public ::testing::TestWithParam<const char*> {
 protected:
  void Start() {
    Vorlane::SaveFile::SetString("currentLang", GetParam());
    Vorlane::scenes::InstallGame(frames.runtime());
    frames.runtime().LoadScene(Vorlane::scenes::kTitleScene);
    frames.Run(1);
    // Without the platform's services the start-up says it cannot sign in; that alert is not under test.
    engine::ui::Popups::HideAll();
    frames.Run(0.5);
    Vorlane::kit::SetLanguage(GetParam());
  }
  // Every label under the node fits its box.
  static void ExpectReadable(engine::Node& node, const std::string& where) {
    if (!node.activeInHierarchy()) return;
    if (auto label = node.Get<engine::text::Label>(); label && !label->text().empty())
      EXPECT_FALSE(label->IsTruncated()) << where << ": " << label->text();
    for (auto& child : node.children()) ExpectReadable(*child, where);
  }

  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::ui::EventSystem events{frames.runtime()};
};

// The countdown before an ad, opened by its key as the story would: its showing starts the count, and it
// goes by itself once the time is up.
TEST_P(RewardPopups, TheAdCountdownCountsDownByItselfAndGoes) {
  Start();
  auto popup = engine::ui::Popups::Show(std::string(PopupAdvertisementShow::kPopupKey));
  ASSERT_TRUE(popup);
  auto countdown = popup->node().Get<PopupAdvertisementShow>();
  ASSERT_TRUE(countdown && countdown->textTimer);
  frames.Run(1.1);
  EXPECT_TRUE(countdown->isTimerOn);
  EXPECT_EQ(countdown->textTimer->text(), "2");
  ExpectReadable(popup->node(), "countdown");
  frames.Run(2.5);
  EXPECT_TRUE(engine::ui::Popups::Visible().empty());
}

// The list of rewards: a row a reward, each "name (quantity)", the message above them, all readable.
TEST_P(RewardPopups, TheRewardListShowsARowAReward) {
  Start();
  vorlane::test::Screen screen(frames, {540, 960});
  std::vector<std::shared_ptr<Vorlane::AdventureRewardData>> rewards;
  for (auto [name, quantity] : {std::pair{"Sea glass", 2}, {"Honey cake", 1}, {"Star", 30}})
    rewards.push_back(std::make_shared<Vorlane::AdventureRewardData>(
        engine::Json{{"item_id", 1}, {"item_name", name}, {"quantity", quantity}}));
  Vorlane::SystemManager::ShowAdventureRewardPopup("Your voyage brought these home.", rewards, "Star");
  frames.Run(0.5);
  auto visible = engine::ui::Popups::Visible();
  ASSERT_EQ(visible.size(), 1u);
  auto popup = visible[0]->node().Get<Vorlane::PopupAdventureReward>();
  ASSERT_TRUE(popup);
  ASSERT_GE(popup->rewards.size(), 3u);
  EXPECT_EQ(popup->rewards[1]->text->text(), "Honey cake (1)");
  ExpectReadable(visible[0]->node(), std::string("reward list ") + GetParam());
  auto shot = screen.Shot();
  if (const char* folder = std::getenv("VORLANE_SHOTS"))
    engine::gfx::SavePng(shot, std::string(folder) + "/rewards-" + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardPopups, ::testing::Values("EN", "AR"));

}  // namespace
