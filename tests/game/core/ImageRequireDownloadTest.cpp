/*
 * Downloads pictures from a loopback server into an Image through ImageRequireDownload and checks
 * its color, size, completion flag and callbacks. The fixture counts server hits and callbacks
 * separately, which lets a test tell a real download from a repeat that merely calls back.
 * Callbacks are counted from the fixture's start, so each wait names a running total.
 */
#include <atomic>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Image.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "game/core/views/ImageRequireDownload.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

using Vorlane::ImageRequireDownload;

// A picture of that many pixels, as PNG bytes.
std::string Png(int width, int height) {
  // SavePng writes to a path, so the bytes make a detour through a temporary file that is read
  // back in binary mode.
  vorlane::test::TempFolder folder;
  // Four bytes per pixel, all 255, make an opaque white picture. The cast comes first so that the
  // product is computed as size_t, not int.
  engine::gfx::Bitmap bitmap{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 255)};
  auto path = (folder / "p.png").string();
  EXPECT_TRUE(engine::gfx::SavePng(bitmap, path));
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class RemoteImage : public ::testing::Test {
 protected:
  RemoteImage() : client(frames.runtime()) {
    png = Png(300, 200);
    server.http.Get("/a.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(png, "image/png");
    });
    server.http.Get("/b.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(png, "image/png");
    });
    server.http.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
      // The content type claims a PNG but the bytes do not decode, so the failure arises after a
      // successful transfer.
      res.set_content("not a picture", "image/png");
    });
    engine::Node& node = frames.root().AddChild("Banner");
    image = node.Add<engine::gfx::Image>();
    remote = node.Add<ImageRequireDownload>();
    remote->targetImage = image;
    remote->OnDownloadImage = engine::Callback::Free([this] { ++done; });
    frames.Step();
  }
  // Waits for a running total of callbacks and for an idle client; a second download in the same
  // test therefore waits for 2, not 1.
  bool Settle(int calls) {
    return vorlane::test::StepUntil(frames, [&] { return done >= calls && !client.Busy(); });
  }

  // Declared before client, whose constructor takes this object's runtime: members are initialized
  // in declaration order.
  vorlane::test::Frames frames;
  vorlane::test::LogCapture log;
  engine::net::Client client;
  vorlane::test::LoopbackServer server;
  std::string png;
  // Atomic because the server's handlers raise it on their own threads while the test reads it.
  std::atomic<int> hits = 0;
  int done = 0;
  engine::Ref<engine::gfx::Image> image;
  engine::Ref<ImageRequireDownload> remote;
};

TEST_F(RemoteImage, ShowsThePictureAtItsSizeAndSkipsOnlyARepeatOfIt) {
  remote->useFade = false;
  remote->SetDownloadURL(server.Url("/a.png"), "a", true);
  EXPECT_EQ(image->color().a, 0) << "transparent while it loads";
  ASSERT_TRUE(Settle(1));
  EXPECT_TRUE(remote->isLoadComplete);
  EXPECT_EQ(image->color(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(image->node().rect().sizeDelta, glm::vec2(300, 200));
  // The same address and key call back inside this very call: done is 2 with no frame run, and the
  // server sees no second request.
  remote->SetDownloadURL(server.Url("/a.png"), "a", true);
  EXPECT_EQ(done, 2) << "the repeat only calls back";
  EXPECT_EQ(hits, 1);
  // The address is unchanged, so the key alone makes this a new picture.
  remote->SetDownloadURL(server.Url("/a.png"), "other", false);
  ASSERT_TRUE(Settle(3));
  EXPECT_EQ(hits, 2) << "another key downloads again";
}

TEST_F(RemoteImage, FadesInOverFourTenthsOfASecond) {
  remote->SetDownloadURL(server.Url("/a.png"), "a", false);
  ASSERT_TRUE(Settle(1));
  // Fading starts once the picture has arrived, so alpha is still low here; 0.45 seconds then
  // covers the whole 0.4-second fade.
  EXPECT_LT(image->color().a, 0.5f);
  frames.Run(0.45);
  EXPECT_FLOAT_EQ(image->color().a, 1);
}

TEST_F(RemoteImage, NoAddressAndBadBytesGiveTheNoImageState) {
  remote->SetDownloadURL("", "", false);
  // An empty address calls back at once, before any frame runs, and counts as not loaded.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(remote->isLoadComplete);
  EXPECT_EQ(image->color().a, 0);
  remote->SetDownloadURL(server.Url("/broken.png"), "x", false);
  ASSERT_TRUE(Settle(2));
  EXPECT_FALSE(remote->isLoadComplete);
  EXPECT_FALSE(image->sprite());
  EXPECT_EQ(image->color().a, 0);
}

TEST_F(RemoteImage, ACompletionForAnEarlierAddressIsDropped) {
  remote->useFade = false;
  remote->SetDownloadURL(server.Url("/a.png"), "a", false);
  remote->SetDownloadURL(server.Url("/b.png"), "b", false);
  // Waits for both requests to reach the server and finish, so the first picture's completion has
  // had its chance to be wrongly applied. The extra frame below catches a late callback.
  ASSERT_TRUE(vorlane::test::StepUntil(frames, [&] { return hits == 2 && !client.Busy(); }));
  frames.Step();
  EXPECT_EQ(done, 1) << "only the picture asked for last";
  EXPECT_EQ(remote->imageKey, "b");
  EXPECT_TRUE(remote->isLoadComplete);
}

TEST_F(RemoteImage, AMissingTargetOfTheChosenKindRequestsNothing) {
  // The fixture sets targetImage alone, so choosing the raw kind leaves no target. The call then
  // ends with a log line, without a request or a callback.
  remote->isRawImage = true;
  remote->SetDownloadURL(server.Url("/a.png"), "a", false);
  frames.Run(0.2);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(log.Contains("No target RawImage here"));
}

}  // namespace
