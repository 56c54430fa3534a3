#pragma once

#include <string>
#include <vector>

namespace vorlane::test {

// Error lines fail the running test, unless a LogCapture is open: then they are collected for the
// test to check. Warnings are collected too.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;

 private:
  friend struct LogSinkAccess;
  std::vector<std::string> errors_;
  std::vector<std::string> lines_;
  LogCapture* outer_;
};

}  // namespace vorlane::test
