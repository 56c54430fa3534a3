#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class Game;
class Sample;

struct ServerOptions {
  std::filesystem::path data;    // where the state lives
  std::filesystem::path sample;  // the built sample story
  int port = 0;                  // 0 picks a free one
};

// The local stand-in for the central server, the game server and the content server, on 127.0.0.1.
class LocalServer {
 public:
  // Binds, reads and checks the sample (a SampleError stops here, before anything listens) and starts
  // serving on a thread of its own.
  explicit LocalServer(const ServerOptions& options);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  std::string url() const;
  // Serves on the calling thread until Stop() is called from elsewhere.
  void Wait();
  void Stop();
  // Only asks the serving thread to end; safe from a signal handler, where Stop() would wait on itself.
  void Interrupt();

 private:
  void Routes();

  std::unique_ptr<httplib::Server> http_;
  std::shared_ptr<const Sample> sample_;
  std::unique_ptr<Game> game_;
  std::thread thread_;
  int port_ = 0;
};

// The folder of the built sample: the option, else $VORLANE_SAMPLE, else beside the program.
std::filesystem::path FindSample(const std::filesystem::path& option, const std::filesystem::path& program);

}  // namespace server
