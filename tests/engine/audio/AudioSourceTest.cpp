/*
 * Drives audio sources by a test clock and checks what they report as playing. A Stage owns the
 * frames and puts each source on a node of its own; tests set a clip, play it, run the clock by
 * some seconds and then look at the state. PlayingClipNames() tells what sounds across the
 * sources, PlayingNames() what one source plays, its one-shots included. Clips are made in memory
 * with a chosen length, so the moment each should end can be worked out from the seconds run.
 */
#include <gtest/gtest.h>

#include "WavData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using engine::Ref;
using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::PlayingClipNames;
using vorlane::test::Frames;
using vorlane::test::WavData;
using Names = std::vector<std::string>;

std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds,
                                AudioClip::Kind kind = AudioClip::Kind::Sample) {
  return AudioClip::FromBytes(WavData(seconds), name, kind);
}

// Holds the frames a test steps through. Source() runs one frame after adding the component, so a
// test gets a source that has already been through a frame.
struct Stage {
  Frames frames;
  Ref<AudioSource> Source(const std::string& name) {
    auto source = frames.root().AddChild(name).Add<AudioSource>();
    frames.Step();
    return source;
  }
};

TEST(AudioSource, PlaysUntilTheClipsLengthHasPassedOnTheClock) {
  Stage stage;
  auto source = stage.Source("voice");
  source->SetClip(Clip("line_1", 2.0));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  stage.frames.Run(1.9);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.9f, 0.02f);
  EXPECT_EQ(PlayingClipNames(), Names{"line_1"});
  // 1.9 + 0.2 = 2.1 seconds, just past the clip's 2.0.
  stage.frames.Run(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(PlayingClipNames().empty());
  EXPECT_EQ(source->clip()->name(), "line_1") << "the clip stays set";

  source->Play();
  stage.frames.Step(1.0);
  source->Play();  // plays again from the start
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST(AudioSource, LoopsForTenMinutesInAMomentAndStops) {
  Stage stage;
  auto source = stage.Source("music");
  source->SetClip(Clip("theme", 3.0, AudioClip::Kind::Stream));
  source->SetLoop(true);
  source->Play();
  // 600.5 seconds is 200 rounds of the 3-second clip and half a second more, so time() counts
  // within the current round.
  stage.frames.Run(600.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 0.05f);
  source->SetLoop(false);
  // From 0.5 the clock goes on to 3.1, past the end of the round at 3.0. Clearing the loop flag
  // does not cut the round short.
  stage.frames.Run(2.6);
  EXPECT_FALSE(source->isPlaying()) << "ends at the end of the loop it is in";

  source->Play();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST(AudioSource, PauseHoldsTheClockAndPlayOrUnPauseGoOn) {
  Stage stage;
  auto source = stage.Source("music");
  source->SetClip(Clip("theme", 2.0));
  source->Play();
  source->PlayOneShot(Clip("chime", 1.0));
  stage.frames.Run(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  stage.frames.Run(5);
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
  source->UnPause();
  EXPECT_EQ(source->PlayingNames(), (Names{"theme", "chime"}));
  // The chime had played 0.5 of its 1.0 seconds before the pause, so 0.6 more ends it. The theme
  // is then at 1.1 of 2.0. Had the 5 paused seconds counted, both would be over.
  stage.frames.Run(0.6);
  EXPECT_EQ(source->PlayingNames(), Names{"theme"}) << "the one-shot kept its place while paused";
  source->Pause();
  source->Play();
  EXPECT_NEAR(source->time(), 1.1f, 0.02f) << "Play goes on after a pause";
}

TEST(AudioSource, OneShotsOverlapAndDoNotReplaceTheClip) {
  Stage stage;
  auto effects = stage.Source("effects");
  auto voice = stage.Source("voice");
  auto knock = Clip("knock", 0.5);
  effects->PlayOneShot(knock);
  stage.frames.Run(0.25);
  effects->PlayOneShot(knock, 0.5f);
  voice->SetClip(Clip("line_2", 1.0));
  voice->Play();
  // Two knocks sound at this moment, yet the name is listed once.
  EXPECT_EQ(PlayingClipNames(), (Names{"knock", "line_2"}));
  EXPECT_EQ(effects->clip(), nullptr);
  // Now at 0.55: the first knock ended at 0.5, the second, begun at 0.25, lasts until 0.75. The
  // next run reaches 0.85 and ends it too.
  stage.frames.Run(0.3);
  EXPECT_TRUE(effects->isPlaying()) << "the second knock still sounds";
  stage.frames.Run(0.3);
  EXPECT_FALSE(effects->isPlaying());

  // line_2 began at 0.25 and would last until 1.25, so it is still playing when the clip is
  // changed.
  voice->SetClip(Clip("line_3", 1.0));
  EXPECT_FALSE(voice->isPlaying()) << "another clip stops the one playing";
}

TEST(AudioSource, OneMusicStreamAtATime) {
  Stage stage;
  auto first = stage.Source("first");
  auto second = stage.Source("second");
  first->SetClip(Clip("harbour_theme", 5, AudioClip::Kind::Stream));
  second->SetClip(Clip("storm_theme", 5, AudioClip::Kind::Stream));
  first->Play();
  second->Play();
  stage.frames.Step();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(PlayingClipNames(), Names{"storm_theme"});

  // Streamed one-shots of one source take the stream from each other too.
  first->PlayOneShot(first->clip());
  // The bell takes the stream from the one-shot started just before it, and that one had already
  // taken it from the other source.
  first->PlayOneShot(Clip("bell_theme", 5, AudioClip::Kind::Stream));
  EXPECT_EQ(first->PlayingNames(), Names{"bell_theme"});
  EXPECT_FALSE(second->isPlaying());
}

TEST(AudioSource, VolumeMuteAndAVolumeTween) {
  Stage stage;
  auto source = stage.Source("music");
  // Volume is clamped to the range 0 to 1, at both ends.
  source->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  source->SetVolume(-1);
  EXPECT_FLOAT_EQ(source->volume(), 0);
  source->SetClip(Clip("theme", 3));
  source->Play();
  engine::tween::Volume(*source, 0.8f, 1.5f);
  // Runs 0.1 seconds past the tween's end, so the volume has reached its target, while the
  // 3-second clip still plays.
  stage.frames.Run(1.6);
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying()) << "muted sources go on playing";
  // Muting leaves the set volume as it was, so it need not be stored elsewhere to be restored.
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);
}

TEST(AudioSource, DisablingOrDestroyingStopsIt) {
  Stage stage;
  auto source = stage.Source("voice");
  source->SetClip(Clip("line", 3));
  source->Play();
  source->node().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  {
    vorlane::test::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source stays silent";
  }
  source->node().SetActive(true);
  source->Play();
  source->node().Destroy();
  // The node is destroyed and a frame stepped before the Ref is expected to be empty.
  stage.frames.Step();
  EXPECT_FALSE(source);
  EXPECT_TRUE(PlayingClipNames().empty());
}

TEST(AudioSource, ASilentClipKeepsTimeWithoutAMixer) {
  Stage stage;
  auto source = stage.Source("voice");
  // A silent clip is made from a name and a length alone, with no sound data, and still ends by
  // the clock: playing at 0.9, over at 1.1.
  source->SetClip(AudioClip::Silent("missing_voice", 1.0f));
  source->Play();
  stage.frames.Run(0.9);
  EXPECT_TRUE(source->isPlaying());
  stage.frames.Run(0.2);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
