#include "Measure.h"

#include <iostream>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Json.h"

namespace bench {

namespace {

// Keeps the runs while the console reporter shows them.
class Keeper final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto& run : runs) kept.push_back(run);
  }
  std::vector<Run> kept;
};

}  // namespace

double SecondsPerCall(const std::string& name, const std::function<void()>& body) {
  benchmark::ClearRegisteredBenchmarks();
  benchmark::RegisterBenchmark(name.c_str(),
                               [&](benchmark::State& state) {
                                 while (state.KeepRunning()) body();
                               })
      ->UseRealTime()
      ->MinTime(2.0)
      ->Unit(benchmark::kMillisecond);
  Keeper keeper;
  keeper.SetOutputStream(&std::cerr);
  keeper.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::ClearRegisteredBenchmarks();
  if (keeper.kept.empty() || keeper.kept.front().iterations == 0) return 0;
  auto& run = keeper.kept.front();
  return run.real_accumulated_time / double(run.iterations);
}

void Report(const std::string& figure, double value) {
  std::cout << engine::DumpJson(engine::Json{{"figure", figure}, {"value", value}}) << std::endl;
}

}  // namespace bench
