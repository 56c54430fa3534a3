/*
 * Follows a pack from its banner to its detail screen and on to the popup that playing or
 * restarting brings up. PackWorld supplies the texts, a user of culture KR and a wired detail
 * view. The banner test goes through Init and OnClickBanner with a prepared server reply, while
 * the detail tests skip the banner and use Select, which fills the shared `dlc` state and opens
 * the view. Popup texts then tell which branch was taken.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/lobby/LobbyWorld.h"
#include "game/lobby/packs/ViewDLC.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using engine::Node;
using engine::Ref;
using Vorlane::DLCBannerCtrl;
using Vorlane::DlcMasterData;
using Vorlane::ViewDLCDetail;
using vorlane::test::LobbyWorld;

std::shared_ptr<DlcMasterData> Pack(const std::string& type, bool owned, const std::string& excluded = "") {
  auto pack = std::make_shared<DlcMasterData>(Json{{"dlc_id", 4},
                                                   {"dlc_type", type},
                                                   {"title", "Open Sea"},
                                                   {"sale_price", 200},
                                                   {"has_dlc", owned ? 1 : 0},
                                                   {"exception_culture", excluded}});
  pack->bannerID = 1;
  return pack;
}

Ref<DLCBannerCtrl> MakeBanner(Node& parent) {
  Node& slot = parent.AddChild("DLCBannerCtrl");
  auto banner = slot.Add<DLCBannerCtrl>();
  banner->lockFrame = Ref<Node>(slot.AddChild("lockFrame"));
  banner->signNotAvailable = Ref<Node>(slot.AddChild("signNotAvailable"));
  return banner;
}

struct PackWorld : LobbyWorld {
  PackWorld() {
    for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{{"6294", "Not open yet."},
                                                                                      {"6216", "Owned"},
                                                                                      {"6613", "Coupon pack"},
                                                                                      {"6633", "Open {0}?"},
                                                                                      {"6632", "Enter a coupon."},
                                                                                      {"6622", "Again?"},
                                                                                      {"6621", "Restart?"}})
      AddText(id, text);
    // The banner test depends on this culture: a pack that excludes "KR" is closed to this user,
    // and one that excludes nothing is open.
    user->culture = "KR";
    Node& root = frames.root().AddChild("ViewDLCDetail");
    detail = root.Add<ViewDLCDetail>();
    auto label = [&root](const char* name) { return root.AddChild(name).Add<engine::text::Label>(); };
    detail->textTitle = label("textTitle");
    detail->textPlayInfo = label("textPlayInfo");
    detail->textPrice = label("textPrice");
    detail->groupPrice = Ref<Node>(root.AddChild("groupPrice"));
    for (size_t i = 0; i < 4; ++i) detail->listPortrait[i] = root.AddChild("portrait").Add<engine::gfx::Image>();
    // The sprite has no picture. A test compares its pointer to learn which sprite a portrait was
    // given.
    detail->spCast2 = std::make_shared<engine::gfx::Sprite>();
    frames.Step();
  }
  // The pack and the reading position must both be in `dlc` before OnStartView, which takes no
  // arguments. `final` sets is_final, the mark of a pack read to its end.
  void Select(std::shared_ptr<DlcMasterData> pack, bool final) {
    dlc->currentDLC = std::move(pack);
    dlc->DLC_CurrentData = std::make_shared<Vorlane::ProjectCurrentData>(
        Json{{"episode_id", 0}, {"scene_id", 0}, {"script_no", 0}, {"is_final", final ? 1 : 0}, {"is_ending", 0}});
    detail->OnStartView();
  }
  Ref<ViewDLCDetail> detail;
};

TEST(DLCBannerCtrl, AnOfferedPackOpensItsDetailAndAnotherSaysItIsNotOpen) {
  PackWorld world;
  world.On("getDetailDLC", [](const Json& body, httplib::Response& out) {
    LobbyWorld::Reply(
        out,
        {{"result", 1},
         {"dlcCurrent",
          {{"dlc_id", 4}, {"episode_id", 0}, {"scene_id", 0}, {"script_no", 0}, {"is_final", 0}, {"is_ending", 0}}},
         {"dlcEpisodes", Json::array()}});
  });
  auto banner = MakeBanner(world.frames.root());
  banner->Init(Pack("paid", false, "KR"));
  EXPECT_TRUE(banner->lockFrame->activeSelf());
  EXPECT_TRUE(banner->signNotAvailable->activeSelf());
  banner->OnClickBanner();
  // Settling first gives a request time to arrive, so the empty list means that the click on the
  // closed pack sent none.
  world.Settle();
  EXPECT_TRUE(world.Received("getDetailDLC").empty());
  EXPECT_EQ(world.Popups().back().second, "Not open yet.");

  // The same banner is initialised again, so Init must also clear the sign that the closed pack
  // had switched on.
  banner->Init(Pack("paid", false));
  EXPECT_FALSE(banner->signNotAvailable->activeSelf());
  vorlane::test::LogCapture log;  // the store says that a pack without chapters has none to play
  banner->OnClickBanner();
  ASSERT_TRUE(world.Until([&] { return world.Sent("Common/DLCDetail") == 1; }));
  EXPECT_EQ(world.Received("getDetailDLC").back().value("dlc_id", 0), 4);
  // The selected pack is the banner's own record, not an equal copy, as the comparison is between
  // pointers.
  EXPECT_EQ(world.dlc->currentDLC, banner->masterData);
}

TEST(ViewDLCDetail, TheActionFollowsOwnershipTypeAndEnd) {
  PackWorld world;
  world.Select(Pack("paid", false), false);
  EXPECT_TRUE(world.detail->groupPrice->activeSelf());
  EXPECT_EQ(world.detail->textPrice->text(), "200");
  world.detail->PlayDLC();
  EXPECT_TRUE(world.HasPopup(Vorlane::popup_key::kBigConfirm));
  // The title "Open Sea" takes the place of {0} in "Open {0}?", which is why the word appears
  // twice.
  EXPECT_EQ(world.Popups().back().second, "Open Open Sea?");

  // This pack carries a sale price of 200 as well, yet the price group is hidden: the type
  // decides, not the amount.
  world.Select(Pack("coupon", false), false);
  EXPECT_FALSE(world.detail->groupPrice->activeSelf());
  EXPECT_EQ(world.detail->textPlayInfo->text(), "Coupon pack");
  world.detail->PlayDLC();
  EXPECT_EQ(world.Popups().back().second, "Enter a coupon.");

  // Owned and read to the end: the button offers to start again, and so does the restart button.
  world.Select(Pack("paid", true), true);
  EXPECT_EQ(world.detail->textPlayInfo->text(), "Owned");
  world.detail->PlayDLC();
  EXPECT_EQ(world.Popups().back().second, "Again?");
  world.detail->OnClickResetDLC();
  EXPECT_EQ(world.Popups().back().second, "Restart?");
  // None of the popups raised above was confirmed, so asking alone must not begin the game.
  EXPECT_EQ(world.Sent("Common/GameBegin"), 0);
}

TEST(ViewDLCDetail, OnlyTheFourCastKeysGetAPortrait) {
  PackWorld world;
  auto pack = Pack("paid", true);
  // The same name stands in the first and third places, and the third portrait gets spCast2, so
  // the picture goes by the name and not by the position. "Someone" has no picture and the fourth
  // name is left unset, so both of those portraits stay hidden.
  pack->cast1 = "Kessrin";
  pack->cast2 = "Someone";
  pack->cast3 = "Kessrin";
  world.Select(pack, false);
  EXPECT_TRUE(world.detail->listPortrait[0]->node().activeSelf());
  EXPECT_FALSE(world.detail->listPortrait[1]->node().activeSelf());
  EXPECT_TRUE(world.detail->listPortrait[2]->node().activeSelf());
  EXPECT_EQ(world.detail->listPortrait[2]->sprite(), world.detail->spCast2);
  EXPECT_FALSE(world.detail->listPortrait[3]->node().activeSelf());
  // Opening the detail screen of an owned pack does not by itself start the game.
  EXPECT_FALSE(world.dlc->isGameStarting);
}

}  // namespace
