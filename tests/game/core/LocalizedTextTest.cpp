/*
 * Follows localized text from choosing a language, through the cached table and its lookup, to the
 * font and direction of a label. The tests work on a real SystemManager and the saved keys
 * "currentLang", "localVer" and "localData". The text table is set through static calls, while the
 * language code is a field of the system object, so a lookup depends on both.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/TextLangFontChanger.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::SaveFile;
using Vorlane::SystemManager;

class Texts : public ::testing::Test {
 protected:
  // The system object as the first scene makes it, on a device of the given language.
  void Start(const char* systemLanguage = "English") {
    // The device language is set before the component is added, so it is in place when the system
    // object starts.
    frames.runtime().device().systemLanguage = systemLanguage;
    system = frames.root().AddChild("System").Add<SystemManager>();
    frames.Step();
  }
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::Ref<SystemManager> system;
};

TEST_F(Texts, TheLanguageIsTheSavedOneElseTheSystemsElseEnglish) {
  Start();
  // A saved AR wins over a Korean device, and Spanish, though a known font case below, falls back
  // to EN as a device language.
  for (auto [saved, device, expected] :
       {std::tuple{"", "Korean", "KO"}, {"", "Japanese", "JA"}, {"", "Spanish", "EN"}, {"AR", "Korean", "AR"}}) {
    // Each pass saves the code it chose; without the delete, the KO of the first pass would win in
    // the second.
    SaveFile::DeleteKey("currentLang");
    if (*saved) SaveFile::SetString("currentLang", saved);
    frames.runtime().device().systemLanguage = device;
    system->SetCurrentLanguageCode();
    EXPECT_EQ(system->currentAppLanguageCode, expected) << saved << " " << device;
    EXPECT_EQ(SaveFile::GetString("currentLang"), expected);
  }
}

TEST_F(Texts, TheCachedTableAndItsVersionAreHeldUntilTheServerSendsAnother) {
  // The cache must be saved before the system object starts. It holds more than texts: "result"
  // sits beside the text ids.
  SaveFile::SetInt("localVer", 12);
  SaveFile::SetString("localData", R"({"6173": {"EN": "No server", "JA": "サーバーなし"}, "result": 1})");
  Start();
  system->RequestApplicationTextInfo();
  EXPECT_EQ(system->localTextVersion, 12);
  EXPECT_EQ(SystemManager::GetLocalizedText("6173"), "No server");
  system->currentAppLanguageCode = "ja";  // a lower-case code reads the upper-case column
  EXPECT_EQ(SystemManager::GetLocalizedText("6173"), "サーバーなし");
  EXPECT_TRUE(log.Contains("getPackageClientTextList")) << "a newer table is asked for";
  // The request carries the version held, 12, which the server can compare with its own.
  EXPECT_TRUE(log.Contains("\"text_version\":12"));
}

TEST_F(Texts, AnUnreadableCacheIsNoTable) {
  SaveFile::SetString("localData", "{not json");
  EXPECT_TRUE(SystemManager::GetDeviceLocalData().is_null());
  // No version was saved, which reads as 0.
  EXPECT_EQ(SystemManager::GetDeviceLocalVer(), 0);
}

TEST_F(Texts, MissingTextsGiveNothingAndOnlyAMissingLanguageIsReported) {
  Start();
  // Has to come before the table is set, since this checks the quiet case. After that, a missing
  // language, an unknown id and an empty id each give an empty text with a log line of their own.
  EXPECT_EQ(SystemManager::GetLocalizedText("1"), "") << "no table: silent";
  EXPECT_TRUE(log.errors().empty());
  SystemManager::SetLocalizedTable(engine::Json::parse(R"({"10": {"EN": "Ten"}})"));
  system->currentAppLanguageCode = "AR";
  EXPECT_EQ(SystemManager::GetLocalizedText("10"), "");
  EXPECT_TRUE(log.Contains("com_localize is null"));
  EXPECT_TRUE(log.Contains("[10]/[AR]"));
  EXPECT_EQ(SystemManager::GetLocalizedText("11"), "");
  EXPECT_TRUE(log.Contains("TEXT ID : [11] is missing"));
  EXPECT_EQ(SystemManager::GetLocalizedText(""), "");
  EXPECT_TRUE(log.Contains("id is null or empty"));
}

TEST_F(Texts, AFormatWithABadPlaceholderShowsItsText) {
  EXPECT_EQ(Vorlane::FormatText("Episode {0}", 3), "Episode 3");
  // {x} is no index and {1} points past the single argument; either way the whole text comes back
  // unformatted.
  EXPECT_EQ(Vorlane::FormatText("Episode {x}", 3), "Episode {x}");
  EXPECT_EQ(Vorlane::FormatText("Episode {1}", 3), "Episode {1}");
}

TEST_F(Texts, FontsFollowTheLanguageAndSpanishKeepsTheMaterialsBeforeIt) {
  Start();
  system->currentAppLanguageCode = "JA";
  system->SetMainFont();
  EXPECT_EQ(system->mainAssetFont, system->jaFont);
  // Must follow the Japanese step: Spanish changes the font but leaves the material as it was, so
  // the expected material is the Japanese one.
  system->currentAppLanguageCode = "ES";
  system->SetMainFont();
  EXPECT_EQ(system->mainAssetFont, system->notoSansFont);
  EXPECT_EQ(system->mainFontMaterial.name, system->jaFontMaterial.name);
  system->currentAppLanguageCode = "AR";
  EXPECT_EQ(system->getCurrentLangFont(true), system->arFont);
  // The argument chooses between two Arabic fonts; this call leaves mainAssetFont alone as far as
  // the test looks.
  EXPECT_EQ(system->getCurrentLangFont(false), system->arNormalBubbleFont);
}

TEST_F(Texts, ArabicMarksTheLabelRightToLeftAndTurnsALeftAlignmentUnlessFixed) {
  Start();
  engine::Node& node = frames.root().AddChild("label");
  auto label = node.Add<engine::text::Label>();
  auto changer = node.Add<Vorlane::TextLangFontChanger>();
  // Allows the alignment to turn with the direction; when it is fixed, Arabic leaves it in place.
  changer->isAlignmentFix = false;
  frames.Step();
  label->SetText("kept");
  // A lookup that finds nothing also returns an empty text, so a missing translation does not
  // blank the label.
  SystemManager::SetText(label.Get(), "");
  EXPECT_EQ(label->text(), "kept") << "an empty text leaves the label";
  system->currentAppLanguageCode = "AR";
  SystemManager::SetText(label.Get(), "مرحبا 12");
  EXPECT_TRUE(label->rightToLeft());
  EXPECT_EQ(label->text(), "مرحبا 12") << "kept in logical order for the text component";
  EXPECT_EQ(label->hAlign(), engine::text::HAlign::Right);
  EXPECT_TRUE(changer->isArabicTextUpdated);
  system->currentAppLanguageCode = "EN";
  SystemManager::SetText(label.Get(), "Hello");
  // The direction is reset for English, so one label can change languages both ways.
  EXPECT_FALSE(label->rightToLeft());
}

}  // namespace
