#include <set>

#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/scene/Node.h"
#include "game/lobby/packs/ViewDLC.h"
#include "scenes/lobby/LobbyViews.h"
#include "support/Frames.h"

namespace {

// Each of the packs' cast keys has a portrait of its own, not one picture for all four.
TEST(PackViews, TheDetailHasAPortraitForEachOfTheCast) {
  vorlane::test::Frames frames;
  engine::Node& canvas = frames.root().AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  auto root = Vorlane::scenes::BuildViewDLCDetail(canvas);
  ASSERT_TRUE(root);
  auto detail = root->Get<Vorlane::ViewDLCDetail>();
  ASSERT_TRUE(detail);
  std::set<const engine::gfx::Sprite*> portraits;
  for (auto& sprite : {detail->spCast1, detail->spCast2, detail->spCast3, detail->spCast4}) {
    ASSERT_TRUE(sprite && sprite->texture);
    portraits.insert(sprite.get());
  }
  EXPECT_EQ(portraits.size(), 4u);
}

}  // namespace
