// Label texts come from the server: any bytes must give valid UTF-8 and Pango markup that parses.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pango/pango.h>

#include "engine/text/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::text::Markup markup = engine::text::ParseMarkup(text, 1024);
  if (!g_utf8_validate(markup.plain.data(), ssize_t(markup.plain.size()), nullptr)) std::abort();
  if (!pango_parse_markup(markup.pango.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) std::abort();
  return 0;
}
