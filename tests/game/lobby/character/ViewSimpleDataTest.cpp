/*
 * Drives the character data view through a LobbyWorld, a view built by hand and the records of the
 * story. The mood and bonus texts come from static functions and are checked with plain numbers.
 * The other tests set the lobby's speaker and the story's current episode first and then call
 * InitSpeaker, which fills the labels, chart and buttons from them. A changed record shows in the
 * view after InitSpeaker runs again, so the tests repeat that call after each change.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/character/ViewSimpleData.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/SideUnlockData.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::ViewSimpleData;
using vorlane::test::LobbyWorld;
using vorlane::test::LogCapture;

// Each band includes its lower bound: 0.2499 still gives the first text, while 0.25 gives the
// second. The value 1 stays in the fourth band instead of opening a fifth. The flag picks one of
// two text families with the same bounds, so 0.5 is "101269" with it and "6533" without it.
TEST(CharacterData, TheMoodBandsMeetAtAQuarterAHalfAndThreeQuarters) {
  struct Case {
    float p;
    const char* affinity;
    const char* other;
  };
  for (auto c : {Case{0, "101267", "6531"}, Case{0.2499f, "101267", "6531"}, Case{0.25f, "101268", "6532"},
                 Case{0.5f, "101269", "6533"}, Case{0.75f, "101270", "6534"}, Case{1, "101270", "6534"}}) {
    EXPECT_EQ(ViewSimpleData::MoodTextId(c.p, true), c.affinity) << c.p;
    EXPECT_EQ(ViewSimpleData::MoodTextId(c.p, false), c.other) << c.p;
  }
}

// The share is cut down, not rounded: 1 of 3 is 33.3 and shows "+33%", and 999 of 1000 is 99.9 and
// shows "+99%", so 100 is not shown before the maximum is reached. The first tuple fixes the
// element type of the list, and the bare braces after it convert to it.
TEST(CharacterData, TheCostumeBonusIsAFlooredWholePercent) {
  for (auto [value, max, text] : {std::tuple{0, 1000, "+0%"}, {150, 1000, "+15%"}, {1, 3, "+33%"}, {999, 1000, "+99%"}})
    EXPECT_EQ(ViewSimpleData::DressBonusText(value, max), text) << value << "/" << max;
}

// Holds a view with just the parts that most tests here read. Tests that look at the ability text
// or the story buttons add those parts themselves before calling InitSpeaker.
struct DataView {
  explicit DataView(LobbyWorld& world) {
    auto& root = world.frames.root().AddChild("ViewSimpleData");
    view = root.Add<ViewSimpleData>();
    view->textName = root.AddChild("textName").Add<engine::text::Label>();
    view->textEpisodeNumber = root.AddChild("textEpisodeNumber").Add<engine::text::Label>();
    auto& chartNode = root.AddChild("chart");
    chartNode.SetSizeDelta({600, 300});
    view->chart = chartNode.Add<engine::ui::LineChart>();
    view->textMemoryCount = root.AddChild("textMemoryCount").Add<engine::text::Label>();
    // The parts are wired before this frame, so the view has its labels and its sized chart when
    // the frame runs.
    world.frames.Step();
  }
  engine::Ref<ViewSimpleData> view;
};

// The call is static and names no view, so what decides is whether the view's node is active.
// While it is inactive, "Ari" leaves currentProfile empty; once it is active, an unknown name is
// logged and the name label keeps its empty text.
TEST(CharacterData, AClosedViewIgnoresTheLobbyAndAMissingProfileChangesNothing) {
  LobbyWorld world;
  DataView data(world);
  data.view->node().SetActive(false);
  ViewSimpleData::ActionChangeSpeaker("Ari");
  EXPECT_FALSE(data.view->currentProfile);
  data.view->node().SetActive(true);
  LogCapture log;
  ViewSimpleData::ActionChangeSpeaker("Nobody");
  EXPECT_TRUE(log.Contains("No profile data : Nobody"));
  EXPECT_EQ(data.view->textName->text(), "");
}

// For an ending, the chart's length comes from the episode it depends on. The ending has number 9
// but depends on episode 103, so the points and the "EP" label must follow the number of 103. With
// dependency 9999 there is no such episode, and the ending's own 9 is used.
TEST(CharacterData, TheChartRunsToTheChapterAnEndingDependsOn) {
  LobbyWorld world;
  for (auto [id, text] : {std::pair{"70001", "Affinity"},
                          {"101267", "Stranger"},
                          {"101268", "Friendly"},
                          {"101269", "Fond"},
                          {"101270", "In love"},
                          {"6531", "Distant"},
                          {"6532", "Closer"},
                          {"6533", "Warm"},
                          {"6534", "Bonded"}})
    world.AddText(id, text);
  DataView data(world);
  world.lobby->currentSpeaker = "Ari";
  auto chapter = world.story->FindEpisode(103);
  ASSERT_TRUE(chapter);
  // The ending is built here and set as the current episode without being added to the story's
  // list; just its dependency has to be found there.
  auto ending = std::make_shared<Vorlane::EpisodeData>();
  ending->episodeID = 250;
  ending->episodeType = Vorlane::EpisodeType::Ending;
  ending->episodeNumber = 9;
  ending->dependEpisode = 103;
  world.story->CurrentEpisodeData = ending;
  data.view->InitSpeaker("Ari");
  ASSERT_TRUE(data.view->currentProfile);
  EXPECT_EQ(data.view->chart->Points(ViewSimpleData::kChartCategory).size(), size_t(chapter->episodeNumber));
  EXPECT_EQ(data.view->textEpisodeNumber->text(), "EP " + std::to_string(chapter->episodeNumber));

  // A dependency that cannot be found charts up to the ending's own number.
  ending->dependEpisode = 9999;
  data.view->InitSpeaker("Ari");
  EXPECT_EQ(data.view->chart->Points(ViewSimpleData::kChartCategory).size(), 9u);

  // The memory tab counts only this character's entries.
  data.view->listMemory.make = [&world] {
    auto& slot = world.frames.root().AddChild("MemoryColCtrl");
    return slot.Add<Vorlane::MemoryColCtrl>();
  };
  // The label reads collected entries first and then the total, so Ari has one entry and has not
  // collected it.
  data.view->OnClickMemoryTab();
  EXPECT_EQ(data.view->textMemoryCount->text(), "Memory 0 / 1");
}

}  // namespace

namespace {

// The ability at 0.35 lies between 0.25 and 0.5, which is the second band, and the ability is not
// the affinity one, so the text id is "6532". The special story button is shown in both states and
// changes its sprite with the unlock rule.
TEST(CharacterData, TheDataTabAppliesTheSpecialStoryRuleAndTheMoodOfItsFamily) {
  LobbyWorld world;
  for (auto [id, text] : {std::pair{"70001", "Affinity"}, {"6532", "Closer"}, {"6294", "Not open yet."}})
    world.AddText(id, text);
  DataView data(world);
  auto& root = data.view->node();
  // DataView leaves these parts out, so they are wired here, before the InitSpeaker call that
  // fills them.
  data.view->textAbilityState = root.AddChild("textAbilityState").Add<engine::text::Label>();
  data.view->buttonSpecialStory = root.AddChild("buttonSpecialStory").Add<engine::gfx::Image>();
  data.view->buttonCompleteStory = root.AddChild("buttonCompleteStory").Add<engine::gfx::Image>();
  data.view->spriteLockSpecial = engine::gfx::MakeSprite(engine::gfx::Texture::White());
  data.view->spriteSpecialStory = engine::gfx::MakeSprite(engine::gfx::Texture::White());
  world.lobby->currentSpeaker = "Ari";
  auto profile = world.story->GetSpeakerProfile("Ari");
  ASSERT_TRUE(profile && profile->mainAbility);
  profile->mainAbility->abilityPercent = 0.35f;

  data.view->InitSpeaker("Ari");
  EXPECT_EQ(data.view->textAbilityState->text(), "Closer") << "Trust is not the affinity ability";
  ASSERT_TRUE(data.view->buttonSpecialStory->node().activeSelf());
  EXPECT_EQ(data.view->buttonSpecialStory->sprite(), data.view->spriteLockSpecial);
  EXPECT_FALSE(data.view->buttonCompleteStory->node().activeSelf()) << "the project has no all-clear rule";
  // While the rule is locked, the tap is ignored and no message popup appears.
  data.view->OnClickSpecialStory();
  EXPECT_FALSE(world.HasPopup(Vorlane::popup_key::kAutoDestroy));

  // The flag is set on the story's own record, and the second InitSpeaker carries it to the
  // button. Even then the tap answers with the text "6294".
  world.story->FindSpeakerSideUnlock(profile->mainAbility)->is_unlock = true;
  data.view->InitSpeaker("Ari");
  EXPECT_EQ(data.view->buttonSpecialStory->sprite(), data.view->spriteSpecialStory);
  data.view->OnClickSpecialStory();
  ASSERT_FALSE(world.Popups().empty());
  EXPECT_EQ(world.Popups().back().second, "Not open yet.");
}

}  // namespace

namespace {

// The view's first filling comes as it shows, before its first frame: the marks still find the point.
TEST(CharacterData, TheLastPointMarksStandOnTheLastPointFromTheFirstFilling) {
  LobbyWorld world;
  world.AddText("70001", "Affinity");
  auto& root = world.frames.root().AddChild("ViewSimpleData");
  // The node is inactive while the frame below runs, so that frame is not one in which the view is
  // shown.
  root.SetActive(false);
  auto view = root.Add<ViewSimpleData>();
  auto& chartNode = root.AddChild("chart");
  chartNode.SetSizeDelta({600, 300});
  view->chart = chartNode.Add<engine::ui::LineChart>();
  view->chart->horizontalViewOrigin = 1;
  view->LastPoint = engine::Ref<engine::Node>(chartNode.AddChild("LastPoint"));
  view->LastPointMarker = engine::Ref<engine::Node>(chartNode.AddChild("LastPointMarker"));
  // The mark starts hidden, so finding it active later proves that the filling turned it on.
  view->LastPoint->SetActive(false);
  world.frames.Step();
  world.lobby->currentSpeaker = "Ari";
  world.story->CurrentEpisodeData = world.story->FindEpisode(103);
  // No frame may be stepped between showing the view, filling it and reading the marks. A step
  // here would give the layout a second chance, and the test would no longer cover the first
  // filling.
  root.SetActive(true);
  view->InitSpeaker("Ari");

  auto last = view->chart->LastPoint(ViewSimpleData::kChartCategory);
  ASSERT_TRUE(last);
  // The expected place is asked from the chart itself, so the test checks that the marks agree
  // with the plotted point and does not depend on fixed coordinates.
  auto at = view->chart->PointToWorld(*last);
  ASSERT_TRUE(at);
  ASSERT_TRUE(view->LastPoint->activeSelf());
  EXPECT_NEAR(view->LastPoint->WorldPosition().x, at->x, 0.01f);
  EXPECT_NEAR(view->LastPoint->WorldPosition().y, at->y, 0.01f);
  EXPECT_NEAR(view->LastPointMarker->WorldPosition().x, at->x, 0.01f);
}

}  // namespace
