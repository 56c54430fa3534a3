#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace server {

// A fault in the sample's sources; the server refuses to start on one and names the place.
struct SampleError : std::runtime_error {
  SampleError(const std::filesystem::path& file, int line, const std::string& message)
      : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, message)
                                    : fmt::format("{}: {}", file.string(), message)) {}
};

}  // namespace server
