// The test programs' main: error lines in the log fail the test that wrote them.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {
LogCapture* capture = nullptr;
}

struct LogSinkAccess {
  static void Hear(engine::log::Level level, std::string_view line) {
    if (capture) {
      capture->lines_.emplace_back(line);
      if (level == engine::log::Level::Error) capture->errors_.emplace_back(line);
      return;
    }
    if (level == engine::log::Level::Error) ADD_FAILURE() << "error line in the log: " << line;
  }
};

LogCapture::LogCapture() : outer_(capture) { capture = this; }
LogCapture::~LogCapture() { capture = outer_; }

bool LogCapture::Contains(const std::string& text) const {
  for (auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace vorlane::test

// Fontconfig keeps the font sets it builds for the life of the process and frees them only in FcFini,
// which cannot run while Pango still holds fonts: not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  // Tests run without a display or a sound device, and find what the build made; a value set
  // outside wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("VORLANE_ASSETS", VORLANE_TEST_ASSETS, 0);
  setenv("VORLANE_SAMPLE", VORLANE_TEST_SAMPLE, 0);
  testing::InitGoogleTest(&argc, argv);
  engine::log::SetThreshold(engine::log::Level::Debug);
  engine::log::AddSink(&vorlane::test::LogSinkAccess::Hear);
  return RUN_ALL_TESTS();
}
