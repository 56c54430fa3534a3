#pragma once

#include <cstdint>
#include <string_view>

namespace Vorlane {

struct SystemConst {
  // 100-nanosecond ticks from the year 1 to 1970-01-01.
  static constexpr int64_t timerTick = 621355968000000000;

  // --- save-file keys of the text table and the language
  static constexpr std::string_view KEY_LOCAL_VER = "localVer";
  static constexpr std::string_view KEY_LOCAL_DATA = "localData";
  static constexpr std::string_view KEY_LANG = "currentLang";

  // --- JSON columns
  static constexpr std::string_view IMAGE_KEY = "image_key";
  static constexpr std::string_view IMAGE_URL = "image_url";

  // The server's milliseconds since 1970-01-01 as 100-nanosecond ticks from the year 1.
  static int64_t ConvertServerTimeTick(int64_t serverTick);
  // The price after a discount fraction, rounded to the nearest integer (a half to the even one).
  static int GetSalePrice(int originPrice, float discount);
};

}  // namespace Vorlane
