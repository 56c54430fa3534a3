#include <string>

#include <gtest/gtest.h>

#include "lab/CentralTester.h"
#include "lab/LabWorld.h"

namespace {

using vorlane::test::LabWorld;

// The central server lets this package in and refuses an unknown one (201) and an old version (202),
// as a real one would; the tester keeps what a successful answer says and logs every answer.
TEST(CentralTester, EachButtonAsksTheCentralServerAndLogsItsAnswer) {
  LabWorld world("CentralTester");
  auto tester = world.Find<Vorlane::CentralTester>();
  ASSERT_TRUE(tester);

  ASSERT_TRUE(world.Tap("OnClickInit"));
  ASSERT_TRUE(world.StepUntilLogged("App project id : [1]"));
  EXPECT_TRUE(world.log().Contains("OnCentralInitialize Start"));
  EXPECT_TRUE(world.log().Contains("App status : [live]"));
  EXPECT_TRUE(world.log().Contains("App install url : []"));
  EXPECT_FALSE(world.log().Contains("UPDATE REQUIRED!!!!"));
  EXPECT_EQ(tester->currentAppStatus, "live");
  EXPECT_TRUE(tester->currentServerURL.starts_with("http://127.0.0.1:")) << tester->currentServerURL;
  EXPECT_TRUE(world.log().Contains("App server url : [" + tester->currentServerURL + "]"));

  struct Case {
    const char* button;
    const char* resultCode;
  };
  for (auto [button, code] : {Case{"OnClickInvalidClientInit", "201/"}, Case{"OnClickInvalidVersionInit", "202/"}}) {
    SCOPED_TRACE(button);
    int before = world.Count("OnCentralInitialize Start");
    ASSERT_TRUE(world.Tap(button));
    ASSERT_TRUE(world.StepUntil([&] { return world.Count("OnCentralInitialize Start") > before; }));
    world.driver().Step(0.1);
    ASSERT_TRUE(world.log().Contains(code));
    // A refusal keeps what the last answer that let the client in said.
    EXPECT_EQ(tester->currentAppStatus, "live");
  }
  // The screen shows the kept fields.
  auto fields = world.Seen("fields");
  ASSERT_TRUE(fields);
  EXPECT_NE((*fields)["text"].get<std::string>().find("live"), std::string::npos);
  EXPECT_TRUE(world.log().errors().empty()) << testing::PrintToString(world.log().errors());
}

// An answer for a client that must be updated says so in the log.
TEST(CentralTester, AnUpdateStatusIsLoggedAsRequired) {
  LabWorld world("CentralTester");
  auto tester = world.Find<Vorlane::CentralTester>();
  Vorlane::CentralResponse::CentralApplication app("update", "http://game/", "1", "http://store/", "", "", "", 1);
  tester->OnCentralInitialize(&app, nullptr);
  EXPECT_TRUE(world.log().Contains("UPDATE REQUIRED!!!!"));
  EXPECT_EQ(tester->currentInstallURL, "http://store/");
  for (const char* status : {"test", "review", "close"}) {
    int before = world.Count("UPDATE REQUIRED");
    Vorlane::CentralResponse::CentralApplication other(status, "", "1", "", "", "", "", 1);
    tester->OnCentralInitialize(&other, nullptr);
    EXPECT_EQ(world.Count("UPDATE REQUIRED"), before) << status;
    EXPECT_EQ(tester->currentAppStatus, status);
  }
}

}  // namespace
