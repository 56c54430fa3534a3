// Skipping what was read before: the menu's skip runs the rows at once up to each choice, and the
// story arrives where a reading by taps arrives.
#include <gtest/gtest.h>

#include "support/LogGuard.h"
#include "whole/play/support/Reader.h"

namespace {

using vorlane::test::Pace;
using vorlane::test::Reader;

// Each chapter read by taps, then again by skipping: on this route the three chapters use all 42
// templates, and each runs at once under skip, up to the same choices and the same end.
TEST(Skip, EachReadChapterIsSkippedToEachChoiceAndToItsEnd) {
  vorlane::test::LogCapture log;
  const vorlane::test::Route route{{"Climb alone", "Walk out", "Turn back"}, 0};
  Reader reader;
  reader.Arrive();
  reader.Play();
  for (int episode : {101, 102, 103}) {
    // The first reading cannot skip: nothing of it was seen before.
    auto first = reader.Read(route, Pace::Skip);
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.episode, episode);
    EXPECT_EQ(first.skips, 0) << episode;
    EXPECT_GT(first.taps, 5) << episode;

    ASSERT_TRUE(reader.Press("OnClickRetryEpisode"));
    reader.WaitForStory();
    auto again = reader.Read(route, Pace::Skip);
    ASSERT_TRUE(again.ended) << reader.screen.dump();
    EXPECT_EQ(again.episode, episode);
    EXPECT_EQ(again.choices, first.choices) << episode;
    EXPECT_GE(again.skips, 1) << episode;
    EXPECT_LT(again.taps, first.taps / 3) << episode << ": skipping leaves few lines to tap through";
    EXPECT_EQ(again.cards.size(), 1u);
    if (episode == 103) break;
    ASSERT_TRUE(reader.Press("OnClickNextEpisodePlay"));
    reader.WaitForStory();
  }
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

// A skip reaching a scene not read before stops there and the reader reads on by taps.
TEST(Skip, StopsAtTheFirstSceneNotReadBefore) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  reader.Play();
  ASSERT_TRUE(reader.Read({{"Climb", "Turn back"}}).ended);
  ASSERT_TRUE(reader.Press("OnClickRetryEpisode"));
  reader.WaitForStory();
  // The other branch of the first choice was never read: skipping stops when it begins.
  auto again = reader.Read({{"Ask Pelo"}}, Pace::Skip, [] {
    auto* game = Reader::Game();
    return game && game->currentSceneId == 10103 && game->isWaitingScreenTouch && !game->isActionHold;
  });
  auto* game = Reader::Game();
  ASSERT_TRUE(game);
  EXPECT_EQ(game->currentSceneId, 10103);
  EXPECT_FALSE(game->isSkipping);
  EXPECT_FALSE(game->skipable);
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

}  // namespace
