/*
 * Checks records for notices, shop products, purchases, missions and challenges. Several depend on
 * the running managers: a notice formats its date by the app language, a product looks up its
 * items in the store, and a purchase sets flags on the user while it is being constructed. Tests
 * for those create a GameWorld first, and the product test also builds the fixture. Mission and
 * challenge records need only their rows.
 */
#include <gtest/gtest.h>

#include "game/story/records/MissionData.h"
#include "game/story/records/NoticeData.h"
#include "game/story/records/ProductData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

TEST(NoticeData, DatesAndTheChangedMark) {
  GameWorld world;
  Json row = {{"notice_id", 8}, {"notice_type", "general"}, {"title", "Harbour festival"}, {"from_date", "2024-03-05"}};
  Vorlane::NoticeData notice(row);
  EXPECT_EQ(notice.from_date_mmdd, "March 5");
  EXPECT_EQ(notice.from_date_date.Day(), 5);
  EXPECT_TRUE(notice.hasChanged) << "never seen";
  // The saved mark outlives this record: a new record made from the same row finds it and reports
  // no change, while a new title counts as changed again.
  notice.SaveNoticeData();
  EXPECT_FALSE(notice.hasChanged);
  EXPECT_FALSE(Vorlane::NoticeData(row).hasChanged) << "seen in this form";
  row["title"] = "Harbour festival, moved";
  EXPECT_TRUE(Vorlane::NoticeData(row).hasChanged);
  row["notice_type"] = "event";
  EXPECT_FALSE(Vorlane::NoticeData(row).hasChanged) << "only general notices take part";

  world.system->currentAppLanguageCode = "KO";
  EXPECT_EQ(Vorlane::NoticeData(row).from_date_mmdd, "3/5");
  LogCapture log;
  // An unreadable date leaves the display text empty and is reported, but the record is still
  // constructed.
  row["from_date"] = "soon";
  EXPECT_EQ(Vorlane::NoticeData(row).from_date_mmdd, "");
  EXPECT_TRUE(log.Contains("reportRequestError [NoticeData from_date]"));
}

TEST(ProductData, NoAdsPacksAndTheOwnersFlags) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  // Item 5 is in the fixture's store and 77 is not. The second detail is kept with a null item, so
  // code walking the details must test the item before using it.
  Vorlane::ProductData product(Json::parse(R"({"master_id": 3, "product_id": "harbour.noads", "detail": [
      {"is_main": 1, "quantity": 1, "first_purchase": 0, "master_id": 3, "item_id": 5},
      {"is_main": 0, "quantity": 2, "first_purchase": 1, "master_id": 3, "item_id": 77}]})"));
  EXPECT_TRUE(product.isNoAdsPack);
  ASSERT_EQ(product.details.size(), 2u);
  EXPECT_EQ(product.details[0].item, world.story->GetItemDataByID(5));
  EXPECT_EQ(product.details[1].item, nullptr);
  EXPECT_TRUE(Vorlane::ProductData(Json{{"product_id", "gems"}}).details.empty());

  Vorlane::PurchaseHistoryData gems(Json{{"purchase_no", 1}, {"state", 0}, {"product_id", "gems"}});
  // Neither the no-ads product above nor the "gems" purchase gives the user anything. The flags
  // change only when the "noads_pass" purchase is constructed, and that one sets both.
  EXPECT_FALSE(world.user->hasNoAds);
  Vorlane::PurchaseHistoryData both(Json{{"purchase_no", 2}, {"state", 0}, {"product_id", "noads_pass"}});
  EXPECT_TRUE(world.user->hasNoAds);
  EXPECT_TRUE(world.user->hasPremiumPass);
}

TEST(MissionData, TypesStatesConditionsAndHints) {
  Json row = {{"mission_id", 4},
              {"mission_type", "event"},
              {"unlock_state", "0"},
              {"id_condition", "3,7"},
              {"is_hidden", 0},
              {"detail_hint", 1},
              {"hint", Json::parse(R"([{"episode_id": "101", "played": 2, "total": 5}])")}};
  Vorlane::MissionData mission(row);
  // The row's word and the enumerator differ: "event" becomes scene. The state comes as text, with
  // "0" for unlocked and "2" for locked.
  EXPECT_EQ(mission.missionType, Vorlane::MissionType::scene);
  EXPECT_EQ(mission.missionState, Vorlane::MissionState::unlocked);
  EXPECT_EQ(mission.arrCondition, (std::vector<std::string>{"3", "7"}));
  EXPECT_TRUE(mission.CheckExistsCondition("7"));
  // Conditions are compared as whole elements, "3" and "7", so "37" does not match.
  EXPECT_FALSE(mission.CheckExistsCondition("37"));
  ASSERT_EQ(mission.eventDetailHint.size(), 1u);
  EXPECT_EQ(mission.eventDetailHint[0].total, 5);

  row["mission_type"] = "episode";
  row["unlock_state"] = "2";
  row["id_condition"] = "";
  // The mission type decides how hints are read. An event has objects with played and total
  // counts, while an episode has plain ids, where text and numbers may be mixed and both end up as
  // text.
  row["hint"] = Json::array({"101", 102});
  Vorlane::MissionData episode(row);
  EXPECT_EQ(episode.missionState, Vorlane::MissionState::locked);
  EXPECT_EQ(episode.episodeDetailHint, (std::vector<std::string>{"101", "102"}));
  EXPECT_TRUE(episode.CheckExistsCondition("")) << "an empty condition gives one empty element";

  Vorlane::ChallengeData challenge(Json{{"premium_id", 2}, {"free_reward_date", "2026-01-01"}}, "x");
  EXPECT_EQ(challenge.chapterNumber, 0);
  EXPECT_EQ(challenge.detailNo, 9);
  // The presence of a reward date marks the reward as received. The row has no premium date, so
  // that side stays false.
  EXPECT_TRUE(challenge.isFreeReceived);
  EXPECT_FALSE(challenge.isPremiumReceived);
}

}  // namespace
