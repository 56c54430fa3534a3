/*
 * Turns requests by clip name into a list of playing entries, the last of them current, and a
 * queue of names waiting behind it. Play, CrossFade, PlayQueued and Stop edit these lists and
 * leave the model alone. Step then advances the entries, starts a queued clip once all of them are
 * gone, and mixes their poses into the model.
 */
#include "engine/rig/ClipPlayer.h"

#include <algorithm>

#include "engine/rig/Model.h"

namespace engine::rig {

void ClipPlayer::AddClip(const std::string& name, ClipPtr clip, bool loop) {
  // Refusing null here lets Step dereference an entry's clip without a check.
  if (!clip) return;
  clips_.try_emplace(name, Named{std::move(clip), loop});
}

bool ClipPlayer::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

ClipPtr ClipPlayer::GetClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.clip;
}

// The name must be known, as the lookup result is dereferenced unchecked. Callers test HasClip
// first, queued names passed that test when they were queued, and clips_ never loses an entry.
ClipPlayer::Entry ClipPlayer::Begin(std::string_view name, float fadeIn) const {
  const Named& named = clips_.find(name)->second;
  // The clip's own fades are for the layered controller; here the caller says how to blend.
  return Entry{std::string(name),
               Playback{.clip = named.clip, .loop = named.loop, .fadeIn = fadeIn, .fadeAtEnd = false}};
}

bool ClipPlayer::Play(std::string_view name) {
  if (!HasClip(name)) return false;
  playing_.clear();
  queue_.clear();
  playing_.push_back(Begin(name, 0));
  return true;
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
  if (!HasClip(name)) return false;
  queue_.clear();
  // Just the last entry counts. A clip that has finished or is fading out gets a fresh entry
  // beside its older one.
  if (!playing_.empty() && playing_.back().name == name && !playing_.back().playback.finished &&
      playing_.back().playback.fadeOut < 0)
    return true;
  for (auto& e : playing_) e.playback.BeginFadeOut(seconds);
  playing_.push_back(Begin(name, seconds));
  return true;
}

bool ClipPlayer::PlayQueued(std::string_view name) {
  if (!HasClip(name)) return false;
  if (!IsPlaying()) return Play(name);
  queue_.emplace_back(name);
  return true;
}

void ClipPlayer::Stop() {
  playing_.clear();
  queue_.clear();
}

bool ClipPlayer::IsPlaying() const {
  return std::any_of(playing_.begin(), playing_.end(), [](const Entry& e) { return !e.playback.Gone(); });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Entry& e) { return e.name == name && !e.playback.Gone(); });
}

const std::string& ClipPlayer::CurrentName() const {
  static const std::string none;
  return playing_.empty() ? none : playing_.back().name;
}

void ClipPlayer::Step(float seconds, Model& model) {
  for (auto& e : playing_) e.playback.Advance(seconds);
  // Once everything that plays has completed, the next queued clip takes over where they ended.
  bool completed = !playing_.empty() &&
                   std::all_of(playing_.begin(), playing_.end(), [](const Entry& e) { return e.playback.Gone(); });
  if (completed && !queue_.empty()) {
    std::string next = std::move(queue_.front());
    queue_.pop_front();
    // The new clip enters after the Advance loop, so this frame shows it unadvanced and the ended
    // clips give no pose.
    playing_.clear();
    playing_.push_back(Begin(next, 0));
  }
  PoseMix mix;
  for (auto& e : playing_) {
    // A clip that has just ended still shows its last pose in this frame.
    if (!e.playback.Gone() || e.playback.finished)
      mix.Add(*e.playback.clip, model.data(), e.playback.time, e.playback.Weight());
  }
  mix.Commit(model);
  // Removal waits until the mix is committed, or a finished clip's last pose would be lost.
  std::erase_if(playing_, [](const Entry& e) { return e.playback.Gone(); });
}

}  // namespace engine::rig
