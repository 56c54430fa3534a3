#pragma once

#include <functional>
#include <string>

namespace bench {

// Seconds of real time per call of `body`, as Google Benchmark measures it (its report goes to
// standard error): the fastest of a few repetitions. Real time, because the software renderer draws
// on threads of its own.
double SecondsPerCall(const std::string& name, const std::function<void()>& body);

// One result line of a part, read by the table: {"figure": name, "value": value}.
void Report(const std::string& figure, double value);

}  // namespace bench
