#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace engine::services {

// The attribution and analytics service: events named by their token.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void TrackEvent(const std::string& token) = 0;
};

// Stand-in: every event is a line in the log.
class LogAnalytics final : public Analytics {
 public:
  void TrackEvent(const std::string& token) override;
};

enum class DependencyStatus { Available, Missing };

// The app-services kit, which checks once at start that what it depends on is there.
class AppServices {
 public:
  virtual ~AppServices() = default;
  // The same result however often it is asked; it arrives in a later frame.
  virtual Async<DependencyStatus> CheckDependencies() = 0;
};

// Stand-in: everything it needs is always there.
class LocalAppServices final : public AppServices {
 public:
  Async<DependencyStatus> CheckDependencies() override;

 private:
  std::optional<Async<DependencyStatus>> result_;
};

}  // namespace engine::services
