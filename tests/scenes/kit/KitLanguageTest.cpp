#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "scenes/kit/Kit.h"
#include "support/Frames.h"

namespace {

namespace kit = Vorlane::kit;

// The game's language is asked once for each build, however many labels it styles, and a build after
// a change of language styles in the new one; labels made outside a build follow it at once.
TEST(KitLanguage, IsAskedOnceABuildAndFollowsAChangeBetweenBuilds) {
  vorlane::test::Frames frames;
  std::string game = "EN";
  int asked = 0;
  kit::FollowLanguage([&] {
    ++asked;
    return game;
  });
  auto build = [&] {
    engine::BuildScope scope;
    engine::Node& screen = frames.root().AddChild("screen");
    engine::Ref<engine::text::Label> last;
    for (int i = 0; i < 20; ++i) last = kit::Label(screen, {}, {}, "label");
    return last;
  };

  auto english = build();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(english->rightToLeft());

  game = "AR";
  auto arabic = build();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(arabic->rightToLeft());

  game = "EN";
  EXPECT_FALSE(kit::Label(frames.root(), {}, {}, "outside")->rightToLeft()) << "outside a build it asks each time";
  kit::FollowLanguage({});
}

}  // namespace
