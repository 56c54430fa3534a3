#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/script/ScriptRow.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/support/StageWorld.h"

namespace vorlane::test {
namespace {

using Vorlane::GameSoundCtrl;

class SoundChannels : public ::testing::Test {
 protected:
  StageWorld stage;
  GameSoundCtrl& music = *stage.game().SoundGroup[0];
  GameSoundCtrl& voice = *stage.game().SoundGroup[1];
  GameSoundCtrl& effects = *stage.game().SoundGroup[2];
  engine::audio::AudioSource& Source(GameSoundCtrl& channel) { return *channel.audioSource; }
  std::string Playing(GameSoundCtrl& channel) {
    auto& source = Source(channel);
    return source.isPlaying() && source.clip() ? source.clip()->name() : "";
  }

  void SetUp() override {
    for (auto name : {"harbour", "storm"}) music.InitSound(StageObjects::Sound(name, 600), name);
    for (auto name : {"hello", "bye"}) voice.InitSound(StageObjects::Sound(name, 2), name);
    for (auto name : {"door", "bell"}) effects.InitSound(StageObjects::Sound(name, 1), name);
    music.ChangeBgmSoundStep(1);
  }
};

TEST_F(SoundChannels, MusicRisesAndCrossesOverThroughSilence) {
  music.PlayBGM("harbour");
  EXPECT_EQ(Playing(music), "harbour");
  EXPECT_TRUE(Source(music).loop());
  EXPECT_EQ(music.GetSoundVolume(), 0);
  stage.Run(0.75);
  EXPECT_GT(music.GetSoundVolume(), 0.1f) << "on its way up";
  EXPECT_LT(music.GetSoundVolume(), 0.45f);
  stage.Run(0.8);
  EXPECT_FLOAT_EQ(music.GetSoundVolume(), 0.5f);

  music.PlayBGM("storm");
  stage.Run(1.4);
  EXPECT_EQ(Playing(music), "harbour") << "the old track fades out first";
  EXPECT_LT(music.GetSoundVolume(), 0.05f);
  stage.Run(0.15);
  EXPECT_EQ(Playing(music), "storm");
  stage.Run(0.9);
  EXPECT_EQ(music.GetSoundVolume(), 0) << "a second's rest in silence";
  stage.Run(1.65);
  EXPECT_FLOAT_EQ(music.GetSoundVolume(), 0.5f);
  EXPECT_EQ(music.soundKey, "storm");
}

TEST_F(SoundChannels, TheLastTrackAskedForIsTheOneLeftPlaying) {
  music.PlayBGM("harbour");
  stage.Run(2);
  music.PlayBGM("storm");
  stage.Run(0.5);
  music.PlayBGM("harbour");
  stage.Run(6);
  EXPECT_EQ(Playing(music), "harbour");
  EXPECT_FLOAT_EQ(music.GetSoundVolume(), 0.5f);
}

TEST_F(SoundChannels, RemovingMusicFadesThenStopsAndKeepsTheClip) {
  music.PlayBGM("harbour");
  stage.Run(2);
  music.PauseBGM();
  stage.Run(1.4);
  EXPECT_TRUE(music.GetIsPlaying());
  stage.Run(0.2);
  EXPECT_FALSE(music.GetIsPlaying());
  EXPECT_TRUE(Source(music).clip());
  music.PauseBGM();  // a second removal only fades a silent channel
  stage.Run(2);
  EXPECT_FALSE(music.GetIsPlaying());
}

TEST_F(SoundChannels, EffectsOverlapAVoiceReplacesTheLastAndUnknownNamesDoNothing) {
  effects.PlaySoundEffect("door");
  stage.Run(0.5);
  effects.PlaySoundEffect("bell");
  auto names = Source(effects).PlayingNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "door"), 1) << "the first still sounds";
  EXPECT_EQ(std::count(names.begin(), names.end(), "bell"), 1);

  voice.PlayVoice("hello");
  stage.Run(1);
  voice.PlayVoice("bye");
  EXPECT_EQ(Source(voice).PlayingNames(), std::vector<std::string>{"bye"});
  stage.Run(1.9);
  EXPECT_TRUE(voice.GetIsPlaying()) << "the second voice plays whole";
  stage.Run(0.2);
  EXPECT_FALSE(voice.GetIsPlaying());

  for (auto* channel : {&music, &voice, &effects}) {
    channel->PlayBGM("nothing");
    channel->PlayVoice("nothing");
    channel->PlaySoundEffect("nothing");
    channel->PlayBGM("");
    EXPECT_FALSE(channel->GetIsPlaying());
  }
  voice.InitSound(StageObjects::Sound("hello", 9), "hello");
  EXPECT_FLOAT_EQ(voice.DictSound.at("hello")->audioClip->length(), 2) << "the first registration stays";
}

TEST_F(SoundChannels, SoundStepsSetTheVolumesAtOnce) {
  music.ChangeBgmSoundStep(0);
  effects.ChangeSoundEffectSoundStep(0);
  music.PlayBGM("harbour");
  effects.PlaySoundEffect("door");
  stage.Run(2);
  EXPECT_EQ(music.GetSoundVolume(), 0) << "plays, silent";
  EXPECT_TRUE(music.GetIsPlaying());
  EXPECT_EQ(effects.GetSoundVolume(), 0);
  music.ChangeBgmSoundStep(1);
  effects.ChangeSoundEffectSoundStep(1);
  EXPECT_FLOAT_EQ(music.GetSoundVolume(), 0.5f);
  EXPECT_FLOAT_EQ(effects.GetSoundVolume(), 1);
  music.ChangeBgmSoundStep(2);
  EXPECT_FLOAT_EQ(music.currentVolume, 0.5f) << "another step leaves it";
  voice.ChangeSoundVolume(0);
  EXPECT_EQ(voice.currentVolume, 0);
}

