/*
 * Holds the project's header values beside the row they came from; validity depends on both.
 */
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

// The project header (node "project").
class StoryData {
 public:
  StoryData() = default;
  explicit StoryData(const engine::Json& row);
  bool isValidData() const { return !originData.is_null() && projectID > 0; }

  // Fails the projectID > 0 test until a row supplies an id.
  int projectID = -1;
  std::string title;
  std::string writer;
  std::string summary;
  std::string original;
  std::string translator;
  // Stands only while no row is read; the row constructor assigns over it.
  int bubbleSetID = 50;

 private:
  engine::Json originData;
};

}  // namespace Vorlane
