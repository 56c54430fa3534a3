/*
 * Checks how sound data becomes a clip and when it is decoded. WavData makes the input in memory,
 * and FromBytes or FromFile turns it into a clip, or into null with one logged error. The kind
 * decides what a clip offers: a sample hands out shared decoded sound through Sample(), a stream
 * plays through music(). LogCapture is put in place before the call whose error is expected, so
 * that its lines can be counted. The Ogg and MP3 test makes its own files with a command-line tool
 * and is skipped without it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "WavData.h"
#include "engine/audio/AudioClip.h"
#include "support/LogGuard.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioFormat;
using vorlane::test::WavData;

TEST(AudioClip, DecodesSamplesAndStreamsWithTheirLength) {
  auto bytes = WavData(1.5);
  auto sample = AudioClip::FromBytes(bytes, "knock");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->name(), "knock");
  EXPECT_EQ(sample->kind(), AudioClip::Kind::Sample);
  EXPECT_NEAR(sample->length(), 1.5f, 0.01f);

  auto stream = AudioClip::FromBytes(WavData(2.25, 22050), "theme", AudioClip::Kind::Stream);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->kind(), AudioClip::Kind::Stream);
  EXPECT_NEAR(stream->length(), 2.25f, 0.01f);
}

// A click is decoded at once; a line of voice waits until it plays, and its decoded sound lasts as long
// as someone plays it.
TEST(AudioClip, LongerSamplesAreDecodedWhilePlayed) {
  auto click = AudioClip::FromBytes(WavData(0.2), "click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->Sample(), click->Sample());

  auto line = AudioClip::FromBytes(WavData(6), "line");
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->length(), 6, 0.01f) << "known before it is decoded";
  auto playing = line->Sample();
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(line->Sample(), playing) << "shared while it plays";
  // A weak_ptr watches the decoded sound without keeping it alive, so after the reset below the
  // test holds no share of it.
  std::weak_ptr<void> decoded = playing;
  playing.reset();
  EXPECT_TRUE(decoded.expired()) << "freed once no one plays it";
  EXPECT_NE(line->Sample(), nullptr) << "and decoded again for the next play";

  auto stream = AudioClip::FromBytes(WavData(6), "theme", AudioClip::Kind::Stream);
  ASSERT_NE(stream, nullptr);
  // A stream has no decoded sample to share. It offers music() instead, whatever its length.
  EXPECT_EQ(stream->Sample(), nullptr);
  EXPECT_NE(stream->music(), nullptr);
}

TEST(AudioClip, SoundsTooLongToDecodeWholeMustBeStreamed) {
  // Sixteen minutes at 1000 Hz is 960,000 frames, about 1.9 MB, so the clip is very long while the
  // test data stays small.
  auto bytes = WavData(16 * 60, 1000);
  {
    vorlane::test::LogCapture log;
    EXPECT_EQ(AudioClip::FromBytes(bytes, "long_theme"), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("too long"), std::string::npos);
  }
  auto stream = AudioClip::FromBytes(bytes, "long_theme", AudioClip::Kind::Stream);
  ASSERT_NE(stream, nullptr);
  EXPECT_NEAR(stream->length(), 16 * 60, 1);
}

TEST(AudioClip, FromAFileIsNamedAfterIt) {
  auto path = std::filesystem::temp_directory_path() / "vorlane_clip_test_harbour.wav";
  auto bytes = WavData(0.5);
  // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before FromFile opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto clip = AudioClip::FromFile(path.string());
  // Removed before the first assertion, so a failing ASSERT leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "vorlane_clip_test_harbour");
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
}

// Compressed sounds come from sox, the build's own sound tool.
TEST(AudioClip, DecodesOggVorbisAndMp3) {
  // The shell's "command -v" exits with a nonzero status when the tool is not found.
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("vorlane_clips_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* file;
    AudioFormat format;
    double seconds;
  };
  for (auto [file, format, seconds] :
       {Case{"tone.ogg", AudioFormat::OggVorbis, 2.25}, {"tone.mp3", AudioFormat::Mp3, 3}}) {
    auto path = folder / file;
    std::string make = "sox -n -r 44100 -c 2 '" + path.string() + "' synth " + std::to_string(seconds) + " sine 440";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    for (auto kind : {AudioClip::Kind::Sample, AudioClip::Kind::Stream}) {
      // The empty name makes the clip take the file's stem, so both files give "tone".
      auto clip = AudioClip::FromFile(path.string(), {}, kind, format);
      ASSERT_NE(clip, nullptr) << file;
      EXPECT_EQ(clip->name(), "tone");
      // An MP3 encoder pads the end a little.
      EXPECT_NEAR(clip->length(), seconds, 0.1) << file;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(AudioClip, BrokenOrMissingSoundGivesOneErrorAndNoClip) {
  auto truncated = WavData(1);
  // A WAV header is 44 bytes. Cut at 30, the data ends 10 bytes into the 16-byte format block,
  // before any "data" tag.
  truncated.resize(30);
  std::vector<uint8_t> noise(400, 0x5a);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    AudioClip::Kind kind;
  };
  for (auto& [what, bytes, kind] : {Case{"truncated", truncated, AudioClip::Kind::Sample},
                                    {"noise", noise, AudioClip::Kind::Sample},
                                    {"noise as a stream", noise, AudioClip::Kind::Stream},
                                    {"empty", {}, AudioClip::Kind::Sample}}) {
    vorlane::test::LogCapture log;
    // The case's label is also the clip's name, so finding it in the error below shows that the
    // message says which sound failed.
    EXPECT_EQ(AudioClip::FromBytes(bytes, what, kind), nullptr) << what;
    ASSERT_EQ(log.errors().size(), 1u) << what;
    EXPECT_NE(log.errors()[0].find(what), std::string::npos) << log.errors()[0];
  }
  vorlane::test::LogCapture log;
  EXPECT_EQ(AudioClip::FromFile("/nonexistent/voice.ogg"), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