TEST_F(SoundChannels, PausedChannelsResumeWhereTheyWere) {
  voice.PlayVoice("hello");
  stage.Run(1);
  voice.PlayAudioClip(false);
  stage.Run(5);
  EXPECT_FALSE(voice.GetIsPlaying());
  voice.PlayAudioClip(true);
  EXPECT_TRUE(voice.GetIsPlaying());
  stage.Run(1.1);
  EXPECT_FALSE(voice.GetIsPlaying()) << "the second half played out";
  voice.StopAudioClip();
  EXPECT_FALSE(Source(voice).clip());
  voice.PlayAudioClip(true);
  EXPECT_FALSE(voice.GetIsPlaying()) << "nothing to play";
}

}  // namespace
}  // namespace vorlane::test

namespace vorlane::test {
namespace {

// A talk line's voice is the bubble's to play; here the line is only a command that completes.
class QuietLine : public Vorlane::IRowAction {
 public:
  void DoAction(engine::Callback done, bool) override { done(); }
  void EndAction() override {}
};

TEST_F(SoundChannels, ARowPlaysItsVoiceAndEffectUnlessItsViewOrSkippingSaysOtherwise) {
  Vorlane::RowActionFactory::Register("talk", [](Vorlane::ScriptRow&) { return std::make_unique<QuietLine>(); });
  auto row = [](const char* template_, int autoplay = 0) {
    return engine::Json{
        {"template", template_}, {"voice", "hello"}, {"sound_effect", "door"}, {"autoplay_row", autoplay}};
  };
  stage.Page(engine::Json::array({row("clear_screen"), row("talk"), row("clear_screen", 1)}));
  int done = 0;
  stage.Play(0, false, done);
  EXPECT_EQ(Playing(voice), "hello");
  EXPECT_TRUE(effects.GetIsPlaying());
  effects.StopAudioClip();

  stage.Play(1, false, done);
  EXPECT_FALSE(voice.GetIsPlaying()) << "the voice of the row before stops; the bubble plays this one";
  EXPECT_TRUE(effects.GetIsPlaying());
  effects.StopAudioClip();

  stage.Play(0, true, done);
  EXPECT_EQ(Playing(voice), "hello");
  EXPECT_FALSE(effects.GetIsPlaying()) << "no effects while skipping";

  stage.Play(2, false, done);
  EXPECT_FALSE(voice.GetIsPlaying()) << "a row that needs no tap plays neither";
  EXPECT_FALSE(effects.GetIsPlaying());
  EXPECT_EQ(done, 4);
}

}  // namespace
}  // namespace vorlane::test

namespace vorlane::test {
namespace {

TEST_F(SoundChannels, AFullScreenAdSilencesTheStoryUntilItCloses) {
  music.PlayBGM("harbour");
  voice.PlayVoice("hello");
  stage.Run(0.5);
  auto& game = stage.game();
  game.isPlaying = true;
  game.SetRewardAdStatus(true);
  EXPECT_TRUE(game.isGameFrontAdvertisementShow);
  EXPECT_FALSE(music.GetIsPlaying());
  EXPECT_FALSE(voice.GetIsPlaying());
  stage.Run(5);
  game.SetRewardAdStatus(false);
  EXPECT_TRUE(music.GetIsPlaying());
  EXPECT_TRUE(voice.GetIsPlaying()) << "the voice goes on where it was";
  stage.Run(1.6);
  EXPECT_FALSE(voice.GetIsPlaying());

  game.SetRewardAdStatus(true);
  game.isPlaying = false;  // the episode ended behind the ad
  game.SetRewardAdStatus(false);
  EXPECT_FALSE(music.GetIsPlaying());
}

}  // namespace
}  // namespace vorlane::test

namespace vorlane::test {
namespace {

TEST(InterfaceSounds, AClipPlaysOnTheInterfaceSourceAndATouchEffectRemovesItself) {
  GameWorld world;
  engine::Ref<Vorlane::PlaySoundClip> button, quiet;
  engine::Ref<Vorlane::SpriteTouchEffect> touch;
  {
    engine::BuildScope scope;
    world.system->uiAudioPlayer = world.system->node().Add<engine::audio::AudioSource>();
    button = world.frames.root().AddChild("Button").Add<Vorlane::PlaySoundClip>();
    button->isPlayOnStart = true;
    button->clip = engine::audio::AudioClip::Silent("chime", 1);
    quiet = world.frames.root().AddChild("Quiet").Add<Vorlane::PlaySoundClip>();
    touch = world.frames.root().AddChild("Touch").Add<Vorlane::SpriteTouchEffect>();
  }
  world.frames.Step();
  EXPECT_EQ(world.system->uiAudioPlayer->PlayingNames(), std::vector<std::string>{"chime"}) << "on start";
  quiet->PlayOneShot(engine::audio::AudioClip::Silent("pop", 1));
  EXPECT_EQ(quiet->clip->name(), "pop");
  EXPECT_EQ(world.system->uiAudioPlayer->PlayingNames().size(), 2u);

  touch->OnFinishEvent();
  world.frames.Step();
  EXPECT_FALSE(touch);
}

}  // namespace
}  // namespace vorlane::test
