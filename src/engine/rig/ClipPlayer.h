#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rig/Playback.h"
#include "engine/scene/Component.h"

namespace engine::rig {

// Plays clips by name: at once, by cross-fading from what plays now, or queued behind it. Each clip is
// added with whether it loops. The model on the same node steps it each frame.
class ClipPlayer final : public Component, public MotionPlayer {
 public:
  // A clip under a name; a name that is there already keeps its first clip.
  void AddClip(const std::string& name, ClipPtr clip, bool loop);
  bool HasClip(std::string_view name) const;
  ClipPtr GetClip(std::string_view name) const;
  size_t ClipCount() const { return clips_.size(); }

  // Starts the clip now and stops everything else, the queue too. False for an unknown name.
  bool Play(std::string_view name);
  // Fades the clip in over the time while everything else fades out; the queue is dropped. A clip
  // that is already the current one goes on undisturbed.
  bool CrossFade(std::string_view name, float seconds = 0.3f);
  // Starts the clip once the clips playing now have completed (a looping clip never completes); at
  // once when nothing plays.
  bool PlayQueued(std::string_view name);
  void Stop();

  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The name of the clip that plays or fades in now, or empty.
  const std::string& CurrentName() const;
  size_t QueueLength() const { return queue_.size(); }

  void Step(float seconds, Model& model) override;

 private:
  struct Named {
    ClipPtr clip;
    bool loop = false;
  };
  struct Entry {
    std::string name;
    Playback playback;
  };
  Entry Begin(std::string_view name, float fadeIn) const;

  std::map<std::string, Named, std::less<>> clips_;
  std::vector<Entry> playing_;  // the last one is current
  std::deque<std::string> queue_;
};

}  // namespace engine::rig
