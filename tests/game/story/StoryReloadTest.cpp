// The project asked for again while an earlier request is still on its way (a change of language while
// the lobby asks once more, or the end of an episode twice).
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "game/core/NetworkLoader.h"
#include "game/story/StoryNetWorld.h"
#include "game/story/records/StoryData.h"

namespace {

using engine::Json;
using vorlane::test::GameWorld;
using vorlane::test::StoryNetWorld;

// The earlier request is answered last: its reply must not replace what the later one built.
TEST(StoryReload, TheLaterRequestIsTheOneBuiltWhicheverReplyComesLast) {
  std::atomic<int> calls = 0;
  StoryNetWorld world;
  world.On("getPackageStoryInfo", [&](const Json&, httplib::Response& out) {
    bool earlier = calls++ == 0;
    if (earlier) std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Json detail = GameWorld::Fixture();
    detail["project"]["title"] = earlier ? "Earlier" : "Later";
    StoryNetWorld::Reply(out, detail);
  });
  auto& story = *world.story;
  story.RequestPackageStoryInfo();
  ASSERT_TRUE(world.Until([&] { return calls == 1; }));
  story.RequestPackageStoryInfo();
  ASSERT_TRUE(world.Until([&] { return !story.isBuilding && Vorlane::NetworkLoader::CheckServerWork(); }));
  world.frames.Run(0.5);  // what a late reply would build
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(story.isBuilding);
  ASSERT_TRUE(story.CurrentProject);
  EXPECT_EQ(story.CurrentProject->title, "Later");
  EXPECT_EQ(story.ListCurrentProjectEpisodes.size(), 7u);
}

}  // namespace
