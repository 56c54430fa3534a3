#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

// Opens web pages in the system's browser and "mailto:" links in its mail handler.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False, with a warning, for anything but an http, https or mailto address.
  virtual bool Open(const std::string& url) = 0;
};

// Whether the address is one the system may be asked to open: http or https with a host, or mailto,
// and no blanks or control characters.
bool IsOpenableLink(std::string_view url);

// Hands the address to the desktop's opener (xdg-open) as one argument of a program started without
// a shell, detached, its output kept away from ours.
class SystemLinks final : public LinkOpener {
 public:
  // Starts a program from its argument vector; true when it started. The default forks and execs.
  using Launch = std::function<bool(const std::vector<std::string>& argv)>;
  explicit SystemLinks(Launch launch = {});
  bool Open(const std::string& url) override;

  static bool Spawn(const std::vector<std::string>& argv);

 private:
  Launch launch_;
};

// The system clipboard's text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

// Through the window system while there is one; without a display, a clipboard of the process's own.
class SystemClipboard final : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() const override;

 private:
  std::string own_;
};

}  // namespace engine::services
