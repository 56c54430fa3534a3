/*
 * Starts a child program, talks to it in lines over two pipes, and reads processor time and memory
 * from the kernel. Output is gathered in a buffer until a whole line is there, so one read may
 * serve several calls or only part of one. Finish closes the child's input and reaps it once; the
 * destructor relies on the same path after a SIGTERM.
 */
#include "Process.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

Process::Process(const std::string& program, const std::vector<std::string>& arguments, const std::string& errorLog) {
  int toChild[2], fromChild[2];
  // Close-on-exec keeps the original ends out of the child; the copies made by dup2 as 0 and 1
  // lose that flag and stay open.
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must close here: while this process held the write end of the output pipe,
  // reading would never meet its end.
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  if (failed) throw std::runtime_error("cannot start " + program);
}

Process::~Process() {
  if (!finished_) {
    kill(pid_, SIGTERM);
    Finish();
  }
  if (out_ >= 0) close(out_);
}

void Process::Write(const std::string& line) {
  std::string text = line + "\n";
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) throw std::runtime_error("the program has gone");
    done += size_t(n);
  }
}

std::optional<std::string> Process::ReadLine(double seconds) {
  double until = Now() + seconds;
  for (;;) {
    if (auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    double left = until - Now();
    if (left <= 0) return std::nullopt;
    pollfd wait{out_, POLLIN, 0};
    // Adding 1 rounds up, so that 0.4 ms left waits 1 ms instead of spinning with a timeout of 0.
    // A time-out or an interruption goes back to the deadline check.
    if (poll(&wait, 1, int(left * 1000) + 1) <= 0) continue;
    char chunk[65536];
    ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffered_.append(chunk, size_t(n));
  }
}

rusage Process::Finish() {
  rusage usage{};
  // Input closes before the wait: a child that reads to the end of its input would otherwise never
  // leave.
  if (in_ >= 0) close(in_), in_ = -1;
  if (!finished_) {
    int status = 0;
    // The usage comes with the reaping, so a second call returns zeros.
    wait4(pid_, &status, 0, &usage);
    finished_ = true;
    succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return usage;
}

double CpuSeconds(const rusage& usage) {
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Linux gives the peak in KiB.
double PeakMiB(const rusage& usage) { return double(usage.ru_maxrss) / 1024; }

double ResidentMiB() {
  long pages = 0, resident = 0;
  // The second field counts resident pages: 25,600 pages of 4,096 bytes are 100 MiB.
  if (FILE* file = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadBusySeconds() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace bench
