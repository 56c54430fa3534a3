/*
 * Makes two of each manager, checks which one the static `main` holds and what became of the
 * other, then loads another scene to see which of them survive. A reference read as a boolean
 * tells whether its object still exists.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"
#include "support/Frames.h"

namespace {

using engine::Ref;
using vorlane::test::Frames;

template <class T>
Ref<T> Make(Frames& frames, const char* name) {
  engine::BuildScope scope;
  return frames.root().AddChild(name).Add<T>();
}

TEST(Singletons, FirstOrLatestAsEachManagerKeepsIt) {
  Frames frames;
  auto system = Make<Vorlane::SystemManager>(frames, "System");
  auto story = Make<Vorlane::StoryManager>(frames, "Story");
  auto network = Make<Vorlane::NetworkLoader>(frames, "Network");
  auto user = Make<Vorlane::UserManager>(frames, "User");
  auto game = Make<Vorlane::GameManager>(frames, "Game");

  auto system2 = Make<Vorlane::SystemManager>(frames, "System2");
  auto story2 = Make<Vorlane::StoryManager>(frames, "Story2");
  auto network2 = Make<Vorlane::NetworkLoader>(frames, "Network2");
  auto user2 = Make<Vorlane::UserManager>(frames, "User2");
  auto game2 = Make<Vorlane::GameManager>(frames, "Game2");
  // The node gets a reference of its own because the two are expected to end differently: the
  // component goes and its node stays. It has to be taken before the frame step, while `network2`
  // can still be followed.
  Ref<engine::Node> networkNode2(network2->node());
  frames.Step();

  EXPECT_EQ(Vorlane::SystemManager::main, system);
  EXPECT_EQ(Vorlane::StoryManager::main, story);
  EXPECT_EQ(Vorlane::NetworkLoader::main, network);
  EXPECT_EQ(Vorlane::UserManager::main, user);
  EXPECT_EQ(Vorlane::GameManager::main, game2) << "the story scene's driver: the latest";
  EXPECT_FALSE(system2) << "a later system object removes its object";
  EXPECT_FALSE(story2);
  EXPECT_FALSE(network2) << "a later client removes itself...";
  EXPECT_TRUE(networkNode2) << "...and leaves its object";
  EXPECT_TRUE(user2) << "a later account object is left alone";

  // The system object and the store outlive a change of scene; the driver does not.
  frames.runtime().RegisterScene("Next", [](engine::Node&) {});
  frames.runtime().LoadScene("Next");
  frames.Step();
  EXPECT_TRUE(system);
  EXPECT_TRUE(story);
  EXPECT_TRUE(network);
  EXPECT_FALSE(game2);
  // The static must read as empty once its object is gone, so that code testing `main` does not
  // reach a driver of the old scene.
  EXPECT_FALSE(Vorlane::GameManager::main);
}

}  // namespace
