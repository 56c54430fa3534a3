#include "engine/gfx/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/gfx/internal/Shrink.h"

namespace engine::gfx {

namespace {

void InitDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | p[2] << 8 | p[3]; }

enum class Format { Png, Jpeg };
struct Header {
  Format format;
  glm::ivec2 size;
};

// The format and size as the picture's header states them, read before anything is decoded, so an
// enormous picture is refused before its pixels are allocated. Only PNG and JPEG are pictures here:
// the decoder library knows many more formats, and each would need a size check of its own.
std::optional<Header> ReadHeader(std::span<const uint8_t> b) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0)
    return Header{Format::Png,
                  {int(std::min<uint32_t>(BigEndian32(&b[16]), INT32_MAX)),
                   int(std::min<uint32_t>(BigEndian32(&b[20]), INT32_MAX))}};
  if (b.size() >= 4 && b[0] == 0xff && b[1] == 0xd8) {
    size_t i = 2;
    while (i + 9 < b.size()) {
      if (b[i] != 0xff) return std::nullopt;
      uint8_t marker = b[i + 1];
      if (marker == 0xff) {
        ++i;
        continue;
      }
      size_t length = size_t(b[i + 2]) << 8 | b[i + 3];
      // Start of frame markers (C0..CF but C4, C8 and CC) carry the size.
      if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
        return Header{Format::Jpeg, {int(b[i + 7]) << 8 | b[i + 8], int(b[i + 5]) << 8 | b[i + 6]}};
      if (length < 2) return std::nullopt;
      i += 2 + length;
    }
  }
  return std::nullopt;
}

bool TooLarge(glm::ivec2 size) { return size.x > kMaxPictureSide || size.y > kMaxPictureSide; }

}  // namespace

glm::u8vec4 Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

glm::u8vec4 Bitmap::StraightAt(int x, int y) const {
  glm::u8vec4 p = At(x, y);
  if (p.a == 0) return {0, 0, 0, 0};
  auto un = [&](uint8_t c) { return uint8_t(std::min(255, (c * 255 + p.a / 2) / p.a)); };
  return {un(p.r), un(p.g), un(p.b), p.a};
}

namespace {

// A source row, premultiplied, by its index from the bottom; the pointer holds until the next call.
using RowSource = std::function<const uint8_t*(int y)>;

// Each source row is read once, shrunk across, and handed to every target row it overlaps, with the
// part of it that lies in that row; a target row is written once its last source row is in.
Bitmap ShrinkRows(glm::ivec2 from, const RowSource& source, glm::ivec2 size) {
  Bitmap out{size.x, size.y, std::vector<uint8_t>(size_t(size.x) * size.y * 4)};
  float stepX = float(from.x) / float(size.x), stepY = float(from.y) / float(size.y);
  // Which source columns cover each target column, and how much of each: the same for every row, so
  // worked out once (a background is shrunk while a page loads, and the player waits for it).
  struct Tap {
    int x;
    float weight;
  };
  std::vector<Tap> taps;
  std::vector<size_t> firstTap(size_t(size.x) + 1, 0);
  for (int tx = 0; tx < size.x; ++tx) {
    float x0 = float(tx) * stepX, x1 = x0 + stepX;
    for (int x = int(x0); x < from.x && float(x) < x1; ++x)
      taps.push_back({x, std::min(x1, float(x + 1)) - std::max(x0, float(x))});
    firstTap[size_t(tx) + 1] = taps.size();
  }
  const float area = stepX * stepY;
  std::vector<float> row(size_t(size.x) * 4), sum(size_t(size.x) * 4);
  int ty = 0;
  auto finish = [&] {
    uint8_t* target = &out.pixels[size_t(ty) * size.x * 4];
    // Rounded half up, as the values are never negative.
    for (size_t i = 0; i < sum.size(); ++i) target[i] = uint8_t(std::clamp(sum[i] / area + 0.5f, 0.0f, 255.0f));
    std::fill(sum.begin(), sum.end(), 0.0f);
    ++ty;
  };
  for (int y = 0; y < from.y && ty < size.y; ++y) {
    const uint8_t* line = source(y);
    for (int tx = 0; tx < size.x; ++tx) {
      float r = 0, g = 0, b = 0, a = 0;
      for (size_t t = firstTap[size_t(tx)]; t < firstTap[size_t(tx) + 1]; ++t) {
        const uint8_t* p = &line[size_t(taps[t].x) * 4];
        float w = taps[t].weight;
        r += float(p[0]) * w;
        g += float(p[1]) * w;
        b += float(p[2]) * w;
        a += float(p[3]) * w;
      }
      float* into = &row[size_t(tx) * 4];
      into[0] = r;
      into[1] = g;
      into[2] = b;
      into[3] = a;
    }
    while (ty < size.y) {
      float y0 = float(ty) * stepY, y1 = y0 + stepY;
      float weightY = std::min(y1, float(y + 1)) - std::max(y0, float(y));
      if (weightY > 0)
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += row[i] * weightY;
      if (y1 > float(y + 1)) break;  // this target row goes on into the next source row
      finish();
    }
  }
  while (ty < size.y) finish();
  return out;
}

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The decoded picture as RGBA or RGB bytes, or nothing with an error line.
Surface DecodeSurface(std::span<const uint8_t> bytes, std::string_view what) {
  if (bytes.empty()) {
    log::Error("picture {} is empty", what);
    return nullptr;
  }
  auto header = ReadHeader(bytes);
  if (!header) {
    log::Error("picture {} cannot be decoded: not a PNG or JPEG picture", what);
    return nullptr;
  }
  if (TooLarge(header->size)) {
    log::Error("picture {} is too large: {}x{} (at most {} a side)", what, header->size.x, header->size.y,
               kMaxPictureSide);
    return nullptr;
  }
  InitDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Surface surface;
  if (rw) {
    surface.reset(header->format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    SDL_RWclose(rw);
  }
  if (!surface) {
    log::Error("picture {} cannot be decoded: {}", what, IMG_GetError());
    return nullptr;
  }
  if (TooLarge({surface->w, surface->h}) || surface->w <= 0 || surface->h <= 0) {
    log::Error("picture {} is too large: {}x{} (at most {} a side)", what, surface->w, surface->h, kMaxPictureSide);
    return nullptr;
  }
  // The two layouts the decoders give are read as they are; any other is converted first.
  Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_RGB24) return surface;
  Surface rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) log::Error("picture {} cannot be converted: {}", what, SDL_GetError());
  return rgba;
}

