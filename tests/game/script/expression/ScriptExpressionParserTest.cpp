#include <gtest/gtest.h>

#include "game/story/records/ItemData.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using vorlane::test::GameWorld;
using vorlane::test::LogCapture;

// Scenes 12 and 15 passed, 20 not; Ari's trust at 35; the silver key owned twice.
struct ConditionWorld : GameWorld {
  ConditionWorld() {
    auto detail = Fixture();
    detail["sceneProgress"] = engine::Json::array({12, "15"});
    LogCapture quiet;
    Build(std::move(detail));
  }
  bool Evaluate(const std::string& text) { return parser->ParseScriptExpression(text); }
  std::shared_ptr<Vorlane::ItemData> key() { return story->getItemDataByOriginName("silver_key"); }
};

struct Case {
  const char* text;
  bool expected;
};

TEST(Condition, WorkedExamples) {
  ConditionWorld world;
  LogCapture log;  // unknown abilities and unverifiable terms write their lines
  for (auto [text, expected] : {
           Case{"12&15", true},
           {"12&20", false},
           {"12|20", true},
           {"20&12|15", true},
           {"(20&12)|15", true},
           {"20&(12|15)", false},
           {"!20", true},
           {"!!20", true},
           {"!12", false},
           {"@Ari_trust>=30", true},
           {"*Ari_trust<30", false},
           {"@Ari_trust=35", true},
           {"@Ari_trust=>30", true},
           {"@Aritrust>=30", true},
           {"[12,15,20:2]", true},
           {"[12,20:2]", false},
           {"[12:1]", true},
           {"[12,15:x]", true},
           {"true|20", true},
           {"FALSE", true},
           {"(12&15", false},
           {"]12[", false},
           {"$silver_key", true},
       })
    EXPECT_EQ(world.Evaluate(text), expected) << text;
}

// White space counts nowhere; an ability that does not exist reads 0, and its name is taken out of the
// number (an ability "1" compares with 0); a lone operator merges as an "all" of no terms.
TEST(Condition, OdditiesThatStoriesRelyOn) {
  ConditionWorld world;
  LogCapture log;
  for (auto [text, expected] : {
           Case{"False", false},
           {"TRUE", true},
           {"!(20|12)", true},
           {"12 & 15", true},
           {"1\t2", true},
           {"@Ari_trust > 34", true},
           {"@Ari_1>=10", true},
           {"@_trust>=1", true},
           {"@Ari_>=1", true},
           {"@Ari_trust>=0", true},
           {"$silver key", false},
           {"$no_such_item", false},
           {"!abc", true},
           {"Bren|20", true},
           {"@Ghost_nerve<5", true},
           {"&", true},
       })
    EXPECT_EQ(world.Evaluate(text), expected) << text;
}

TEST(Condition, MalformedConditionsAreFalse) {
  ConditionWorld world;
  for (auto [text, expected] :
       {Case{"()", false}, {"(12)15", false}, {"12)&(15", false}, {"[12,15:2", false}, {"", false}}) {
    LogCapture log;
    EXPECT_EQ(world.Evaluate(text), expected) << text;
  }
  LogCapture log;
  world.Evaluate("(12&15");
  EXPECT_TRUE(log.Contains("Not match parentheses"));
  EXPECT_TRUE(log.Contains("Wrong Expression"));
}

TEST(Condition, ATrueConditionSpendsTheKeyItemsItNamed) {
  ConditionWorld world;
  LogCapture log;
  ASSERT_EQ(world.key()->hasItemCount, 2);
  EXPECT_TRUE(world.Evaluate("12&$silver_key"));
  EXPECT_EQ(world.key()->hasItemCount, 1);
  EXPECT_TRUE(world.key()->hasItem) << "one is left";
  EXPECT_TRUE(world.game->listUsedKeyItems.empty());
  EXPECT_TRUE(log.Contains(R"(>> POST : {"item_id":1,"userkey")"));

  // A repeated term remembers the item twice and spends it twice, as far as there are any.
  EXPECT_TRUE(world.Evaluate("$silver_key&$silver_key"));
  EXPECT_EQ(world.key()->hasItemCount, 0);
  EXPECT_FALSE(world.key()->hasItem);
  EXPECT_FALSE(world.Evaluate("$silver_key")) << "none is left";
}

TEST(Condition, RunsStopAtTheDecidingTermSoLaterItemsAreNotRemembered) {
  ConditionWorld world;
  LogCapture log;
  EXPECT_TRUE(world.Evaluate("12|$silver_key"));
  EXPECT_FALSE(world.Evaluate("20&$silver_key"));
  EXPECT_EQ(world.key()->hasItemCount, 2);
}

TEST(Condition, AFalseConditionForgetsTheItemsItNamed) {
  ConditionWorld world;
  LogCapture log;
  // The group evaluates every member, so the key is named; the group as a whole is false.
  EXPECT_FALSE(world.Evaluate("[$silver_key,20:2]"));
  EXPECT_TRUE(world.game->listUsedKeyItems.empty());
  // An unrelated true condition spends nothing.
  EXPECT_TRUE(world.Evaluate("12"));
  EXPECT_EQ(world.key()->hasItemCount, 2);
}

}  // namespace
