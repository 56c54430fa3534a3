/*
 * Opens links through the desktop's opener and keeps the clipboard. A link has to pass
 * IsOpenableLink before the launcher, Spawn unless another was given, starts a detached program.
 * Clipboard text goes to SDL when its video part is running, with a copy held here for when it is
 * not.
 */
#include "engine/services/System.h"

#include <cctype>
#include <cstdlib>

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine::services {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Whether a program named without a path can be found, so a missing opener is told apart from a
// started one (the started program's own fate is not waited for).
bool OnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  // Used only when PATH is unset; a PATH that is set but empty finds nothing.
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    size_t end = rest.find(':');
    std::string folder(rest.substr(0, end));
    // Steps past the colon: "/usr/bin:/bin" leaves "/bin", and after the last folder the rest is
    // empty, which ends the loop.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (!StartsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != '@' && host.front() != ':';
  }
  // "mailto:" alone is seven characters, so at least one more has to follow.
  return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

SystemLinks::SystemLinks(Launch launch) : launch_(launch ? std::move(launch) : Launch(&SystemLinks::Spawn)) {}

bool SystemLinks::Open(const std::string& url) {
  if (!IsOpenableLink(url)) {
    log::Warning("refused to open a link that is not http, https or mailto");
    return false;
  }
  // The link is an argument of its own and Spawn runs no shell, so characters such as & or ; in it
  // keep no special meaning.
  if (!launch_({"xdg-open", url})) {
    log::Warning("the system could not be asked to open a link");
    return false;
  }
  return true;
}

bool SystemLinks::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty() || !OnPath(argv[0])) return false;
  std::vector<char*> args;
  // The pointers lead into argv's strings, which stay alive for the whole call; execvp needs the
  // null entry that follows.
  for (auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Fork twice, so the opener is nobody's child to wait for and leaves no zombie behind.
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    // Its output must not mix with ours: the driver speaks on standard output.
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, STDIN_FILENO);
      ::dup2(devnull, STDOUT_FILENO);
      ::dup2(devnull, STDERR_FILENO);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated. The child waited for is the
  // short-lived middle one, so this does not last as long as the opener, and the status says
  // nothing of the opener's success.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SystemClipboard::SetText(const std::string& text) {
  // Kept even if SDL refuses the text, so GetText has something to return without a system
  // clipboard.
  own_ = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
    log::Warning("the system clipboard refused the text: {}", SDL_GetError());
}

std::string SystemClipboard::GetText() const {
  // An empty system clipboard also falls back to the last text set here.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return own_;
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated the text, so SDL frees it, after the copy is made.
  SDL_free(text);
  return out;
}

}  // namespace engine::services
