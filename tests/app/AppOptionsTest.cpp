/*
 * Feeds argument lists to ParseOptions and checks both halves of what comes back: the error text
 * and the filled-in options. An empty error means the line was accepted, so the tests that
 * dereference optional fields assert it first. The accepting tests also fix the values that hold
 * when an option is left out, and a table at the end lists lines that must be refused.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

using app::ParseOptions;

namespace {

TEST(AppOptionsTest, ReadsEveryOption) {
  auto r = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--input", "in.txt", "--frames", "90",
                         "--max-seconds", "2.5", "--size", "1242x2688"});
  // This has to stop the test on failure: the lines below dereference optional fields, which a
  // refused command line may leave empty.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.dataDir, "/tmp/x");
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(*r.options.inputFile, "in.txt");
  EXPECT_EQ(*r.options.frames, 90);
  EXPECT_DOUBLE_EQ(*r.options.maxSeconds, 2.5);
  // One argument fills two fields, width before the x and height after it: 1242x2688 gives 1242
  // and 2688.
  EXPECT_EQ(r.options.width, 1242);
  EXPECT_EQ(r.options.height, 2688);
}

TEST(AppOptionsTest, VipPlaysTheLevelFileAsAVipLevel) {
  auto r = ParseOptions({"--headless", "--vip", "--play", "vip.json"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.vip);
  EXPECT_EQ(*r.options.playFile, "vip.json");
  // The same level file without --vip leaves the flag off, so the flag follows the option and not
  // the file's name.
  EXPECT_FALSE(ParseOptions({"--headless", "--play", "vip.json"}).options.vip);
}

TEST(AppOptionsTest, ReadsScreenshotOptions) {
  auto r = ParseOptions({"--headless", "--screenshot", "/tmp/shots", "--every", "15", "--size", "270x480"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(*r.options.screenshotDir, "/tmp/shots");
  EXPECT_EQ(r.options.every, 15);
  EXPECT_EQ(r.options.width, 270);
  // Leaving out --every gives 1, the smallest step allowed, since the table of refused lines holds
  // a step of 0.
  EXPECT_EQ(ParseOptions({"--headless", "--screenshot", "d"}).options.every, 1);
}

TEST(AppOptionsTest, ReadsTheAdStandInAnswers) {
  auto r = ParseOptions({"--headless", "--ads", "close", "--ads-init", "2.5", "--consent", "applies"});
  ASSERT_EQ(r.error, "");
  // The expected value comes from the platform's own parser, so the option must agree with that
  // parser's reading of the word, whichever enumerator that is.
  EXPECT_EQ(r.options.ads, platform::ads::ParseAdsMode("close"));
  EXPECT_TRUE(r.options.adsInit.has_value());
  EXPECT_EQ(r.options.consent, platform::ads::ParseConsentState("applies"));
  EXPECT_FALSE(ParseOptions({"--headless"}).options.ads.has_value());  // the stand-in keeps its default
}

TEST(AppOptionsTest, ReadsTheGameServerAndItsKey) {
  auto r = ParseOptions({"--server", "http://127.0.0.1:7350", "--server-key", "abc"});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.options.server.has_value());
  // The URL is taken apart: the scheme comes without its separator, the host stands alone and the
  // port is the number 7350.
  EXPECT_EQ(r.options.server->scheme, "http");
  EXPECT_EQ(r.options.server->host, "127.0.0.1");
  EXPECT_EQ(r.options.server->port, 7350);
  EXPECT_EQ(r.options.serverKey, "abc");
  EXPECT_FALSE(ParseOptions({"--headless"}).options.server.has_value());  // the settings file's
}

TEST(AppOptionsTest, ContinueGoesOnForAnyOrSomeLevels) {
  auto r = ParseOptions({"--headless", "--continue", "--levels", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.continueLevels);
  EXPECT_EQ(r.options.levels, 3);
  // Without --levels the count stays empty instead of becoming 0, so an open-ended run can't be
  // mistaken for a counted one; a count of 0 is refused below.
  auto open = ParseOptions({"--headless", "--continue"});
  EXPECT_TRUE(open.options.continueLevels);
  EXPECT_FALSE(open.options.levels) << "no limit but time and frames";
  EXPECT_FALSE(ParseOptions({"--headless"}).options.continueLevels);
}

TEST(AppOptionsTest, DefaultsToThePortraitHeadlessScreen) {
  auto r = ParseOptions({"--headless"});
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.options.width, 1080);
  EXPECT_EQ(r.options.height, 1920);
  // Empty means no frame count was asked for, which differs from a given number.
  EXPECT_FALSE(r.options.frames);
}

TEST(AppOptionsTest, ClockOffsetShiftsEitherWayInTheWindowOrHeadless) {
  EXPECT_EQ(ParseOptions({}).options.clockOffset, 0.0);
  // The value starts with a dash and must still be read as the number for --clock-offset, not as
  // another option. The exact comparison works because 3600.5 has an exact binary form.
  EXPECT_EQ(ParseOptions({"--clock-offset", "-3600.5"}).options.clockOffset, -3600.5);
  const auto r = ParseOptions({"--headless", "--clock-offset", "7200"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.clockOffset, 7200.0);
}

TEST(AppOptionsTest, RefusesBadCommandLines) {
  // The rows cover missing values, values of the wrong form or range, unknown words, and options
  // given without the one they depend on: --screenshot and --continue need --headless, --every
  // needs --screenshot, and --levels needs --continue. The offset 1e12 is finite and still
  // refused, so being a number is not enough there.
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"--frames"},
                                             {"--frames", "-1"},
                                             {"--frames", "ten"},
                                             {"--max-seconds", "nan"},
                                             {"--max-seconds", "-2"},
                                             {"--seed", "1.5"},
                                             {"--size", "1080"},
                                             {"--size", "0x100"},
                                             {"--size", "100x"},
                                             {"--data-dir", ""},
                                             {"--bogus"},
                                             {"--headless", "extra"},
                                             {"--headless", "--screenshot"},
                                             {"--headless", "--screenshot", ""},
                                             {"--screenshot", "/tmp/s"},
                                             {"--headless", "--every", "5"},
                                             {"--headless", "--screenshot", "/tmp/s", "--every", "0"},
                                             {"--headless", "--screenshot", "/tmp/s", "--every", "x"},
                                             {"--continue"},
                                             {"--headless", "--levels", "2"},
                                             {"--headless", "--continue", "--levels", "0"},
                                             {"--headless", "--continue", "--levels"},
                                             {"--clock-offset"},
                                             {"--clock-offset", "soon"},
                                             {"--clock-offset", "inf"},
                                             {"--clock-offset", "1e12"},
                                             {"--server"},
                                             {"--server", "127.0.0.1:7350"},
                                             {"--server", "ftp://host:1"},
                                             {"--server-key"},
                                             {"--server-key", ""}}) {
    // Only the presence of an error is checked, not its wording. The message reads args[0] without
    // a check, so a row must hold at least one word; the second word is guarded for rows such as
    // --bogus.
    EXPECT_NE(ParseOptions(args).error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
}

}  // namespace
