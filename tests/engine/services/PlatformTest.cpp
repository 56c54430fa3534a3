#include <filesystem>

#include <gtest/gtest.h>

#include "engine/services/Platform.h"
#include "support/Frames.h"

namespace {

using namespace engine::services;

TEST(Platform, TheStandInsReadTheirOwnPartsOfTheSettings) {
  vorlane::test::Frames frames;
  auto folder = std::filesystem::temp_directory_path() / ("vorlane_platform_" + std::to_string(::getpid()));
  // The installed platform is shared by the whole process, so this expects that nothing was
  // installed earlier in the same run.
  EXPECT_FALSE(Installed());
  EXPECT_THROW(Current(), std::logic_error);
  engine::Json settings = {{"signIn", {{"offline", true}}},
                           {"ads", {{"countdownSeconds", 2}}},
                           {"store", {{"products", {{"gem_pack", {{"price", 0.99}, {"currency", "EUR"}}}}}}},
                           {"version", "1.0.0"}};
  Install(Platform::Local(settings, folder.string()));
  ASSERT_TRUE(Installed());
  auto& platform = Current();
  EXPECT_EQ(platform.store->GetProduct("gem_pack")->isoCurrencyCode, "EUR");
  // Casting to a reference throws std::bad_cast if another kind of ad service was installed.
  EXPECT_FLOAT_EQ(dynamic_cast<LocalAds&>(*platform.ads).countdownSeconds(), 2);
  auto result = platform.signIn->SignInAnonymously();
  // The sign-in result arrives with a frame, so Get has to come after the step.
  frames.Step();
  EXPECT_EQ(result.Get().failure, AuthFailure::Request);
  EXPECT_TRUE(platform.links && platform.clipboard && platform.analytics && platform.appServices);
  std::filesystem::remove_all(folder);
}

}  // namespace
