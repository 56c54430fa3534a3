#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace server {

// One table row with the line it came from, so that a fault can name its place.
struct TsvRow {
  int line = 0;
  std::map<std::string, std::string> cells;
  const std::string& Get(const std::string& column) const;
};

// A tab-separated table: the first non-comment line names the columns; lines starting with "#" and
// empty lines are skipped. Throws SampleError naming the file and line of a malformed row.
std::vector<TsvRow> ReadTsv(const std::filesystem::path& file, std::vector<std::string>* columns = nullptr);

}  // namespace server
