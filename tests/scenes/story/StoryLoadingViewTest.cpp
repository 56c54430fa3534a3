/*
 * Opens the story's loading view by its signal, once in each of four languages, and checks the
 * tip, the line on what is being checked, the percentage and that no visible label is cut off. The
 * language is saved before the game is installed. The text table and the tips are set after the
 * title scene has run and before the signal, so that they are in place when the view opens.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "engine/ui/View.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/story/StoryManager.h"
#include "game/story/ViewStoryLoading.h"
#include "scenes/Flow.h"
#include "scenes/kit/Kit.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::SystemManager;
using Vorlane::ViewStoryLoading;

class StoryLoadingView : public ::testing::TestWithParam<const char*> {
 protected:
  // Declared before events, which is built from its runtime; members are built in this order and
  // destroyed in reverse.
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::ui::EventSystem events{frames.runtime()};
};

// Every label on screen under the node fits its box.
void ExpectReadable(engine::Node& node, const std::string& where) {
  // An inactive node ends the walk for its whole subtree, so hidden labels are not judged.
  if (!node.activeInHierarchy()) return;
  if (auto label = node.Get<engine::text::Label>(); label && !label->text().empty())
    EXPECT_FALSE(label->IsTruncated()) << where << ": " << label->text();
  for (auto& child : node.children()) ExpectReadable(*child, where);
}

TEST_P(StoryLoadingView, ShowsTheTipAndWhatIsCheckedReadably) {
  const char* language = GetParam();
  Vorlane::SaveFile::SetString("currentLang", language);
  Vorlane::scenes::InstallGame(frames.runtime());
  frames.runtime().LoadScene(Vorlane::scenes::kTitleScene);
  frames.Run(1);
  engine::ui::Popups::HideAll();
  engine::Json table = engine::Json::object();
  // The words stay English in every run; only the key they are filed under follows the language.
  table["6215"][language] = "Checking the story's pictures and sounds";
  SystemManager::SetLocalizedTable(table);
  auto& story = *Vorlane::StoryManager::main;
  story.loadingDetailJson = engine::Json::parse(
      R"([{"loading_text": "Tap the screen to read the next tip while the story gets ready."},
          {"loading_text": "Choices that cost stars are marked with their price."}])");
  // Goes with the check below, which expects the first of the two tips.
  story.LoadingBubbleCount = 0;

  engine::ui::Signals::Send("OSTRA", "moveStoryLoading", "open!");
  frames.Run(2);
  auto view = engine::ui::View::Find("ViewStoryLoading");
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->IsVisible());
  auto script = view->node().Get<ViewStoryLoading>();
  ASSERT_TRUE(script);
  EXPECT_EQ(script->textInfo->text(), "Tap the screen to read the next tip while the story gets ready.");
  EXPECT_EQ(script->textAddressable->text(), "Checking the story's pictures and sounds");
  EXPECT_FALSE(ViewStoryLoading::isDownloading) << "no group to download here";
  frames.Run(1);
  EXPECT_EQ(script->textPercentage->text(), "100%");
  ExpectReadable(view->node(), language);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryLoadingView, ::testing::Values("EN", "JA", "AR", "RU"));

}  // namespace
