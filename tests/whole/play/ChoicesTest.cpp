// The sample's locked, paid and image choices, taken on the real story against the local server.
#include <gtest/gtest.h>

#include "support/LogGuard.h"
#include "whole/play/support/Reader.h"

namespace {

using vorlane::test::Json;
using vorlane::test::Reader;
using vorlane::test::Route;

int Balance() { return Vorlane::UserManager::main->primeCurrency; }

bool PanelOpen() { return Reader::Game() && Reader::Game()->isSelectionInputWait; }

// Taps the choice with that text and lets the panel close.
bool Pick(Reader& reader, const std::string& text) {
  if (!reader.Tap("OnClickButton", text)) return false;
  reader.driver->Step(2.5);
  return true;
}

// Reads on to the next open choice panel and lets its cards come in.
void ReadToAPanel(Reader& reader, const Route& route = {}) {
  reader.Read(route, vorlane::test::Pace::Taps, PanelOpen);
  ASSERT_TRUE(PanelOpen()) << reader.screen.dump();
  reader.driver->Step(2.5);
}

TEST(Choices, AKeyItemOpensAChoiceAndALockedOneStaysShut) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  reader.Play();
  // Chapter 1: the brass key found at home opens "Show Kessrin the brass key".
  ReadToAPanel(reader);
  ASSERT_TRUE(Pick(reader, "Ask Pelo"));
  ReadToAPanel(reader, {{"Ask Pelo"}});
  ASSERT_TRUE(reader.Find("OnClickButton", "Show Kessrin")) << reader.screen.dump();
  ASSERT_TRUE(Pick(reader, "Show Kessrin"));
  EXPECT_FALSE(PanelOpen());
  auto reading = reader.Read();
  EXPECT_TRUE(reading.scenes.count(10106)) << "the key was shown";
  ASSERT_TRUE(reading.ended);
  ASSERT_TRUE(reader.Press("OnClickNextEpisodePlay"));
  reader.WaitForStory();

  // Chapter 2: the tide chart is not Noreth's yet, so offering it is shut; a tap does nothing.
  ReadToAPanel(reader);
  ASSERT_TRUE(reader.Find("OnClickButton", "Offer him")) << reader.screen.dump();
  reader.Shot("choices-locked-and-paid");
  reader.TapNode(*reader.Find("OnClickButton", "Offer him"));
  reader.driver->Step(2.5);
  EXPECT_TRUE(PanelOpen()) << "a locked choice does not proceed";
  EXPECT_TRUE(reader.Find("OnClickButton", "Walk out"));
  ASSERT_TRUE(Pick(reader, "Walk out"));
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

TEST(Choices, PaidChoicesAreBoughtOnceAndTheBalanceFollowsTheServer) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  reader.Play();
  ASSERT_TRUE(reader.Read({{"Climb", "Turn back"}}).ended);
  ASSERT_TRUE(reader.Press("OnClickNextEpisodePlay"));
  reader.WaitForStory();

  // A paid text choice carries its price; the tap buys it at once and the story goes on.
  ReadToAPanel(reader);
  int before = Balance();
  ASSERT_GE(before, 8) << "a newcomer can pay for both paid choices of chapter 2";
  ASSERT_TRUE(reader.Find("OnClickButton", "Pay him"));
  ASSERT_TRUE(Pick(reader, "Pay him"));
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Balance(), before - 5);
  EXPECT_TRUE(Vorlane::StoryManager::main->IsPurchaseSelection("102", 1, 1));

  // A paid picture: the blue lantern costs 3.
  auto reading = reader.Read({}, vorlane::test::Pace::Taps, PanelOpen);
  ASSERT_TRUE(PanelOpen());
  reader.driver->Step(3.5);
  auto pictures = reader.All("OnClickImageSelection");
  ASSERT_EQ(pictures.size(), 2u) << reader.screen.dump();
  reader.Shot("choices-pictures");
  reader.TapNode(pictures[1]);
  reader.driver->Step(3);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Balance(), before - 8);
  reading = reader.Read();
  EXPECT_TRUE(reading.scenes.count(10209)) << "the blue lantern's scene";
  EXPECT_FALSE(reading.scenes.count(10208));
  ASSERT_TRUE(reading.ended);

  // Read again: what was bought is not paid for twice.
  ASSERT_TRUE(reader.Press("OnClickRetryEpisode"));
  reader.WaitForStory();
  ReadToAPanel(reader);
  reader.Shot("choices-bought");
  int again = Balance();
  ASSERT_TRUE(Pick(reader, "Pay him"));
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Balance(), again);
  reader.Read({}, vorlane::test::Pace::Taps, PanelOpen);
  reader.driver->Step(3.5);
  pictures = reader.All("OnClickImageSelection");
  ASSERT_EQ(pictures.size(), 2u);
  reader.TapNode(pictures[1]);
  reader.driver->Step(3);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Balance(), again);
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

}  // namespace
