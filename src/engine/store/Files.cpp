/*
 * Writes files by building a temporary copy and renaming it over the target, and reads them back
 * whole. It also checks and prints the keys that name files. WriteFileAtomically and
 * RemoveLeftovers share one naming pattern, a leading dot with ".tmp-" further on, so a change to
 * it must be made in both. Failures come back as return values with an optional reason.
 */
#include "engine/store/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::store {
namespace {

std::string SystemError(int code) { return std::strerror(code); }

// Data reaches the disk; so does the new name, which lives in the folder.
bool SyncFolder(const std::filesystem::path& folder) {
  // A folder can only be opened for reading, which is enough for fsync.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error,
                         unsigned mode) {
  auto fail = [&](std::string why) {
    if (error) *error = fmt::format("{}: {}", path.string(), why);
    return false;
  };
  std::error_code ec;
  auto folder = path.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(ec.message());
  }
  static std::atomic<unsigned> counter = 0;
  // The process id keeps two processes apart and the counter two threads of one process:
  // "data/a.txt" in process 4120 first gives "data/.a.txt.tmp-4120-0". It sits in the target's own
  // folder because rename cannot cross file systems.
  auto temporary = folder / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), counter++);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return fail(SystemError(errno));
  // A leftover of the same name keeps its old mode through open(): take away what `mode` does not give.
  if (struct stat status{}; ::fstat(fd, &status) == 0 && (status.st_mode & ~static_cast<mode_t>(mode) & 07777))
    ::fchmod(fd, status.st_mode & static_cast<mode_t>(mode) & 07777);
  size_t written = 0;
  // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next round starts at
  // offset 4 with 6 left. Empty input skips the loop and gives an empty file.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is copied first, since close and remove may overwrite it.
      int code = errno;
      ::close(fd);
      std::filesystem::remove(temporary, ec);
      return fail(SystemError(code));
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int code = errno;
    std::filesystem::remove(temporary, ec);
    return fail(SystemError(code));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int code = errno;
    std::filesystem::remove(temporary, ec);
    return fail(SystemError(code));
  }
  // A bare file name has an empty parent path, which open would reject, so "." stands for it.
  SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
  return true;
}

void RemoveLeftovers(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> leftovers;
  // Paths are gathered first and removed afterwards, so the walk never steps through a folder that
  // is changing. A missing folder sets ec and the loop does not run.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    auto name = it->path().filename().string();
    if (name.starts_with(".") && name.find(".tmp-") != std::string::npos && it->is_regular_file(ec))
      leftovers.push_back(it->path());
  }
  for (auto& path : leftovers) std::filesystem::remove(path, ec);
}

std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size < 0) return std::nullopt;
  in.seekg(0);
  Bytes bytes(static_cast<size_t>(size));
  // An empty file skips the read and returns empty Bytes, which callers can tell from nullopt.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

bool IsSafeKey(std::string_view key, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (key.empty()) return refuse("empty");
  if (key.find('\0') != std::string_view::npos) return refuse("holds a NUL");
  if (key.find('\\') != std::string_view::npos) return refuse("holds a backslash");
  if (key.front() == '/') return refuse("absolute");
  size_t start = 0;
  // The "<=" gives a trailing slash its last, empty part: for "a/" the second round starts at 2,
  // the key's size, and refuses it. For "a/b" start becomes 4 and the loop ends.
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    auto part = key.substr(start, end - start);
    if (part == "..") return refuse("climbs out with \"..\"");
    if (part.empty() || part == ".") return refuse("has an empty or \".\" component");
    start = end + 1;
  }
  return true;
}

std::string Printable(std::string_view key) {
  std::string out;
  // The unsigned type keeps bytes from 0x80 up above the 0x20 test, so UTF-8 text passes unchanged
  // while a newline becomes "\x0a".
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace engine::store
