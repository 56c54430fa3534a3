#include "server/Tsv.h"

#include <fstream>

#include "server/SampleError.h"

namespace server {
namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cells;
}

}  // namespace

const std::string& TsvRow::Get(const std::string& column) const {
  static const std::string empty;
  auto it = cells.find(column);
  return it == cells.end() ? empty : it->second;
}

std::vector<TsvRow> ReadTsv(const std::filesystem::path& file, std::vector<std::string>* columnsOut) {
  std::ifstream in(file);
  if (!in) throw SampleError(file, 0, "cannot be read");
  std::vector<std::string> columns;
  std::vector<TsvRow> rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto cells = SplitTabs(line);
    if (columns.empty()) {
      columns = cells;
      for (auto& name : columns)
        if (name.empty()) throw SampleError(file, number, "a column has no name");
      continue;
    }
    if (cells.size() > columns.size())
      throw SampleError(file, number, fmt::format("{} cells where the header names {}", cells.size(), columns.size()));
    TsvRow row{number, {}};
    for (size_t i = 0; i < cells.size(); ++i) row.cells[columns[i]] = cells[i];
    rows.push_back(std::move(row));
  }
  if (columnsOut) *columnsOut = columns;
  return rows;
}

}  // namespace server
