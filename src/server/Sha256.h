#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace server {

// Lower-case hexadecimal SHA-256 of a text or of a file's bytes.
std::string Sha256Hex(std::string_view data);
std::string Sha256File(const std::filesystem::path& file);

}  // namespace server
