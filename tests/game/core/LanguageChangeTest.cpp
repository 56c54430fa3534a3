/*
 * Checks the order of events after a change of language or account: a new login goes out, the user
 * data is read, and then a "ChangeLang" signal is sent. No server answers here; the tests finish
 * the login themselves by setting completeReadUserData. The fixture notes the frame time of each
 * signal, so both count and delay can be checked.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Signals.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::SystemManager;

class LanguageChange : public ::testing::Test {
 protected:
  LanguageChange() {
    system = frames.root().AddChild("System").Add<SystemManager>();
    user = frames.root().AddChild("User").Add<Vorlane::UserManager>();
    listener = engine::ui::Signals::AddListener(
        engine::Action<const engine::ui::Signal&>::Free([this](const engine::ui::Signal& s) {
          if (s.name == "ChangeLang") signalTimes.push_back(frames.runtime().time().time);
        }));
    frames.Step();
  }
  // The listener captures this fixture and is registered outside it, so it must be removed before
  // the fixture goes.
  ~LanguageChange() override { engine::ui::Signals::RemoveListener(listener); }

  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::Ref<SystemManager> system;
  engine::Ref<Vorlane::UserManager> user;
  std::vector<double> signalTimes;
  int listener = 0;
};

TEST_F(LanguageChange, StoresTheCodeLogsInAgainAndSignalsOnceTheUserIsRead) {
  system->ChangeLang("RU");
  EXPECT_EQ(system->currentAppLanguageCode, "RU");
  EXPECT_EQ(Vorlane::SaveFile::GetString("currentLang"), "RU");
  EXPECT_FALSE(user->completeReadUserData) << "the login went out again";
  frames.Run(0.5);
  EXPECT_TRUE(signalTimes.empty()) << "waits for the new login";
  // Stands in for the login's answer; the signal follows within the next frames.
  user->completeReadUserData = true;
  frames.Run(0.1);
  ASSERT_EQ(signalTimes.size(), 1u);
  EXPECT_FALSE(log.Contains("popup QuillPopupAutoDestroy")) << "no alert for a language";
}

TEST_F(LanguageChange, AnEmptyCodeKeepsTheLanguage) {
  system->currentAppLanguageCode = "JA";
  // An empty code is logged and ignored rather than stored.
  system->SaveLanguage("");
  EXPECT_EQ(system->currentAppLanguageCode, "JA");
  EXPECT_TRUE(log.Contains("No target langugage"));
}

TEST_F(LanguageChange, AnAccountChangeAlertsAndSignalsThreeSecondsLater) {
  SystemManager::SetLocalizedTable(engine::Json::parse(R"({"6506": {"EN": "Switching accounts..."}})"));
  system->currentAppLanguageCode = "EN";
  system->ChangeAccount();
  // Set at once, so the alert's duration is what still holds the signal back.
  user->completeReadUserData = true;
  frames.Run(0.2);
  EXPECT_TRUE(log.Contains("popup QuillPopupAutoDestroy"));
  EXPECT_TRUE(signalTimes.empty());
  // Taken up to 0.2 seconds after the alert appeared, so the measured delay may fall short by that
  // much; the tolerance of 0.25 allows for it.
  double shown = frames.runtime().time().time;
  frames.Run(3.2);
  ASSERT_EQ(signalTimes.size(), 1u);
  EXPECT_NEAR(signalTimes[0] - shown, SystemManager::kAccountChangeAlertSeconds, 0.25);
}

}  // namespace
