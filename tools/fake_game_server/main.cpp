// The fake game server as a program: for playing tournaments in the window and for the headless runs'
// tests. Listens on 127.0.0.1 only and prints the port it took.

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/fake_game_server/FakeGameServer.h"

namespace {

// The signal handler may only touch a flag of this type, so it sets it and leaves the shutdown to
// the loop at the end of main.
volatile std::sig_atomic_t quit = 0;

void OnSignal(int) { quit = 1; }

constexpr const char* kUsage =
    "usage: fake_game_server [--port P] [--key K] [--token-lifetime S] [--refresh-lifetime S]\n"
    "                        [--tournament ID[,SECONDS[,CATEGORY[,TITLE]]]]... [--port-file PATH]\n"
    "                        [--state-file PATH] [--exit-after S]\n"
    "  --port 0 (the default) takes an ephemeral port; a tournament starts now and lasts SECONDS\n"
    "  (default a week); without --tournament one week-long tournament \"weekly\" is seeded.\n";

// Accepts text only when strtol consumed all of it: "12" passes, "12x" and "" do not. A sign is
// accepted too, so callers that need a range test it themselves. out is overwritten even on
// failure.
bool Number(const std::string& text, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

// Fills seed only after every field has parsed; maxSize and operatorKind keep their defaults.
bool ParseTournament(const std::string& spec, int64_t now, fakeserver::TournamentSeed& seed) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Stops splitting after three commas, so the title may hold commas itself: "cup,3600,2,Big,
  // bold" gives "cup", "3600", "2" and "Big, bold".
  for (std::size_t comma; (comma = spec.find(',', from)) != std::string::npos && parts.size() < 3; from = comma + 1)
    parts.push_back(spec.substr(from, comma - from));
  // The remainder is pushed even when empty, so parts[0] always exists. It also makes "cup," fail,
  // since its seconds are then empty text.
  parts.push_back(spec.substr(from));
  long seconds = 7 * 24 * 3600, category = 1;
  if (parts[0].empty() || (parts.size() > 1 && !Number(parts[1], seconds)) ||
      (parts.size() > 2 && !Number(parts[2], category)))
    return false;
  seed.id = parts[0];
  seed.title = parts.size() > 3 ? parts[3] : parts[0];
  seed.category = static_cast<int32_t>(category);
  seed.startActive = now;
  seed.endActive = now + seconds;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long port = 0, tokenLifetime = 60, refreshLifetime = 3600, exitAfter = 0;
  std::string key = "defaultkey", portFile, stateFile;
  std::vector<std::string> tournaments;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Refers to the option itself, so the error below names the option even after ++i has moved on
    // to its value.
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // String options leave this true; numeric ones replace it with their own check. An option
    // without its value matches no branch and ends in the last else.
    bool ok = hasValue;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--port" && hasValue) ok = Number(args[++i], port) && port >= 0 && port <= 65535;
    else if (a == "--key" && hasValue) key = args[++i];
    else if (a == "--token-lifetime" && hasValue) ok = Number(args[++i], tokenLifetime) && tokenLifetime > 0;
    else if (a == "--refresh-lifetime" && hasValue) ok = Number(args[++i], refreshLifetime) && refreshLifetime > 0;
    else if (a == "--tournament" && hasValue) tournaments.push_back(args[++i]);
    else if (a == "--port-file" && hasValue) portFile = args[++i];
    else if (a == "--state-file" && hasValue) stateFile = args[++i];
    else if (a == "--exit-after" && hasValue) ok = Number(args[++i], exitAfter) && exitAfter >= 0;
    else ok = false;
    if (!ok) {
      std::cerr << "fake_game_server: bad argument " << a << "\n" << kUsage;
      return 2;
    }
  }

  fakeserver::FakeGameServer server(key);
  server.SetTokenLifetime(std::chrono::seconds(tokenLifetime), std::chrono::seconds(refreshLifetime));
  // Read once, so all seeded tournaments start at the same second.
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  if (tournaments.empty()) tournaments.push_back("weekly");
  for (const std::string& spec : tournaments) {
    fakeserver::TournamentSeed seed;
    if (!ParseTournament(spec, now, seed)) {
      std::cerr << "fake_game_server: bad tournament " << spec << "\n" << kUsage;
      return 2;
    }
    server.AddTournament(seed);
  }
  if (!stateFile.empty()) server.SetStateFile(stateFile);

  // Started after seeding and SetStateFile, so the very first request already sees the tournaments
  // and is mirrored.
  const int bound = server.Start(static_cast<int>(port));
  if (!bound) {
    std::cerr << "fake_game_server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  // Written only once the port is bound; the temporary stream closes at the end of the statement,
  // which flushes the number for a waiting reader.
  if (!portFile.empty()) std::ofstream(portFile) << bound << "\n";
  std::cout << "fake_game_server listening on http://127.0.0.1:" << bound << std::endl;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(exitAfter);
  // With exitAfter 0 the deadline has already passed, so that case is tested first and runs until
  // a signal. Polling delays the exit by about 50 ms.
  while (!quit && (exitAfter == 0 || std::chrono::steady_clock::now() < deadline))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server.Stop();
  return 0;
}
