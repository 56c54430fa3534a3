/*
 * Checks what an episode record derives from its row: the kind of episode, the four title forms
 * shown in different places, and the unlock and play state. The title test needs a GameWorld
 * alive, since the chapter title is formatted from the shared text table. The state test runs
 * without one and shows which defaults come from a row and which from an empty record.
 */
#include <gtest/gtest.h>

#include "game/story/records/EpisodeData.h"
#include "game/support/GameWorld.h"

namespace {

using engine::Json;
using Vorlane::EpisodeData;
using Vorlane::EpisodeType;

TEST(EpisodeData, TitlesFollowTheKindOfEpisode) {
  vorlane::test::GameWorld world;  // the text table holds "Chapter {0}. " for 6090
  struct Case {
    Json row;
    EpisodeType type;
    const char* combined;
    const char* lobby;
    const char* newLine;
    const char* prefix;
  };
  const Json base = {{"episode_id", 1}, {"title", "Fog"}, {"ending_open", 0}, {"is_clear", 0}, {"is_open", 1}};
  auto with = [&](Json more) {
    Json row = base;
    row.update(more);
    return row;
  };
  // Only the flow prefix pads the number, so 7 gives "EP.07" but "EP 7. Fog". A dlc_id other than
  // 0 adds "[DLC]" and leaves titleWithNewLine empty. "prologue" falls back to the Chapter type,
  // but its titles all stay empty.
  for (auto& [row, type, combined, lobby, newLine, prefix] : {
           Case{with({{"episode_type", "chapter"}, {"chapter_number", 7}, {"dlc_id", 0}}), EpisodeType::Chapter,
                "Chapter 7. Fog", "EP 7. Fog", "EP 7. Fog", "EP.07"},
           Case{with({{"episode_type", "chapter"}, {"chapter_number", 12}, {"dlc_id", 3}}), EpisodeType::Chapter,
                "Chapter 12. Fog", "[DLC] EP 12. Fog", "", "[DLC] EP.12"},
           Case{with({{"episode_type", "ending"}}), EpisodeType::Ending, "Ending. Fog", "Ending. Fog", "", "Ending"},
           Case{with({{"episode_type", "side"}}), EpisodeType::Side, "Special. Fog", "Special. Fog", "", ""},
           Case{with({{"episode_type", "prologue"}}), EpisodeType::Chapter, "", "", "", ""},
       }) {
    EpisodeData episode(row);
    EXPECT_EQ(episode.episodeType, type) << row.dump();
    EXPECT_EQ(episode.combinedEpisodeTitle, combined) << row.dump();
    EXPECT_EQ(episode.storyLobbyTitle, lobby) << row.dump();
    EXPECT_EQ(episode.titleWithNewLine, newLine) << row.dump();
    EXPECT_EQ(episode.flowPrefix, prefix) << row.dump();
  }
}

TEST(EpisodeData, UnlockAndPlayState) {
  Json ending = {{"episode_id", 5}, {"episode_type", "ending"}, {"ending_open", 0}, {"is_clear", 0}};
  EXPECT_FALSE(EpisodeData(ending).isUnlock);
  ending["ending_open"] = 1;
  EXPECT_TRUE(EpisodeData(ending).isUnlock);
  // ending_open matters for endings only: this chapter has it at 0 and is still unlocked.
  Json chapter = {{"episode_id", 6}, {"episode_type", "chapter"}, {"ending_open", 0}, {"is_clear", 1}};
  EpisodeData episode(chapter);
  EXPECT_TRUE(episode.isUnlock);
  EXPECT_TRUE(episode.isClear);
  EXPECT_EQ(episode.unlockStyle, "") << "a row without the key gives empty text";
  EXPECT_EQ(episode.unlockBy, 0);
  EXPECT_EQ(episode.episodeState, Vorlane::EpisodeState::Future) << "no store: nothing passed";
  // An empty record says "none" where a row without the key gives empty text, so code testing for
  // no style has to expect both.
  EXPECT_EQ(EpisodeData().unlockStyle, "none");
  // A reset makes the record invalid without clearing every field. isClear keeps its old value, so
  // check isValidData before relying on it.
  episode.ResetData();
  EXPECT_FALSE(episode.isValidData());
  EXPECT_TRUE(episode.isClear);
}

}  // namespace
