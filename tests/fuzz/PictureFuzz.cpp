// Downloaded pictures: any bytes decode to a picture within the size limit or to nothing. Run it with
// -close_fd_mask=3: every refused input writes an error line.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Log.h"
#include "engine/gfx/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::log::SetThreshold(engine::log::Level::Warning), true);
  (void)quiet;
  engine::gfx::Bitmap bitmap = engine::gfx::DecodePicture(std::span(data, size), "fuzz");
  if (!bitmap.empty() && (bitmap.width > engine::gfx::kMaxPictureSide || bitmap.height > engine::gfx::kMaxPictureSide ||
                          bitmap.pixels.size() != size_t(bitmap.width) * bitmap.height * 4))
    std::abort();
  return 0;
}
