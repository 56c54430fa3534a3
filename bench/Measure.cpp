/*
 * Times a body of code with Google Benchmark and prints figures as JSON lines. The body is
 * registered as the sole benchmark and run, a reporter keeps what came out, and the fastest
 * repetition is the answer. The benchmark's own tables are sent to standard error, because
 * standard output carries the figures that a parent process parses line by line.
 */
#include "Measure.h"

#include <iostream>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Json.h"

namespace bench {

namespace {

// The machine may be shared: the fastest of a few short repetitions is the one least disturbed.
constexpr double kSecondsPerRepetition = 0.5;
constexpr int kRepetitions = 5;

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
      ->MinTime(kSecondsPerRepetition)
      ->Repetitions(kRepetitions)
      ->Unit(benchmark::kMillisecond);
  Keeper keeper;
  keeper.SetOutputStream(&std::cerr);
  keeper.SetErrorStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::ClearRegisteredBenchmarks();
  // 0 stands for no result yet, and is what the caller gets if no run counted an iteration.
  double best = 0;
  for (auto& run : keeper.kept)
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration && run.iterations > 0) {
      // The accumulated time covers the whole repetition in seconds, whatever display unit is set:
      // 0.5 s over 1,000 iterations gives 0.0005.
      double seconds = run.real_accumulated_time / double(run.iterations);
      if (best == 0 || seconds < best) best = seconds;
    }
  return best;
}

void Report(const std::string& figure, double value) {
  std::cout << engine::DumpJson(engine::Json{{"figure", figure}, {"value", value}}) << std::endl;
}

}  // namespace bench
