#pragma once
// The command line of the glacette program.

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/Options.h"
#include "platform/gameserver/Settings.h"

namespace app {

struct AppOptions {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<unsigned> seed;
  std::optional<std::string> inputFile;
  /// A level file played as the standard level in place of the distribution's choice.
  std::optional<std::string> playFile;
  /// Plays a VIP level: the distribution's, or playFile as one.
  bool vip = false;
  /// Headless: go on through the end-of-level screens into the next levels instead of ending at the
  /// first decided level; with levels, end once that many levels are decided.
  bool continueLevels = false;
  std::optional<long> levels;
  std::optional<long> frames;
  std::optional<double> maxSeconds;
  int width = 1080;
  int height = 1920;
  bool sizeGiven = false;
  /// Headless runs draw through the offscreen backend into DIR/frame-NNNNN.png every `every` frames.
  std::optional<std::string> screenshotDir;
  long every = 1;
  /// The ad-mediation stand-in's answers: every video, the initialisation, the consent-dialog state.
  std::optional<platform::ads::AdsMode> ads;
  std::optional<platform::ads::InitMode> adsInit;
  std::optional<platform::ads::ConsentDialogState> consent;
  /// The game server in place of the settings file's: its address and its key.
  std::optional<platform::gameserver::ServerAddress> server;
  std::optional<std::string> serverKey;
  /// Logs each haptic feedback as it is played.
  bool logHaptics = false;
  /// Seconds added to the UTC clock the game's time stamps read (negative sets it back).
  double clockOffset = 0.0;
  bool help = false;
};

struct ParseResult {
  AppOptions options;
  /// Empty when the command line was understood.
  std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
