#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace bench {

// A program started beside the benchmark, with pipes to its standard input and output (its standard
// error goes to a file, so a chatty log never blocks it). The destructor ends it (SIGTERM) and waits.
class Process {
 public:
  Process(const std::string& program, const std::vector<std::string>& arguments, const std::string& errorLog);
  ~Process();
  Process(const Process&) = delete;

  pid_t pid() const { return pid_; }
  void Write(const std::string& line);
  // The next line of its standard output; nothing once it has closed it or `seconds` have passed.
  std::optional<std::string> ReadLine(double seconds = 120);
  // Closes its standard input and waits for it to end; what the kernel counted for it.
  rusage Finish();
  // After Finish: whether it exited with status 0.
  bool succeeded() const { return succeeded_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
  bool finished_ = false;
  bool succeeded_ = false;
};

// CPU seconds (user and system) and the peak resident size in MiB, of this process or of children.
double CpuSeconds(const rusage& usage);
double PeakMiB(const rusage& usage);
// The resident size of this process now, in MiB.
double ResidentMiB();
// Seconds on a monotonic clock.
double Now();
// Seconds of processor time that the calling thread has used.
double ThreadBusySeconds();

}  // namespace bench
