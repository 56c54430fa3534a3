/*
 * Requests the text table from the local server and checks that an accepted table is held in
 * memory and saved under the version asked for, while a refusal changes neither the table nor the
 * version.
 */
#include <gtest/gtest.h>

#include "game/core/CoreWorld.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::SaveFile;

TEST(TextTableReply, TheTableOfTheVersionAskedForIsHeldAndCachedWithThatVersion) {
  CoreWorld world;
  LogCapture log;
  world.On("getPackageClientTextList", [](const Json&, httplib::Response& out) {
    CoreWorld::Reply(out, {{"result", 1}, {"6173", {{"EN", "Offline."}}}});
  });
  // Cleared first, so that the wait below can only be ended by the reply.
  world.system->isServerInfoReceived = false;
  world.system->RequestLocalizedText(13);
  ASSERT_TRUE(world.Until([&] { return world.system->isServerInfoReceived; }));
  EXPECT_EQ(world.Received("getPackageClientTextList").at(0).value("text_version", -1), 13);
  EXPECT_EQ(world.system->localTextVersion, 13);
  EXPECT_EQ(Vorlane::SystemManager::GetLocalizedText("6173"), "Offline.");
  EXPECT_EQ(SaveFile::GetInt("localVer"), 13);
  EXPECT_EQ(Vorlane::SystemManager::GetDeviceLocalData().value("6173", Json()).value("EN", ""), "Offline.");
}

TEST(TextTableReply, ARefusalKeepsTheTableAndTheVersionHeld) {
  CoreWorld world;
  LogCapture log;
  world.system->localTextVersion = 5;
  world.On("getPackageClientTextList",
           [](const Json&, httplib::Response& out) { CoreWorld::Reply(out, {{"result", 0}, {"messageID", "6174"}}); });
  // Version 6 is asked for while 5 is held. Taking over the number without the table would make
  // the old texts pass for version 6.
  world.system->RequestLocalizedText(6);
  ASSERT_TRUE(world.Settle());
  world.frames.Run(0.1);
  EXPECT_FALSE(world.system->isServerInfoReceived);
  EXPECT_EQ(world.system->localTextVersion, 5);
  EXPECT_EQ(Vorlane::SystemManager::GetLocalizedText("6173"), "No connection.");
}

}  // namespace
}  // namespace vorlane::test
