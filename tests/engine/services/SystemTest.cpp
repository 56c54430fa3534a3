/*
 * Covers the services that touch the system around the game: opening links, starting programs, the
 * clipboard, product prices, analytics and the dependency check. Links are tested in three layers:
 * which addresses pass, what argument list the opener gets, and what a spawned program really
 * receives. The remaining tests read results back from the service itself or from the captured
 * log.
 */
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "engine/services/Store.h"
#include "engine/services/System.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::services;

TEST(Links, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The first entry names Case so that the type of the whole list can be deduced. The scheme may
  // be in capitals, but a host or mail address must follow it, and a space or line break refuses
  // the link. "--help" would reach the opener as an option.
  for (auto [url, openable] : {
           Case{"https://example.com/privacy_en", true},
           {"HTTP://example.com", true},
           {"http://example.com?x=1", true},
           {"mailto:help@example.com?subject=Hi&body=UID%20%3A%201", true},
           {"https://", false},
           {"https:///path", false},
           {"file:///etc/passwd", false},
           {"javascript:alert(1)", false},
           {"--help", false},
           {"https://example.com/a b", false},
           {"https://example.com/\n", false},
           {"mailto:", false},
           {"", false},
       })
    EXPECT_EQ(IsOpenableLink(url), openable) << url;
}

TEST(Links, TheAddressGoesToTheOpenerAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  // Replaces the real launcher, so nothing is opened and the argument list can be inspected.
  SystemLinks links([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  vorlane::test::LogCapture log;
  EXPECT_TRUE(links.Open("https://example.com/?q=$(id);x"));
  EXPECT_FALSE(links.Open("file:///etc/passwd"));
  // One launch for two calls: the file address was turned down before the launcher was asked.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/?q=$(id);x"}));
}

TEST(Links, SpawnRunsAProgramWithoutAShell) {
  // The space, $(...) and semicolon would be split or expanded by a shell, so the file appears
  // under this exact name just if none was involved.
  fs::path marker = fs::temp_directory_path() / ("vorlane spawn $(echo x);" + std::to_string(::getpid()));
  fs::remove(marker);
  ASSERT_TRUE(SystemLinks::Spawn({"touch", marker.string()}));
  // The program runs on its own after Spawn returns, so its file is polled for, up to 200 times 10
  // ms, or 2 s.
  for (int i = 0; i < 200 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(marker)) << "the name reached the program as it was";
  fs::remove(marker);
  // A program that cannot be found is reported to the caller as a failure.
  EXPECT_FALSE(SystemLinks::Spawn({"vorlane-no-such-opener", "https://example.com"}));
}

TEST(Clipboard, KeepsTextWithoutADisplay) {
  SystemClipboard clipboard;
  clipboard.SetText("UID : 12345");
  EXPECT_EQ(clipboard.GetText(), "UID : 12345");
}

TEST(Store, PricesComeFromTheSettings) {
  vorlane::test::LogCapture log;
  SettingsStore store({{"products",
                        {{"pack_small", {{"price", 4.99}, {"currency", "USD"}}},
                         {"pack_big", {{"price", 1200}, {"currency", "KRW"}}},
                         {"no_price", {{"currency", "USD"}}},
                         {"bad_currency", {{"price", 1}, {"currency", "usd"}}},
                         {"negative", {{"price", -1}, {"currency", "EUR"}}}}}});
  ASSERT_TRUE(store.GetProduct("pack_small"));
  EXPECT_DOUBLE_EQ(store.GetProduct("pack_small")->localizedPrice, 4.99);
  EXPECT_EQ(store.GetProduct("pack_big")->isoCurrencyCode, "KRW");
  for (auto id : {"no_price", "bad_currency", "negative", "unknown"}) EXPECT_FALSE(store.GetProduct(id)) << id;
  // One line for each of the three faulty products; looking up "unknown" adds none.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Analytics, EventsGoToTheLogAndTheDependencyCheckRunsOnce) {
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  LogAnalytics analytics;
  analytics.TrackEvent("ab12cd");
  EXPECT_TRUE(log.Contains("ab12cd"));
  LocalAppServices app;
  auto first = app.CheckDependencies();
  auto second = app.CheckDependencies();
  // Both checks were asked for before this step, and the one frame completes them both.
  frames.Step();
  ASSERT_TRUE(first.Ready());
  EXPECT_EQ(first.Get(), DependencyStatus::Available);
  EXPECT_TRUE(second.Ready());
}

}  // namespace
