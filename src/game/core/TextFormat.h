#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Vorlane {

// Fills a pattern that arrives from outside (a localized text with {0}, {1} ...). A pattern with a bad
// or missing placeholder is shown as it stands rather than failing the caller.
template <class... A>
std::string FormatText(std::string_view pattern, const A&... args) {
  try {
    return fmt::format(fmt::runtime(pattern), args...);
  } catch (const fmt::format_error& error) {
    engine::log::Warning("cannot fill the text \"{}\": {}", pattern, error.what());
    return std::string(pattern);
  }
}

}  // namespace Vorlane
