#pragma once

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

// The JSON writer's test: on start, a list of ten small objects is built and written to the log.
class litTester : public engine::Component {
 public:
  static constexpr int kEntries = 10;
  // {"list": [{"id": i, "name": "i_name", "height": i times a whole number from 1 to 99}, ...]}
  static engine::Json MakeList();

 protected:
  void Start() override;
};
