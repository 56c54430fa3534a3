/*
 * Checks where a sound mount gets its clip: a catalogue entry, a file already in the store or a
 * download from its address. A mount starts on this in its constructor, so each test prepares the
 * stage first and then makes the mount. The shared counter adds up completions over a test, and a
 * mount completes whether or not it ends up with a sound.
 */
#include <memory>

#include "game/script/mounts/MountStage.h"
#include "game/script/mounts/ScriptSoundMount.h"

namespace vorlane::test {
namespace {

using Vorlane::ScriptSoundMount;

class SoundMountTest : public ::testing::Test {
 protected:
  MountStage stage;
  int calls = 0;

  // game_volume is text here, as the mount has to read 0.8 from it; key serves as both the store
  // path and the address.
  engine::Json Element(const std::string& name, const std::string& key) {
    return {{"sound_id", 5},    {"sound_name", name},   {"sound_url", stage.Url(key)},
            {"sound_key", key}, {"game_volume", "0.8"}, {"sound_type", "voice"}};
  }
  std::shared_ptr<ScriptSoundMount> Mount(const std::string& kind, const engine::Json& element) {
    return std::make_shared<ScriptSoundMount>(kind, element, engine::Callback::Free([this] { ++calls; }));
  }
};

// v/a1.mp3 as a voice gives voice/voice/a1.mp3: the key's own folder goes and the extension stays.
// A flac file or the kind jingle gives no catalogue key.
TEST_F(SoundMountTest, CatalogueKeysByKindAndExtension) {
  struct Case {
    const char* kind;
    const char* key;
    const char* catalogueKey;
  };
  for (auto [kind, key, catalogueKey] :
       {Case{"voice", "v/a1.mp3", "voice/voice/a1.mp3"}, Case{"bgm", "m/a1.ogg", "sound/bgm/a1.ogg"},
        Case{"se", "s/a1.wav", "sound/se/a1.wav"}, Case{"se", "s/a1.flac", ""}, Case{"jingle", "s/a1.wav", ""}}) {
    LogCapture quiet;  // nothing is served: each completes unmounted
    auto mount = Mount(kind, Element("a1", key));
    EXPECT_EQ(mount->addressableKey, catalogueKey) << kind << " " << key;
  }
}

TEST_F(SoundMountTest, FromTheCatalogueTheCacheOrTheAddress) {
  stage.Serve("cat/a1.wav", WavData(0.2));
  stage.Catalogue({{"voice/voice/a1.wav", "cat/a1.wav", "audio"}});
  auto fromCatalogue = Mount("voice", Element("a1", "v/a1.wav"));
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  EXPECT_TRUE(fromCatalogue->isMounted && fromCatalogue->isAddressable && fromCatalogue->audioClip);
  EXPECT_FLOAT_EQ(fromCatalogue->volume, 0.8f);
  EXPECT_EQ(fromCatalogue->type, "voice");

  stage.store.SaveRaw("v/a2.WAV.bin", WavData(0.2));  // "wav" nowhere in lower case: no known format
  auto unknown = Mount("voice", Element("a2", "v/a2.WAV.bin"));
  // Checked with no frame stepped: a stored file mounts within the constructor. isMounted does not
  // promise a clip, so audioClip has to be checked too.
  EXPECT_TRUE(unknown->isMounted);
  EXPECT_FALSE(unknown->audioClip);

  stage.store.SaveRaw("v/a3.wav", WavData(0.5));
  auto cached = Mount("voice", Element("a3", "v/a3.wav"));
  ASSERT_TRUE(cached->isMounted && cached->audioClip);
  EXPECT_NEAR(cached->audioClip->length(), 0.5, 0.01);

  stage.Serve("m/theme.wav", WavData(0.3));
  auto downloaded = Mount("bgm", Element("theme", "m/theme.wav"));
  // Catalogue, unknown format, stored file and download have completed once each, which makes
  // four.
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 4; }));
  ASSERT_TRUE(downloaded->isMounted && downloaded->audioClip);
  EXPECT_EQ(downloaded->audioClip->kind(), engine::audio::AudioClip::Kind::Stream);
  EXPECT_TRUE(stage.store.FileExists("m/theme.wav"));
  EXPECT_EQ(stage.Hits("m/theme.wav"), 1);

  downloaded->DestroyAddressable();
  EXPECT_FALSE(downloaded->audioClip);
}

TEST_F(SoundMountTest, AMissingSoundIsLeftOutWithoutAResend) {
  LogCapture log;
  auto mount = Mount("se", Element("door", "s/door.wav"));
  ASSERT_TRUE(stage.StepUntil([&] { return calls == 1; }));
  // Gives a second request time to show, if there were one.
  stage.world.frames.Run(1.5);
  EXPECT_FALSE(mount->isMounted);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stage.Hits("s/door.wav"), 1);
  EXPECT_TRUE(log.Contains("Download failed : " + stage.Url("s/door.wav")));
}

TEST_F(SoundMountTest, ADamagedCachedSoundIsFetchedAgainAndANullCallbackIsAllowed) {
  LogCapture log;
  stage.store.SaveRaw("v/a4.wav", std::string_view("RIFF but not really"));
  stage.Serve("v/a4.wav", WavData(0.2));
  auto mount = std::make_shared<ScriptSoundMount>("voice", Element("a4", "v/a4.wav"), nullptr);
  // Without a callback no counter moves, so the test waits on the mount itself.
  ASSERT_TRUE(stage.StepUntil([&] { return mount->isMounted; }));
  EXPECT_TRUE(mount->audioClip);
  EXPECT_EQ(stage.Hits("v/a4.wav"), 1);
  // The fetched bytes have replaced the damaged ones in the store.
  EXPECT_EQ(*stage.store.LoadRaw("v/a4.wav"), WavData(0.2));
}

TEST_F(SoundMountTest, MissingFieldsReadEmpty) {
  stage.store.SaveRaw("s/x.wav", WavData(0.1));
  // There is no sound_url either: the stored file is enough to mount.
  auto mount = Mount("se", {{"sound_name", "x"}, {"sound_key", "s/x.wav"}});
  EXPECT_TRUE(mount->isMounted);
  EXPECT_EQ(mount->volume, 0);
  EXPECT_EQ(mount->type, "");
  EXPECT_EQ(mount->speaker, "");
}

}  // namespace
}  // namespace vorlane::test
