/*
 * Runs the launch as one coroutine, started by OnView, that sends requests through steps(), waits
 * for their results and moves the progress bar between stages. Waits that can fail go through
 * WaitFor, which shows the failure panel, holds until OnClickRetry sets a flag, then repeats the
 * request and waits again. Later stages start only after the earlier waits end, and the last act
 * is the signal that opens the main view.
 */
#include "game/core/views/ViewTitle.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Signals.h"
#include "game/core/SystemManager.h"

namespace Vorlane {
namespace {

constexpr float kWideScreenRatio = 0.5f;
constexpr float kNarrowTitleScale = 1.1f;

}  // namespace

// One set shared by all titles and built on first use. Replace entries before the launch starts,
// since its waits take copies of the functions.
ViewTitle::Steps& ViewTitle::steps() {
  static Steps current = DefaultSteps();
  return current;
}

void ViewTitle::Start() {
  if (SystemManager::main) SystemManager::main->StartApplication();
}

void ViewTitle::OnStartView() {
  CommonView::OnStartView();
  SetTitleImage();
  if (failurePanel) failurePanel->SetActive(false);
  UpdateProgressorValue(0);
}

void ViewTitle::OnView() {
  CommonView::OnView();
  engine::log::Info("<color=cyan>ViewTitle OnView</color>");
  StartRoutine(LaunchingApplication());
}

void ViewTitle::SetTitleImage() {
  if (!titleImage) return;
  // A ratio of exactly 0.5 keeps the normal size; 0.45 enlarges the picture by a tenth.
  float scale = SystemManager::screenRatio >= kWideScreenRatio ? 1.0f : kNarrowTitleScale;
  titleImage->node().SetLocalScale({scale, scale, scale});
}

void ViewTitle::UpdateProgressorValue(float nextValue) {
  if (!loadingProgressor) return;
  auto& bar = *loadingProgressor;
  // Stops the tween still running, or two would write the bar at once; the new one starts from
  // where the bar stands.
  engine::tween::KillTweensOf(bar);
  engine::tween::To<float>(
      bar, [&bar] { return bar.value(); }, [&bar](float v) { bar.SetValue(v); }, nextValue, kBarSeconds)
      .SetEase(engine::tween::Ease::OutCubic);
}

engine::Routine ViewTitle::LaunchingApplication() {
  Steps& s = steps();
  // Each wait gets its own copy with idleSince at -1, so idle time from one step does not count
  // against the next.
  auto giveUp = [s, idleSince = -1.0]() mutable {
    // Nothing pending for a while: the reply being waited for is not coming.
    if (!s.serverIdle()) {
      // A busy check restarts the count: idle since 10.0 would fail at 12.0, but a request seen
      // pending at 11.5 clears that.
      idleSince = -1;
      return false;
    }
    double now = engine::Time().unscaledTime;
    if (idleSince < 0) idleSince = now;
    return now - idleSince >= kGiveUpSeconds;
  };

  // Cleared first, or a flag left by an earlier load would end the story wait at once.
  s.clearDetailLoaded();
  UpdateProgressorValue(0.2f);
  co_await engine::NextFrame();
  co_await engine::Until(s.signInDone);
  // No request goes out before this wait; requestTextTable is called only as its retry.
  co_await WaitFor(s.textTableHeld, giveUp, s.requestTextTable);

  UpdateProgressorValue(0.4f);
  // The first request is made here because WaitFor calls its retry only after a failure.
  s.requestCentral();
  co_await engine::NextFrame();
  co_await WaitFor(s.inService, s.centralRefused, s.requestCentral);
  co_await engine::NextFrame();
  co_await WaitFor(s.serverInfoReceived, giveUp, s.requestTextTable);

  UpdateProgressorValue(0.7f);
  engine::log::Info("LaunchingApplication #1");
  s.connectGameServer();
  co_await WaitFor(s.userDataRead, giveUp, s.connectGameServer);

  engine::log::Info("LaunchingApplication #2");
  UpdateProgressorValue(0.9f);
  co_await engine::NextFrame();
  s.setMainFont();
  s.requestStory();
  co_await WaitFor(
      s.detailLoaded, [giveUp, s]() mutable { return s.detailFailed() || giveUp(); }, s.requestStory,
      kDetailPollSeconds);

  UpdateProgressorValue(1.0f);
  co_await engine::While(s.nameEntryOpen);
  engine::ui::Signals::Send("OSTRA", "moveMain", "open!");
  engine::log::Info("<color=cyan>ViewTitle Process done</color>");
}

// The functions are taken by value so that the coroutine owns them, with any state they carry,
// while it is suspended.
engine::Routine ViewTitle::WaitFor(std::function<bool()> ready, std::function<bool()> failed,
                                   std::function<void()> retry, float pollSeconds) {
  while (true) {
    if (pollSeconds > 0) {
      while (!ready() && !failed()) co_await engine::RealSeconds(pollSeconds);
    } else {
      co_await engine::Until([&] { return ready() || failed(); });
    }
    // Tested before the failure is shown, so success wins when both conditions hold.
    if (ready()) co_return;
    ShowFailure();
    co_await engine::Until([this] { return retryRequested_; });
    if (failurePanel) failurePanel->SetActive(false);
    retry();
    // The retried request is on its way from this frame on.
    co_await engine::NextFrame();
  }
}

void ViewTitle::ShowFailure() {
  engine::log::Warning("the launch is stuck: shown with a way to try again");
  // Cleared before the panel appears, so a tap from an earlier failure cannot answer this one.
  retryRequested_ = false;
  if (failureMessage) {
    // The server's own words when its table is here; the built-in ones (Korean, Japanese or English)
    // before it, set left to right whatever the language.
    std::string text = SystemManager::localizedTextJSON.is_null() ? "" : SystemManager::GetLocalizedText("6173");
    if (!text.empty()) {
      SystemManager::SetText(failureMessage.Get(), text);
    } else {
      SystemManager::SetText(failureMessage.Get(), SystemManager::GetDefaultServerErrorMessage());
      failureMessage->SetRightToLeft(false);
    }
  }
  if (failurePanel) failurePanel->SetActive(true);
}

// Only raises the flag; the suspended WaitFor sees it, hides the panel and repeats the request.
void ViewTitle::OnClickRetry() { retryRequested_ = true; }

}  // namespace Vorlane
