// vorlane-server: the local stand-in for the servers of the game, serving the sample story.
#include <csignal>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "server/LocalServer.h"

namespace {
server::LocalServer* running = nullptr;
void OnSignal(int) {
  if (running) running->Interrupt();
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"vorlane-server: serves the sample story on 127.0.0.1"};
  std::string data, sample;
  int port = 0;
  app.add_option("--data", data, "folder of the server's state")->required();
  app.add_option("--port", port, "port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--sample", sample, "folder of the built sample story");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::cerr << "vorlane-server: " << error.what() << "\n";
    return 2;
  }
  try {
    server::LocalServer local({data, server::FindSample(sample, argv[0]), port});
    running = &local;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("listening on %s\n", local.url().c_str());
    std::fflush(stdout);
    local.Wait();
    running = nullptr;
  } catch (const std::exception& error) {
    std::cerr << "vorlane-server: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
