/*
 * Checks that the live-texture count rises by one for a picture and one for a render texture, and
 * falls back once nobody holds them.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCount.h"

namespace {

engine::gfx::Bitmap Pixel() {
  engine::gfx::Bitmap bitmap;
  bitmap.width = bitmap.height = 1;
  bitmap.pixels = {255, 255, 255, 255};
  return bitmap;
}

TEST(TextureCount, FollowsEveryTextureAndRenderTextureUntilTheLastHolderLetsGo) {
  // Later checks compare with this, so textures already alive do not disturb the result.
  long before = engine::gfx::LiveTextures();
  auto picture = engine::gfx::Texture::FromBitmap(Pixel(), "pixel");
  auto target = engine::gfx::RenderTexture::Create({4, 4}, "target");
  EXPECT_EQ(engine::gfx::LiveTextures(), before + 2);
  auto shared = picture;
  picture.reset();
  EXPECT_EQ(engine::gfx::LiveTextures(), before + 2) << "still held";
  shared.reset();
  target.reset();
  EXPECT_EQ(engine::gfx::LiveTextures(), before);
}

}  // namespace
