#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Signals.h"

namespace Vorlane {

class EpisodeData;
class StoryData;

// Keeps two values that other parts hand over by signal: the story to introduce, and the episode whose
// progress a reset would clear. It hears them between its start and its disable.
class SystemListener : public engine::Component {
 public:
  static inline engine::Ref<SystemListener> main;
  static inline std::shared_ptr<StoryData> introduceStory;
  static inline bool isIntroduceRecommended = false;
  static inline std::shared_ptr<EpisodeData> resetTargetEpisode;

  void OnIntroduceStorySignal(const engine::ui::Signal& signal);
  void OnResetSignal(const engine::ui::Signal& signal);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::ui::SignalStream* introduceStream_ = nullptr;
  engine::ui::SignalStream* resetStream_ = nullptr;
  int introduceId_ = 0;
  int resetId_ = 0;
};

}  // namespace Vorlane
