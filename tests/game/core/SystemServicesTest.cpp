/*
 * Checks the stored sound and voice settings, and the notice popup that opens by itself once a day
 * and tells a badge whether a notice is new.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Popups.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::SystemManager;

TEST(SoundSettings, AreOneOnAFreshInstallAndKeepWhatIsSet) {
  // The first two reads need a store that holds neither setting yet, or they would return a saved
  // value and not the default of 1.
  EXPECT_EQ(SystemManager::GetSoundSetting(), 1);
  EXPECT_EQ(SystemManager::GetVoiceSetting(), 1);
  SystemManager::SetSoundSetting(0);
  SystemManager::SetVoiceSetting(2);
  EXPECT_EQ(SystemManager::GetSoundSetting(), 0);
  EXPECT_EQ(SystemManager::GetVoiceSetting(), 2);
}

TEST(Notices, OpenOnceADayByThemselvesAndTellTheBadgeWhetherAnyIsNew) {
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  auto system = frames.root().AddChild("System").Add<SystemManager>();
  engine::ui::Popups::SetLayer(frames.root().AddChild("Layer"));
  engine::ui::Popups::Register(
      "QuillPopupNotice", [](engine::Node& parent) { return engine::Ref<engine::Node>(parent.AddChild("notice")); });
  std::vector<bool> badge;
  SystemManager::updateNoticeNotify = engine::Action<bool>::Free([&](bool hasNew) { badge.push_back(hasNew); });
  frames.Step();
  system->noticeJSON = engine::Json::array({{{"id", 1}}});
  EXPECT_TRUE(system->CheckNewNotice()) << "nothing stored yet";

  // The popups are never closed, so the count adds up over the test: 1, then 2, then 3.
  auto opened = [] {
    int n = 0;
    for (auto& popup : engine::ui::Popups::Active()) n += popup->key == "QuillPopupNotice";
    return n;
  };
  SystemManager::ShowNoticePopup(false);
  SystemManager::ShowNoticePopup(false);
  EXPECT_EQ(opened(), 1);
  // One entry after two calls: the second call on the same day opens nothing and does not tell the
  // badge either.
  EXPECT_EQ(badge, std::vector<bool>{true});
  system->SaveNoticeData();
  EXPECT_FALSE(system->CheckNewNotice());
  SystemManager::ShowNoticePopup(true);
  EXPECT_EQ(opened(), 2) << "forced";
  // A full day is added, so the date changes whatever hour the clock started at.
  frames.clock().Advance(24 * 3600);
  frames.Step();
  SystemManager::ShowNoticePopup(false);
  EXPECT_EQ(opened(), 3) << "the next day";
}

}  // namespace
