#pragma once

#include <functional>

// Runs work on the main thread in a later frame, by frame time: how the stand-in services deliver
// their results, as a real platform kit would from its own callbacks.
namespace engine::services::detail {

// After this many seconds of unscaled frame time (0: the next frame), in the completions stage.
void Later(float seconds, std::function<void()> work);

}  // namespace engine::services::detail
