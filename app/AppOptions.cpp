/*
 * Turns the program's arguments into a filled options struct or one error message, and holds the
 * help text. A single left-to-right pass matches each argument against the known options, takes a
 * value from the following argument where one is needed, and checks it on the spot. The first bad
 * argument ends the pass with its message, so options read before it are already stored and the
 * struct counts only when the error is empty. Rules that tie two options together are checked
 * after the pass, so their order on the command line doesn't matter.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
// A hundred years of 365.25 days in seconds, 3,155,760,000; the bound holds in both directions.
constexpr double kMaxClockOffset = 100.0 * 365.25 * 24 * 3600;

// Succeeds only when the whole text is one number that fits T: "12a" stops before the 'a', so ptr
// falls short of end, and an empty or overflowing text sets ec. from_chars skips no leading spaces
// and takes no '+', and for an unsigned T it refuses '-' too. On failure out holds nothing usable.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920, while "10x20x30" fails because
// "20x30" is not one number. A missing side fails as an empty number. w may already be overwritten
// when h turns out bad, so a false result means neither is to be used.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}
}  // namespace

// The defaults quoted here repeat the initial values in AppOptions, such as 1080x1920 and 1 for
// --every; change both together.
std::string Usage() {
  return "usage: glacette [--headless] [options]\n"
         "  --headless          run without a window, with fixed 1/30 s frames, as fast as possible\n"
         "  --data-dir DIR      keep saves, preferences and the log in DIR\n"
         "  --seed N            fix the random generators\n"
         "  --input FILE        scripted touches: lines 'T down X Y', 'T move X Y', 'T up'\n"
         "                      (T in game seconds, X and Y screen fractions from the bottom left),\n"
         "                      and 'T focus 0|1' for the program losing or gaining focus\n"
         "  --play FILE         play that level file as the standard level\n"
         "  --vip               play a VIP level: the distribution's, or the --play file as one\n"
         "  --continue          (headless) go on through the end-of-level screens into the next level\n"
         "  --levels N          with --continue: stop once N levels are decided\n"
         "  --frames N          stop after N frames\n"
         "  --max-seconds S     stop after S seconds of game time\n"
         "  --size WxH          screen size in pixels (headless default 1080x1920)\n"
         "  --screenshot DIR    (headless) draw offscreen and save DIR/frame-NNNNN.png\n"
         "  --every N           with --screenshot: every N frames (default 1)\n"
         "  --ads MODE          every rewarded video: complete (default), close, fail or none\n"
         "  --ads-init WHEN     the ad SDK initialises: now (default), never, fail or after N seconds\n"
         "  --consent STATE     consent dialog: doesnotapply (default), applies or unknown\n"
         "  --log-haptics       log each haptic feedback (all go to DATA-DIR/haptics.jsonl)\n"
         "  --clock-offset S    shift the UTC clock of the time stamps by S seconds (headless, that clock\n"
         "                      also moves with game time from the start of the run)\n"
         "  --server URL        the game server as scheme://host:port (default: the settings file's;\n"
         "                      none there, so the game plays offline)\n"
         "  --server-key KEY    the game server's key\n"
         "  --help              show this text\n";
}

// A repeated option overwrites its earlier value. --help is only noted as a flag and parsing goes
// on, so a bad argument after it still yields an error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  AppOptions& o = r.options;
  bool everyGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the current option's value by moving i on, which keeps the loop from reading that
    // value as an option. The next argument is taken as it stands, even when it begins with "--".
    // As the last argument an option has no value, and the error is set here, so callers just
    // return r.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--data-dir needs a directory";
        return r;
      }
      o.dataDir = v;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      unsigned n;
      // "-1" is refused by the unsigned parse itself, so no range check is needed.
      if (!ParseNumber(v, n)) {
        r.error = "--seed needs a non-negative whole number, not '" + v + "'";
        return r;
      }
      o.seed = n;
    } else if (a == "--input") {
      if (!value(v)) return r;
      o.inputFile = v;
    } else if (a == "--play") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--play needs a level file";
        return r;
      }
      o.playFile = v;
    } else if (a == "--log-haptics") {
      o.logHaptics = true;
    } else if (a == "--vip") {
      o.vip = true;
    } else if (a == "--continue") {
      o.continueLevels = true;
    } else if (a == "--levels") {
      if (!value(v)) return r;
      long n;
      if (!ParseNumber(v, n) || n < 1) {
        r.error = "--levels needs a whole number of at least 1, not '" + v + "'";
        return r;
      }
      o.levels = n;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      long n;
      // Zero is allowed: a headless run then draws no frame and goes straight to its summary.
      if (!ParseNumber(v, n) || n < 0) {
        r.error = "--frames needs a non-negative whole number, not '" + v + "'";
        return r;
      }
      o.frames = n;
    } else if (a == "--max-seconds") {
      if (!value(v)) return r;
      double s;
      // from_chars reads "inf" and "nan" as valid doubles, so the finite check has to stand beside
      // the range check; a NaN would slip past s < 0.
      if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) {
        r.error = "--max-seconds needs a non-negative number, not '" + v + "'";
        return r;
      }
      o.maxSeconds = s;
    } else if (a == "--size") {
      if (!value(v)) return r;
      if (!ParseSize(v, o.width, o.height)) {
        r.error = "--size needs WIDTHxHEIGHT in pixels, not '" + v + "'";
        return r;
      }
      o.sizeGiven = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--screenshot needs a directory";
        return r;
      }
      o.screenshotDir = v;
    } else if (a == "--every") {
      if (!value(v)) return r;
      long n;
      if (!ParseNumber(v, n) || n < 1) {
        r.error = "--every needs a whole number of frames of at least 1, not '" + v + "'";
        return r;
      }
      o.every = n;
      // o.every is 1 by default, so its value can't tell whether --every 1 was typed; the flag
      // can, for the check after the loop.
      everyGiven = true;
    } else if (a == "--clock-offset") {
      if (!value(v)) return r;
      double s;
      // Compares the magnitude, so negative shifts pass: -3600 sets the clock back one hour.
      if (!ParseNumber(v, s) || !std::isfinite(s) || std::fabs(s) > kMaxClockOffset) {
        r.error = "--clock-offset needs a number of seconds within a century, not '" + v + "'";
        return r;
      }
      o.clockOffset = s;
    } else if (a == "--ads" || a == "--ads-init" || a == "--consent") {
      if (!value(v)) return r;
      bool ok = false;
      // Each parser's result goes straight into its optional, and the cast tests whether that now
      // holds a value. An unknown word therefore leaves the optional empty and ok false.
      if (a == "--ads") ok = static_cast<bool>(o.ads = platform::ads::ParseAdsMode(v));
      else if (a == "--ads-init") ok = static_cast<bool>(o.adsInit = platform::ads::ParseInitMode(v));
      else ok = static_cast<bool>(o.consent = platform::ads::ParseConsentState(v));
      if (!ok) {
        r.error = a + " does not take '" + v + "'";
        return r;
      }
    } else if (a == "--server") {
      if (!value(v)) return r;
      if (!(o.server = platform::gameserver::ParseServerUrl(v))) {
        r.error = "--server needs http://HOST:PORT or https://HOST:PORT, not '" + v + "'";
        return r;
      }
    } else if (a == "--server-key") {
      if (!value(v)) return r;
      if (v.empty()) {
        r.error = "--server-key needs a key";
        return r;
      }
      o.serverKey = v;
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  // Only the first broken rule is reported. The optionals are tested for presence, not for their
  // value.
  if (o.screenshotDir && !o.headless) r.error = "--screenshot works with --headless only";
  else if (everyGiven && !o.screenshotDir) r.error = "--every needs --screenshot DIR";
  else if (o.continueLevels && !o.headless) r.error = "--continue works with --headless only";
  else if (o.levels && !o.continueLevels) r.error = "--levels needs --continue";
  return r;
}

}  // namespace app