// Row y from the bottom of the surface, premultiplied RGBA, into out.
void ReadRow(const SDL_Surface& surface, int y, uint8_t* out) {
  // Rows come top down; ours go bottom up.
  const uint8_t* src = static_cast<const uint8_t*>(surface.pixels) + size_t(surface.h - 1 - y) * surface.pitch;
  if (surface.format->format == SDL_PIXELFORMAT_RGB24) {
    for (int x = 0; x < surface.w; ++x, src += 3, out += 4) {
      out[0] = src[0];
      out[1] = src[1];
      out[2] = src[2];
      out[3] = 255;
    }
    return;
  }
  for (int x = 0; x < surface.w; ++x, src += 4, out += 4) {
    unsigned a = src[3];
    out[0] = uint8_t((src[0] * a + 127) / 255);
    out[1] = uint8_t((src[1] * a + 127) / 255);
    out[2] = uint8_t((src[2] * a + 127) / 255);
    out[3] = uint8_t(a);
  }
}

}  // namespace

Bitmap DecodePicture(std::span<const uint8_t> bytes, std::string_view what) {
  return internal::DecodePicture(bytes, what, [](glm::ivec2 size) { return size; });
}

Bitmap internal::DecodePicture(std::span<const uint8_t> bytes, std::string_view what, const KeptSize& keep) {
  Surface surface = DecodeSurface(bytes, what);
  if (!surface) return {};
  glm::ivec2 size{surface->w, surface->h}, kept = keep(size);
  SDL_LockSurface(surface.get());
  Bitmap bitmap;
  if (kept == size) {
    bitmap = Bitmap{size.x, size.y, std::vector<uint8_t>(size_t(size.x) * size.y * 4)};
    for (int y = 0; y < size.y; ++y) ReadRow(*surface, y, &bitmap.pixels[size_t(y) * size.x * 4]);
  } else {
    std::vector<uint8_t> line(size_t(size.x) * 4);
    bitmap = ShrinkRows(
        size,
        [&](int y) {
          ReadRow(*surface, y, line.data());
          return line.data();
        },
        kept);
  }
  SDL_UnlockSurface(surface.get());
  return bitmap;
}

Bitmap internal::Shrink(const Bitmap& source, glm::ivec2 size) {
  return ShrinkRows(source.size(), [&](int y) { return &source.pixels[size_t(y) * source.width * 4]; }, size);
}

Bitmap LoadPicture(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    log::Error("picture {} cannot be read: {}", path, SDL_GetError());
    return {};
  }
  Sint64 size = SDL_RWsize(rw);
  std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
  size_t read = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  bytes.resize(read);
  return DecodePicture(bytes, path);
}

bool SavePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.empty()) {
    log::Error("cannot save {}: the picture is empty", path);
    return false;
  }
  InitDecoders();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::Error("cannot save {}: {}", path, SDL_GetError());
    return false;
  }
  SDL_LockSurface(surface);
  for (int y = 0; y < bitmap.height; ++y) {
    uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + size_t(bitmap.height - 1 - y) * surface->pitch;
    for (int x = 0; x < bitmap.width; ++x, dst += 4) {
      glm::u8vec4 p = bitmap.StraightAt(x, y);
      dst[0] = p.r, dst[1] = p.g, dst[2] = p.b, dst[3] = p.a;
    }
  }
  SDL_UnlockSurface(surface);
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) log::Error("cannot save {}: {}", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine::gfx
