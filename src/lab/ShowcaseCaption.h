#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"
#include "lab/ModelShelf.h"

namespace Vorlane::lab {

// Under the stage of the model scenes: which model of how many shows, and the clip it plays.
class ShowcaseCaption : public engine::Component {
 public:
  engine::Ref<ModelShowcase> showcase;
  engine::Ref<engine::text::Label> label;

 protected:
  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace Vorlane::lab
