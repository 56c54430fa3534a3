#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// File operations shared by everything that keeps files under the data folder.
namespace engine::store {

using Bytes = std::vector<uint8_t>;

// Writes the whole file or leaves the old one as it was: the bytes go to a temporary file beside it,
// reach the disk, and then take its name in one step. A kill at any moment leaves either file whole.
// Makes the folders on the way. The file gets the permission bits of `mode` (0600 for secrets), less
// the umask. False, with the reason in `error`, when it could not.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr, unsigned mode = 0644);
inline bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr,
                                unsigned mode = 0644) {
  return WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error, mode);
}

// Removes the temporary files that writes killed halfway left below the folder.
void RemoveLeftovers(const std::filesystem::path& folder);

// The whole file, or nothing when it cannot be read.
std::optional<Bytes> ReadFile(const std::filesystem::path& path);

// Whether a key that names a file below a folder stays inside it. Keys come from the server, so one
// that is empty, absolute, climbs with "..", or holds a NUL or a backslash is refused; `why` says
// which. Components are separated by "/".
bool IsSafeKey(std::string_view key, std::string* why = nullptr);

// The key as it may stand in a log line: control characters shown escaped.
std::string Printable(std::string_view key);

}  // namespace engine::store
