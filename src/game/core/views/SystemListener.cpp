/*
 * Keeps the last story and episode received over two signal streams in statics. Awake looks the
 * streams up, Start connects the handlers and OnDisable disconnects them, so Awake has to run
 * before Start.
 */
#include "game/core/views/SystemListener.h"

#include "engine/core/Log.h"

namespace Vorlane {

void SystemListener::Awake() {
  main = this;
  introduceStream_ = &engine::ui::Signals::Stream("OSTRA", "introduceStory");
  resetStream_ = &engine::ui::Signals::Stream("OSTRA", "EpisodeReset");
}

void SystemListener::Start() {
  introduceId_ = introduceStream_->Connect(engine::Bind(this, &SystemListener::OnIntroduceStorySignal));
  resetId_ = resetStream_->Connect(engine::Bind(this, &SystemListener::OnResetSignal));
}

void SystemListener::OnDisable() {
  // An id of 0 means not connected, so a disable before Start never touches the stream pointers.
  if (introduceId_) introduceStream_->Disconnect(introduceId_);
  if (resetId_) resetStream_->Disconnect(resetId_);
  introduceId_ = resetId_ = 0;
}

void SystemListener::OnIntroduceStorySignal(const engine::ui::Signal& signal) {
  auto* story = signal.ValueAs<std::shared_ptr<StoryData>>();
  // Without a story in the signal, the previous story and its recommended flag both stay.
  if (!story) {
    engine::log::Error("No Story data!!! in OnIntroduceStorySignal");
    return;
  }
  introduceStory = *story;
  // Only the presence of a message counts, not its wording.
  isIntroduceRecommended = !signal.message.empty();
}

void SystemListener::OnResetSignal(const engine::ui::Signal& signal) {
  auto* episode = signal.ValueAs<std::shared_ptr<EpisodeData>>();
  if (!episode) {
    engine::log::Error("No Signal in OnResetSignal");
    return;
  }
  // This just remembers the episode; no progress is cleared here.
  resetTargetEpisode = *episode;
}

}  // namespace Vorlane
