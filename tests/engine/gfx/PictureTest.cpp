#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/internal/Shrink.h"
#include "support/LogGuard.h"

namespace {

using engine::gfx::Bitmap;
using engine::gfx::Texture;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Picture, SavedPngReadsBackPremultipliedWithRowsBottomUp) {
  Bitmap b = paint::Solid(3, 2, {0, 0, 0, 0});
  auto set = [&](int x, int y, glm::u8vec4 c) { std::copy(&c[0], &c[0] + 4, &b.pixels[(y * 3 + x) * 4]); };
  set(0, 0, {255, 0, 0, 255});
  set(2, 1, {0, 100, 0, 128});  // premultiplied: straight green 199 at half alpha
  std::string path = testing::TempDir() + "/picture.png";
  ASSERT_TRUE(engine::gfx::SavePng(b, path));
  auto texture = Texture::FromFile(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->size(), glm::ivec2(3, 2));
  Bitmap back = engine::gfx::LoadPicture(path);
  EXPECT_PIXEL(back, 0, 0, glm::u8vec4(255, 0, 0, 255));
  EXPECT_PIXEL(back, 2, 1, glm::u8vec4(0, 100, 0, 128));
  EXPECT_PIXEL(back, 1, 1, glm::u8vec4(0, 0, 0, 0));
  EXPECT_EQ(back.StraightAt(2, 1).g, 199);
  std::remove(path.c_str());
}

TEST(Picture, BadPicturesGiveOneErrorAndNothing) {
  std::string path = testing::TempDir() + "/huge.png";
  ASSERT_TRUE(engine::gfx::SavePng(paint::Solid(2, 2, {1, 2, 3, 255}), path));
  std::vector<uint8_t> png = ReadFile(path);
  std::remove(path.c_str());
  ASSERT_GT(png.size(), 24u);
  // The same file claiming 20000 × 2 pixels: refused from its header, before anything is decoded.
  std::vector<uint8_t> huge = png;
  huge[16] = 0, huge[17] = 0, huge[18] = 0x4e, huge[19] = 0x20;
  // A JPEG start with a frame header of 9000 × 9000.
  std::vector<uint8_t> jpeg{0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x23, 0x28, 0x23, 0x28, 0x03, 0, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  for (const Case& c : {Case{"garbage", {1, 2, 3, 4, 5, 6, 7, 8}, "cannot be decoded"}, Case{"empty", {}, "empty"},
                        Case{"truncated", std::vector<uint8_t>(png.begin(), png.begin() + 30), "cannot be decoded"},
                        Case{"huge", huge, "too large"}, Case{"hugejpeg", jpeg, "too large"},
                        // Other formats are not pictures here, however small they claim to be.
                        Case{"gif", {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0}, "not a PNG or JPEG"}}) {
    vorlane::test::LogCapture log;
    EXPECT_EQ(Texture::FromBytes(c.bytes, c.name), nullptr) << c.name;
    ASSERT_EQ(log.errors().size(), 1u) << c.name;
    EXPECT_NE(log.errors()[0].find(c.name), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(c.says), std::string::npos) << log.errors()[0];
  }
  vorlane::test::LogCapture log;
  EXPECT_EQ(Texture::FromFile(testing::TempDir() + "/missing.png"), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
}

// A picture kept smaller is reduced while it decodes, row by row from the decoder's pixels: the same
// pixels as reducing the whole decoded picture, whose own size the caller still learns.
TEST(Picture, DecodingIntoASmallerSizeGivesWhatReducingTheWholeGives) {
  Bitmap b{300, 200, {}};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      uint8_t a = uint8_t((x + 2 * y) % 256);
      b.pixels.insert(b.pixels.end(), {uint8_t(a * x / 300), uint8_t(a * y / 200), uint8_t(a / 2), a});
    }
  std::string path = testing::TempDir() + "/gradient.png";
  ASSERT_TRUE(engine::gfx::SavePng(b, path));
  std::vector<uint8_t> png = ReadFile(path);
  std::remove(path.c_str());
  glm::ivec2 seen{0};
  Bitmap reduced = engine::gfx::internal::DecodePicture(png, "gradient", [&](glm::ivec2 size) {
    seen = size;
    return glm::ivec2(117, 78);
  });
  Bitmap whole = engine::gfx::DecodePicture(png, "gradient");
  EXPECT_EQ(seen, glm::ivec2(300, 200));
  ASSERT_EQ(reduced.size(), glm::ivec2(117, 78));
  EXPECT_EQ(reduced.pixels, engine::gfx::internal::Shrink(whole, {117, 78}).pixels);
  EXPECT_EQ(whole.size(), glm::ivec2(300, 200));
}

// Each target pixel is the mean of the source area it covers, partly covered pixels in part: checked
// against the area sums worked out directly, for ratios that split source pixels across target rows
// and columns.
TEST(Picture, ShrinkingAveragesTheAreaEachPixelCovers) {
  for (auto [from, to] : {std::pair{glm::ivec2(8, 8), glm::ivec2(4, 4)},
                          {glm::ivec2(13, 11), glm::ivec2(5, 4)},
                          {glm::ivec2(7, 9), glm::ivec2(7, 2)},
                          {glm::ivec2(10, 3), glm::ivec2(3, 3)}}) {
    Bitmap b{from.x, from.y, {}};
    for (int i = 0; i < from.x * from.y * 4; ++i) b.pixels.push_back(uint8_t((i * 37 + i / 4 * 11) % 256));
    Bitmap shrunk = engine::gfx::internal::Shrink(b, to);
    ASSERT_EQ(shrunk.size(), to);
    double sx = double(from.x) / to.x, sy = double(from.y) / to.y;
    auto overlap = [](double a0, double a1, int p) {
      return std::max(0.0, std::min(a1, p + 1.0) - std::max(a0, double(p)));
    };
    for (int ty = 0; ty < to.y; ++ty)
      for (int tx = 0; tx < to.x; ++tx)
        for (int c = 0; c < 4; ++c) {
          double sum = 0;
          for (int y = 0; y < from.y; ++y)
            for (int x = 0; x < from.x; ++x)
              sum += b.pixels[(size_t(y) * from.x + x) * 4 + c] * overlap(tx * sx, (tx + 1) * sx, x) *
                     overlap(ty * sy, (ty + 1) * sy, y);
          EXPECT_NEAR(shrunk.pixels[(size_t(ty) * to.x + tx) * 4 + c], sum / (sx * sy), 1.0)
              << from.x << "x" << from.y << " to " << to.x << "x" << to.y << " at " << tx << "," << ty;
        }
  }
}

}  // namespace
