/*
 * Checks how ability, item, profile line and nametag records turn a JSON row into derived fields
 * such as a percentage, ownership or a met condition. The helpers Ability and Item build complete
 * rows, so a test states just what it varies. Records that touch shared state need a GameWorld
 * built from the fixture first, because their constructors look up abilities in the store or set
 * flags on the user. Where a failure is expected, a LogCapture is declared before the call, which
 * lets a test tell an unmet condition from a malformed one.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/NametagData.h"
#include "game/story/records/ProfileLineData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

Json Ability(int current, int max) {
  return {{"ability_id", 1}, {"speaker", "Ari"}, {"ability_name", "trust"},
          {"is_main", 1},    {"max_value", max}, {"current_value", current}};
}

TEST(AbilityData, PercentIsFlooredAndTheValueClamped) {
  struct Case {
    int current, max;
    float percent;
    int clamped;
  };
  // The fraction is cut to two decimals, not rounded: 999 of 1000 is 0.999 and gives 0.99, so 1.0
  // appears only when the maximum is reached. 1200 of 1000 is clamped to 1000. A maximum of 0
  // gives 0 for both fields, even with a current value of 5.
  for (auto [current, max, percent, clamped] : {Case{37, 100, 0.37f, 37},
                                                {999, 1000, 0.99f, 999},
                                                {1000, 1000, 1.0f, 1000},
                                                {1200, 1000, 1.0f, 1000},
                                                {0, 0, 0.0f, 0},
                                                {5, 0, 0.0f, 0}}) {
    Vorlane::AbilityData ability(Ability(current, max));
    EXPECT_FLOAT_EQ(ability.abilityPercent, percent) << current << "/" << max;
    EXPECT_EQ(ability.currentValue, clamped) << current << "/" << max;
  }
  Vorlane::AbilityData held(Ability(10, 100));
  held.UpdateAbility(Vorlane::AbilityData(Ability(60, 100)));
  EXPECT_EQ(held.currentValue, 60);
  EXPECT_FLOAT_EQ(held.abilityPercent, 0.6f);
  LogCapture log;
  // An update is taken only from a record with the same ability id. Id 2 against the held id 1 is
  // refused with one logged error, and the 60 from the earlier update stays.
  Json other = Ability(90, 100);
  other["ability_id"] = 2;
  held.UpdateAbility(Vorlane::AbilityData(other));
  EXPECT_EQ(held.currentValue, 60);
  EXPECT_EQ(log.errors().size(), 1u);
}

Json Item(Json more) {
  Json row = {{"id", 9},        {"item_type", "key"},  {"origin_name", "brass_key"},
              {"has_item", 1},  {"has_item_count", 3}, {"is_ability", 0},
              {"is_unlock", 0}, {"is_prime", 0}};
  // Keys in the argument replace the defaults above. The check keeps a non-object value away from
  // update, which accepts only objects.
  if (more.is_object()) row.update(more);
  return row;
}

TEST(ItemData, UsingSomeLeavesTheItemOwnedUntilNoneIsLeft) {
  Vorlane::ItemData item(Item(Json::object()));
  // The row starts with 3 owned: 3 - 1 leaves 2 and the item stays owned, and the later use of 2
  // reaches 0 and clears hasItem.
  item.UseItem(1);
  EXPECT_EQ(item.hasItemCount, 2);
  EXPECT_TRUE(item.hasItem);
  item.UseItem(5);
  EXPECT_EQ(item.hasItemCount, 2) << "more than are owned: nothing changes";
  EXPECT_TRUE(item.hasItem);
  item.UseItem(2);
  EXPECT_EQ(item.hasItemCount, 0);
  EXPECT_FALSE(item.hasItem);
}

TEST(ItemData, FreeAndPassItemsAndTheLinkedAbility) {
  GameWorld world;
  world.Build(GameWorld::Fixture());
  EXPECT_FALSE(world.user->hasPremiumPass);
  // Construction alone has effects here. The row says has_item 0, yet the free nonconsumable
  // product counts as owned and also turns on the user's premium pass and no-ads flags, which is
  // why the pass flag is checked as false beforehand.
  Vorlane::ItemData pass(Item({{"item_type", "nonconsumable"}, {"has_item", 0}, {"product_type", "free"}}));
  EXPECT_TRUE(pass.hasItem);
  EXPECT_TRUE(world.user->hasPremiumPass);
  EXPECT_TRUE(world.user->hasNoAds);

  auto rose = world.story->GetItemDataByID(5);
  ASSERT_TRUE(rose->connectedAbility);
  // The item links to the very object the store holds, not to a copy, so a change to the ability
  // is seen through both.
  EXPECT_EQ(rose->connectedAbility, world.story->GetAbilityDataByID(1));
  EXPECT_FLOAT_EQ(rose->ability_percent, 10.0f);
  EXPECT_EQ(rose->price, 30);
  EXPECT_EQ(rose->salePrice, 20);
  EXPECT_EQ(world.story->GetItemDataByID(1)->connectedAbility, nullptr) << "no ability id, no link, no error";
}

TEST(ProfileLineData, AbilityAndDateConditions) {
  GameWorld world;  // the clock shows 2026-01-01
  world.Build(GameWorld::Fixture());
  // The condition is judged during construction, so the world must be built before this is called:
  // type 1 compares an ability, type 2 a date, and type 0 holds whatever the text.
  auto line = [](int type, const char* condition) {
    return Vorlane::ProfileLineData(Json{{"speaker", "Ari"},
                                         {"id", "9"},
                                         {"line_text", "..."},
                                         {"condition_type", type},
                                         {"line_condition", condition}});
  };
  struct Case {
    int type;
    const char* condition;
    bool satisfied;
    bool logged;
  };
  // Trust stands at 35, so >=35 holds and >=36 does not. Without the "@Ari_" prefix the line's own
  // speaker is used. An unknown operator, number or ability is logged and counts as unmet. For
  // dates, being in the past is not enough: on January 1, 2024-1-1 holds and 2024-2-29 does not.
  // 2023-2-29 is no real day, so it is logged.
  for (auto [type, condition, satisfied, logged] : {
           Case{1, "@Ari_trust>=35", true, false},
           {1, "@Ari_trust>=36", false, false},
           {1, "trust<40", true, false},
           {1, "@Ari_trust>30", true, false},
           {1, "@Ari_trust=35", false, true},
           {1, "@Ari_trust>=x", false, true},
           {1, "@Ari_nerve>=1", false, true},
           {2, "2024-1-1", true, false},
           {2, "2024-2-29", false, false},
           {2, "2023-2-29", false, true},
           {2, "1-1", false, true},
           {2, "", false, true},
           {0, "anything", true, false},
       }) {
    // A fresh capture for each case keeps an earlier case's error from counting here.
    LogCapture log;
    EXPECT_EQ(line(type, condition).isSatisfied, satisfied) << condition;
    EXPECT_EQ(!log.errors().empty(), logged) << condition;
  }
  auto& lines = *world.story->GetProfileLine("Ari");
  EXPECT_EQ(lines[1]->abilityCondition.oper, ">=");
  EXPECT_EQ(lines[1]->abilityCondition.value, 30);
  EXPECT_EQ(lines[1]->line_condition, "trust>=30") << "the speaker prefix is taken out";
}

TEST(NametagData, NamesByLanguage) {
  // Neither JA nor ZH is in the row, yet they differ: JA gives empty text, while ZH gives "Ari". A
  // caller cannot count on a fallback for every absent language.
  Vorlane::NametagData tag(Json{{"speaker", "Ari"}, {"EN", "Ari"}, {"KO", "아리"}});
  EXPECT_EQ(tag.GetLocalizedName("KO"), "아리");
  EXPECT_EQ(tag.GetLocalizedName("JA"), "");
  EXPECT_EQ(tag.GetLocalizedName("ZH"), "Ari");
}

}  // namespace
