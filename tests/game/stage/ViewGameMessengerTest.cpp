/*
 * Plays short scripts of chat rows in the story view and reads the chat's nodes back. A test hands
 * Play a list of rows built by Message, moves on with Tap or Run, and compares the playing row's
 * number and the list from Entries with what the chat should show. Time matters: a row that holds
 * ignores taps until enough frames have run, and a row that ends by itself needs Run rather than a
 * tap. The line-wrapping test needs no world, since it calls a static function.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Popups.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::ViewGame;
using vorlane::test::GameSceneWorld;

Json Message(long long no, const char* template_, const char* speaker, std::string text) {
  return GameSceneWorld::Row(no, template_, std::move(text), {{"speaker", speaker}});
}

// The chat's entries, top to bottom: a speaker block by its name, another entry by its node's name.
std::vector<std::string> Entries(ViewGame& view) {
  std::vector<std::string> entries;
  for (auto& child : view.messengerContent->children()) {
    // A node on its way out can still be among the children. Without this check, entries just
    // cleared would be listed beside the new ones.
    if (child->IsDestroying()) continue;
    auto info = child->Get<Vorlane::MessengerUserInfo>();
    entries.push_back(info ? info->nickName->text() : child->name());
  }
  return entries;
}
using Names = std::vector<std::string>;

TEST(Messenger, LinesBreakOnceAWordReachesTheLineLength) {
  struct Case {
    const char* text;
    const char* wrapped;
  };
  // "abcd efgh" and "abcdefghi" are both nine characters long, yet only the second gets a break
  // after it. The break goes in behind the space, which stays at the end of its line, and a
  // backslash in the text becomes a line break of its own.
  for (auto [text, wrapped] : {Case{"abcd efgh ijkl mnop", "abcd efgh ijkl \nmnop"},
                               {"abcdefghi jk", "abcdefghi \njk"},
                               {"short", "short"},
                               {"one\\two three", "one\ntwo three"},
                               {"", ""}})
    EXPECT_EQ(ViewGame::WrapMessengerText(text), wrapped) << text;
}

TEST(Messenger, AChatRunsFromItsAlertToItsEnd) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  ASSERT_TRUE(world.Play(Json::array({
      Message(1, "message_receive", "Bren", ""),
      Message(2, "message_partner", "Bren", "Are you at the pier?"),
      Message(3, "message_partner", "Bren", "The ferry is late."),
      Message(4, "message_self", "Ari", "On my way."),
      Message(5, "message_call", "Bren", "Missed call"),
      Message(6, "message_partner", "Bren", "Call me."),
      Message(7, "narration", "", "The lights went out."),
  })));
  ViewGame& view = world.view();
  EXPECT_TRUE(view.messengerOverlay->node().activeSelf()) << "the alert comes in";
  EXPECT_EQ(view.messageSender->text(), "Bren");
  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 1) << "the alert holds the row while it fades in";
  // Covers the alert's delay and its rise, so the same kind of tap that was refused above now
  // moves the script on.
  world.Run(ViewGame::kAlertRiseDelay + ViewGame::kAlertSeconds);
  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 2);
  EXPECT_FALSE(view.messengerOverlay->node().activeSelf()) << "the alert leaves with its row";
  EXPECT_TRUE(view.messenger->activeSelf());

  // One tap for row 3 and one for row 4. Row 3 has the speaker of row 2 and joins that block, so
  // three messages make two entries.
  world.Tap();
  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 4);
  EXPECT_EQ(Entries(view), (Names{"Bren", "Ari"})) << "two messages of one speaker share a block";
  EXPECT_EQ(view.messengerText->text(), "On my way.");

  // The record of a call needs no tap; the next message opens a new block for Bren.
  world.Tap();
  world.Run(0.2);
  EXPECT_EQ(world.PlayingScriptNo(), 6);
  EXPECT_EQ(Entries(view), (Names{"Bren", "Ari", "messenger_call", "Bren"}));

  world.Tap();
  EXPECT_EQ(world.PlayingScriptNo(), 7);
  EXPECT_FALSE(view.messenger->activeSelf()) << "a row outside the chat closes it";
  EXPECT_EQ(Entries(view).size(), 4u) << "closing keeps the entries; the end row clears them";
  EXPECT_TRUE(log.Contains(">> In Action Holding <<"));
}

TEST(Messenger, TheEndRowAndAnExitClearTheChat) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({
      Message(1, "message_self", "Ari", "Hello?"),
      Message(2, "message_end", "", ""),
      Message(3, "message_partner", "Bren", "Still there?"),
      Message(4, "message_end", "", ""),
      Message(5, "narration", "", "Silence."),
  })));
  ViewGame& view = world.view();
  EXPECT_EQ(Entries(view), Names{"Ari"});
  // A single tap leaves row 1; row 2 then clears the chat and releases itself, which brings row 3.
  // Had the clearing failed, the list would read Ari, Bren.
  world.Tap();
  world.Run(0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 3) << "the end row needs no tap";
  EXPECT_EQ(Entries(view), Names{"Bren"}) << "the chat started afresh";
}

TEST(Messenger, AMissingPictureKeepsTheTemplatesAndSaysSo) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  ASSERT_TRUE(
      world.Play(Json::array({Message(1, "message_image", "Bren", "letter"), Message(2, "narration", "", "")})));
  // The entry is listed by its node's name because it has no speaker block. It is there although
  // the picture "letter" is not.
  EXPECT_EQ(Entries(world.view()), Names{"messenger_image"});
  EXPECT_TRUE(log.Contains("message_image : letter")) << "the author is told";
}

}  // namespace
