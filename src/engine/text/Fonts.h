#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// Fonts as the game names them (an asset name per language: "NotoSans", "NotoSansKR", "NotoSansJP",
// "NotoNaskhArabic", "NotoSansArabic") map to font families; whatever a family lacks, fontconfig's
// fallback finds (Hangul, kana, Arabic, Cyrillic all come from the Noto fonts).
class Fonts {
 public:
  // The family of a font asset; an unknown name is taken as a family itself, the empty one is the
  // default ("Noto Sans").
  static std::string Family(std::string_view asset);
  static void Register(std::string asset, std::string family);
  static constexpr const char* kDefault = "NotoSans";
};

}  // namespace engine::text
