#pragma once

#include <cstdlib>
#include <filesystem>

namespace vorlane::test {

// The sample as the build made it (pictures, sounds and models included), or the one VORLANE_SAMPLE names.
inline std::filesystem::path BuiltSample() {
  if (const char* sample = std::getenv("VORLANE_SAMPLE"); sample && *sample) return sample;
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "sample";
}

}  // namespace vorlane::test
