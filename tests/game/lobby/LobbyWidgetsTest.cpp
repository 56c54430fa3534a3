/*
 * Drives four small lobby widgets on nodes hung straight under a Frames root, with no lobby around
 * them. The touch effect and the tab are checked by calling their handlers and looking at once.
 * The random picture and the pulse depend on their node being active and on frames being stepped,
 * so there the order of activation, wiring and steps matters.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerAction.h"
#include "game/lobby/widgets/LobbyWidgets.h"
#include "support/Frames.h"

namespace {

using engine::ui::ActionPhase;

TEST(TouchEffect, OneEffectAtEachReleaseWhereThePointerLastWas) {
  vorlane::test::Frames frames;
  auto effect = frames.root().AddChild("touch").Add<Vorlane::TouchEffect>();
  std::vector<glm::vec3> made;
  effect->touchEffect = [&](glm::vec3 at) {
    made.push_back(at);
    return engine::Ref<engine::Node>();
  };
  effect->OnTouchScreen({ActionPhase::Started, {10, 10}});
  effect->OnTouchPosition({ActionPhase::Performed, {120, 340}});
  effect->OnTouchScreen({ActionPhase::Performed, {120, 340}});
  EXPECT_TRUE(made.empty()) << "a press that has not ended makes nothing";
  effect->OnTouchPosition({ActionPhase::Performed, {200, 400}});
  // The release follows a move to (200, 400), so one effect there shows that neither the press at
  // (10, 10) nor the earlier point (120, 340) is used.
  effect->OnTouchScreen({ActionPhase::Canceled, {200, 400}});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0], glm::vec3(200, 400, 0)) << "without a main camera the point stays in window pixels";
}

TEST(BottomToggle, TheLitTabShowsItsIconAndBacking) {
  vorlane::test::Frames frames;
  auto& tab = frames.root().AddChild("tab");
  auto toggle = tab.Add<Vorlane::BottomToggle>();
  toggle->activeIcon = tab.AddChild("active").Add<engine::gfx::Image>();
  toggle->baseIcon = tab.AddChild("base").Add<engine::gfx::Image>();
  toggle->activeBG = tab.AddChild("bg").Add<engine::gfx::Image>();
  toggle->OnToggle();
  EXPECT_EQ(toggle->activeIcon->alpha(), 1);
  EXPECT_EQ(toggle->baseIcon->alpha(), 0);
  EXPECT_EQ(toggle->activeBG->alpha(), 1);
  toggle->OffToggle();
  EXPECT_EQ(toggle->activeIcon->alpha(), 0);
  EXPECT_EQ(toggle->baseIcon->alpha(), 1);
  EXPECT_EQ(toggle->activeBG->alpha(), 0);
}

TEST(RandomImage, PicksFromItsListAndKeepsItsPictureWithoutOne) {
  vorlane::test::Frames frames;
  // Four bytes a pixel: 2 x 2 x 4 = 16 here and 3 x 3 x 4 = 36 for the other picture, whose
  // different size the last check relies on.
  auto picture = engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap({2, 2, std::vector<uint8_t>(16, 255)}));
  auto& node = frames.root().AddChild("random");
  // Off while it is wired, so that targetImage and its picture are in place by the time the node
  // is turned on.
  node.SetActive(false);
  auto random = node.Add<Vorlane::RandomImageCtrl>();
  random->targetImage = node.Add<engine::gfx::Image>();
  random->targetImage->SetSprite(picture);
  node.SetActive(true);
  frames.Step();
  EXPECT_EQ(random->targetImage->sprite(), picture) << "an empty list keeps the picture";
  auto other = engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap({3, 3, std::vector<uint8_t>(36, 255)}));
  random->listSprite = {other};
  random->isNatvieSize = true;
  // The pick is made on activation, so the node goes off and on again after the list is filled.
  // With one entry the random choice can only give other.
  node.SetActive(false);
  node.SetActive(true);
  frames.Step();
  EXPECT_EQ(random->targetImage->sprite(), other);
  EXPECT_EQ(node.Size(), glm::vec2(3, 3));
}

TEST(LoopScale, PulsesWhileOnAndStopsWhenOff) {
  vorlane::test::Frames frames;
  auto& node = frames.root().AddChild("pulse");
  node.Add<Vorlane::LoopScaleEffect>();
  // The pulse takes kSeconds each way: at kScale after the first stretch, back at 1 after the
  // second.
  frames.Run(Vorlane::LoopScaleEffect::kSeconds);
  EXPECT_NEAR(node.localScale().x, Vorlane::LoopScaleEffect::kScale, 0.02f);
  frames.Run(Vorlane::LoopScaleEffect::kSeconds);
  EXPECT_NEAR(node.localScale().x, 1, 0.02f);
  node.SetActive(false);
  float held = node.localScale().x;
  frames.Run(0.3);
  EXPECT_EQ(node.localScale().x, held);
}

}  // namespace
