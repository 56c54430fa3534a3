/*
 * Checks the project-level records: the play position, the story header, the DLC pack, static
 * images and the adventure. Each is built straight from a small row with no managers running. The
 * cases centre on conversion, such as numbers given as text, missing keys and unreadable dates,
 * and on how a default record differs from one read from a row.
 */
#include <gtest/gtest.h>

#include "game/story/records/AdventureData.h"
#include "game/story/records/DlcMasterData.h"
#include "game/story/records/ProjectCurrentData.h"
#include "game/story/records/StaticImageData.h"
#include "game/story/records/StoryData.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::LogCapture;

TEST(ProjectRecords, PlayPositionKeepsSixtyFourBitScriptNumbers) {
  // The script number arrives as text and is 2^32 + 1. Cut to 32 bits it would become 1, so the
  // field has to stay 64 bits wide.
  Json row = {{"dlc_id", 0},   {"episode_id", 4}, {"chapter_number", 2}, {"script_no", "4294967297"},
              {"scene_id", 3}, {"is_ending", 1},  {"is_final", 0}};
  Vorlane::ProjectCurrentData current(row);
  EXPECT_EQ(current.script_no, 4294967297);
  EXPECT_TRUE(current.is_ending);
  EXPECT_TRUE(current.isValidData());
  LogCapture log;
  current.UpdateData(Json());
  EXPECT_EQ(current.episode_id, 4) << "a null row changes nothing";
  EXPECT_TRUE(log.Contains("Current JSON is null"));
}

TEST(ProjectRecords, HeaderPacksImagesAndAdventure) {
  Vorlane::StoryData header(Json{{"project_id", 7}, {"title", "Harbour"}});
  EXPECT_TRUE(header.isValidData());
  EXPECT_EQ(header.bubbleSetID, 0) << "a row without the key gives 0, not 50";
  EXPECT_FALSE(Vorlane::StoryData().isValidData());
  EXPECT_EQ(Vorlane::StoryData().bubbleSetID, 50);

  // The list is split at commas without trimming, giving "KR", "US" and " JP", so "JP" finds no
  // match.
  Vorlane::DlcMasterData pack(Json{{"dlc_id", 2}, {"has_dlc", 1}, {"exception_culture", "KR,US, JP"}});
  EXPECT_TRUE(pack.CheckExceptionCulture("KR"));
  EXPECT_TRUE(pack.CheckExceptionCulture("US"));
  EXPECT_FALSE(pack.CheckExceptionCulture("JP")) << "the blank after the comma stays";
  EXPECT_FALSE(Vorlane::DlcMasterData().CheckExceptionCulture(""));

  // Text is converted where the field is a number, "21" to 21 and "1.5" to 1.5, and the unknown
  // key "extra" is ignored.
  auto image = Vorlane::StaticImageData::FromFields(
      Json{{"id", "21"}, {"image_name", "dock"}, {"is_public", 1}, {"game_scale", "1.5"}, {"extra", true}});
  EXPECT_EQ(image.id, 21);
  EXPECT_TRUE(image.is_public);
  EXPECT_FLOAT_EQ(image.game_scale, 1.5f);
  EXPECT_TRUE(image.IsValidData());
  LogCapture log;
  // The braces matter: with parentheses this line would declare a function instead of building a
  // record.
  Vorlane::StaticImageData none{Json()};
  EXPECT_TRUE(log.Contains("Static Image Data-JSON null"));

  Vorlane::AdventureData adventure(Json{
      {"state", "open"}, {"start_time", "2026-01-01 00:00:00"}, {"end_time", "not a time"}, {"total_ad_count", 5}});
  EXPECT_EQ(adventure.startTime.Year(), 2026);
  // A tick is 100 nanoseconds, so one second is 10,000,000 ticks.
  EXPECT_EQ(adventure.startTimeTicks, adventure.startTime.Seconds() * 10000000);
  EXPECT_EQ(adventure.endTimeTicks, 0) << "a time that does not read stays the smallest date";
  EXPECT_EQ(adventure.totalAdCount, 5);
}

}  // namespace
