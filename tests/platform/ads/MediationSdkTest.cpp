// The ad-mediation stand-in: option parsing, queued callbacks, modes, script, remote variables and
// the files it keeps on the device.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/ServicesFixture.h"
#include "platform/ads/ConsentStore.h"
#include "platform/ads/Options.h"
#include "platform/ads/StoredJson.h"
#include "support/HostileFiles.h"

namespace {

using namespace platform::ads;

// Checks the text parsers for the ads options, then drives the static SDK through the engine's
// frame loop. The fixture resets the SDK around each test because its listeners, options and
// script are process-wide state. Listen turns events into short strings in calls, so a test can
// compare outcome and order at once. A request just queues its answer, so tests run frames before
// they look for it. MediationSdk::Reset also stands for the end of a process: files in the data
// directory survive it, which is how the stored-file tests imitate a second run.
TEST(AdsOptionsTest, ParsesEachOptionAndRefusesOtherText) {
  EXPECT_EQ(ParseAdsMode("complete"), AdsMode::Complete);
  EXPECT_EQ(ParseAdsMode("close"), AdsMode::Close);
  EXPECT_EQ(ParseAdsMode("fail"), AdsMode::Fail);
  EXPECT_EQ(ParseAdsMode("none"), AdsMode::None);
  EXPECT_EQ(ParseConsentState("doesnotapply"), ConsentDialogState::DoesNotApply);
  EXPECT_EQ(ParseConsentState("applies"), ConsentDialogState::Applies);
  EXPECT_EQ(ParseConsentState("unknown"), ConsentDialogState::Unknown);
  // Matching is exact: "Complete" fails on its capital and " close" on its leading blank, so
  // neither case folding nor trimming takes place.
  for (const char* bad : {"", "Complete", "yes", " close"}) EXPECT_FALSE(ParseAdsMode(bad)) << bad;
  for (const char* bad : {"", "Applies", "no"}) EXPECT_FALSE(ParseConsentState(bad)) << bad;

  struct Case {
    const char* text;
    // nullopt marks text the parser must refuse; seconds then goes unchecked.
    std::optional<InitMode::Kind> kind;
    double seconds;
  };
  for (Case c : {Case{"now", InitMode::Kind::Now, 0},
                 {"never", InitMode::Kind::Never, 0},
                 {"fail", InitMode::Kind::Fail, 0},
                 {"3", InitMode::Kind::After, 3},
                 {"0.5", InitMode::Kind::After, 0.5},
                 {"-1", std::nullopt, 0},
                 {"", std::nullopt, 0},
                 {"2s", std::nullopt, 0},
                 {"nan", std::nullopt, 0}}) {
    auto mode = ParseInitMode(c.text);
    // Presence is compared first, as the lines below dereference both optionals. "2s" must fail as
    // a whole rather than yield 2, and "nan" must fail although number parsers such as strtod
    // accept it.
    ASSERT_EQ(mode.has_value(), c.kind.has_value()) << c.text;
    if (!mode) continue;
    EXPECT_EQ(mode->kind, *c.kind) << c.text;
    EXPECT_EQ(mode->seconds, c.seconds) << c.text;
  }
}

class MediationSdkTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    engine::Engine::Init();
    MediationSdk::Reset();
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    MediationSdk::Reset();
    DataDirTest::TearDown();
  }
  // Records events as text, some with the detail the tests compare: the consent state, the error
  // code and the placement. Listeners do not outlive Reset, so a test that resets midway calls
  // this again; a leftover listener would enter its events twice in the exact lists.
  void Listen() {
    MediationSdk::OnSdkInitializedEvent.Add(this, [this](SdkConfiguration c) {
      calls.push_back(std::string("init:") + ConsentDialogStateName(c.consentDialogState));
    });
    auto& r = MediationSdk::Rewarded;
    r.OnAdLoadedEvent.Add(this, [this](std::string, AdInfo) { calls.push_back("loaded"); });
    r.OnAdLoadFailedEvent.Add(
        this, [this](std::string, ErrorInfo e) { calls.push_back("loadFailed:" + std::to_string(e.Code)); });
    r.OnAdDisplayedEvent.Add(this, [this](std::string, AdInfo i) { calls.push_back("displayed:" + i.Placement); });
    r.OnAdHiddenEvent.Add(this, [this](std::string, AdInfo) { calls.push_back("hidden"); });
    r.OnAdDisplayFailedEvent.Add(this, [this](std::string, ErrorInfo, AdInfo) { calls.push_back("displayFailed"); });
    r.OnAdReceivedRewardEvent.Add(this, [this](std::string, Reward, AdInfo) { calls.push_back("reward"); });
  }
  std::vector<std::string> calls;
};

TEST_F(MediationSdkTest, CallbacksArriveOnTheNextFrameNeverInsideTheRequest) {
  Listen();
  ConfigureAds(std::nullopt, std::nullopt, ConsentDialogState::Applies);
  MediationSdk::InitializeSdk({"r"});
  // InitializeSdk has returned without calling a listener, and the configured Applies stays hidden
  // behind Unknown until the frame below delivers the answer.
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(MediationSdk::IsInitialized());
  EXPECT_EQ(MediationSdk::GetSdkConfiguration().consentDialogState, ConsentDialogState::Unknown);
  engine::Engine::RunFrame();
  EXPECT_EQ(calls, std::vector<std::string>{"init:Applies"});
  EXPECT_TRUE(MediationSdk::IsInitialized());

  MediationSdk::LoadRewardedAd("r");
  // Readiness changes with the queued load answer, not with the request.
  EXPECT_FALSE(MediationSdk::IsRewardedAdReady("r"));
  engine::Engine::RunFrame();
  EXPECT_TRUE(MediationSdk::IsRewardedAdReady("r"));
}

// Runs one load and one show per mode. Complete and Close differ just by the reward, which comes
// before hidden. Fail loads but cannot display. None fails the load with code 204, so the show
// that follows has no ad and ends in displayFailed.
TEST_F(MediationSdkTest, AdsModeDecidesEveryVideo) {
  struct Case {
    AdsMode mode;
    std::vector<std::string> expected;
  };
  for (const Case& c :
       {Case{AdsMode::Complete, {"loaded", "displayed:P", "reward", "hidden"}},
        Case{AdsMode::Close, {"loaded", "displayed:P", "hidden"}}, Case{AdsMode::Fail, {"loaded", "displayFailed"}},
        Case{AdsMode::None, {"loadFailed:204", "displayFailed"}}}) {
    // Reset has to come first, as it drops the listeners and options that the lines below set
    // again.
    MediationSdk::Reset();
    calls.clear();
    Listen();
    ConfigureAds(c.mode, std::nullopt, std::nullopt);
    MediationSdk::LoadRewardedAd("r");
    // Delivers the load answer, so the show below finds an ad in the modes that grant one.
    engine::Engine::RunFrame();
    MediationSdk::ShowRewardedAd("r", "P");
    engine::Engine::RunFrame();
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(MediationSdkTest, InitModesAnswerLateFailOrNever) {
  struct Case {
    const char* option;
    int framesUntilAnswer;  // -1: never
    bool initialized;
  };
  // Thirty frames make a second: "2" is a delay of two seconds and answers on frame 60. "fail"
  // answers as promptly as "now" but leaves the SDK uninitialized.
  for (Case c : {Case{"now", 1, true}, {"fail", 1, false}, {"2", 60, true}, {"never", -1, false}}) {
    MediationSdk::Reset();
    engine::Engine::Init();
    calls.clear();
    Listen();
    ConfigureAds(std::nullopt, ParseInitMode(c.option), std::nullopt);
    MediationSdk::InitializeSdk({});
    int frames = 0;
    // Stops at the first callback or after 120 frames, twice the longest expected wait, so "never"
    // ends with calls still empty and is reported as -1.
    while (calls.empty() && frames < 120) {
      engine::Engine::RunFrame();
      ++frames;
    }
    EXPECT_EQ(calls.empty() ? -1 : frames, c.framesUntilAnswer) << c.option;
    EXPECT_EQ(MediationSdk::IsInitialized(), c.initialized) << c.option;
  }
}

TEST_F(MediationSdkTest, ScriptedLoadsAndShowsComeBeforeTheModes) {
  Listen();
  // Entries are used up in order, one per load request: the first load fails at once with code 2,
  // the second succeeds after 1.0 second.
  MediationSdk::Script().loads = {{false, 2, 0.0}, {true, 0, 1.0}};
  MediationSdk::Script().shows = {AdsMode::Close};
  MediationSdk::LoadRewardedAd("r");
  MediationSdk::LoadRewardedAd("r");
  engine::Engine::RunFrame();
  EXPECT_EQ(calls, std::vector<std::string>{"loadFailed:2"});
  // Both loads were requested before the frame above, so that frame already counts toward the
  // second one's delay; 30 more cover the full second.
  engine::Engine::RunFrames(30);
  EXPECT_EQ(calls.back(), "loaded");
  MediationSdk::ShowRewardedAd("r", "A");
  engine::Engine::RunFrame();
  EXPECT_EQ(calls.back(), "hidden");
  // In a completed video the reward comes directly before hidden, so the entry before the last one
  // tells whether the scripted Close was used.
  EXPECT_NE(calls[calls.size() - 2], "reward");
  EXPECT_EQ(MediationSdk::RewardedLoadRequests(), 2);
}

TEST_F(MediationSdkTest, RemoteVariablesComeFromTheDataDirectory) {
  Write(file("remote-values.json"), R"({"levelsDistribution": 2, "flag": true, "name": "x"})");
  MediationSdk::InitializeSdk({});
  // The file holds a number, a boolean and a string, but GetVariable hands out text, so 2 becomes
  // "2" and true becomes "true". A name the file lacks gives the caller's default.
  EXPECT_EQ(MediationSdk::GetVariable("levelsDistribution", ""), "2");
  EXPECT_EQ(MediationSdk::GetVariable("flag", ""), "true");
  EXPECT_EQ(MediationSdk::GetVariable("name", ""), "x");
  EXPECT_EQ(MediationSdk::GetVariable("other", "d"), "d");
}

// Start-up goes on after the parse error: lookups fall back to the caller's default, and the
// failure shows in the log.
TEST_F(MediationSdkTest, ADamagedRemoteFileMeansNoVariables) {
  Write(file("remote-values.json"), "[1, 2");
  MediationSdk::InitializeSdk({});
  EXPECT_EQ(MediationSdk::GetVariable("levelsDistribution", "d"), "d");
  EXPECT_TRUE(Logged(engine::Log::Level::Error));
}

// Each stored file of the SDKs, read as a new run reads it: hostile ones end with the reader's
// defaults and an error naming the file and the reason, without blocking or overflowing the stack.
TEST_F(MediationSdkTest, HostileStoredFilesAreRefusedWithTheDefaults) {
  // One stored file, content its reader accepts, and a probe that reads it afresh. The probe is
  // true just when a value other than the default came out of the file.
  struct Reader {
    std::string name;
    std::string valid;
    std::function<bool()> tookTheFile;
  };
  // Reset makes the SDK forget the values of the previous case; without it an earlier valid file
  // could still answer the probe.
  auto startSdk = [] {
    MediationSdk::Reset();
    MediationSdk::InitializeSdk({});
  };
  const Reader readers[] = {
      {"remote-values.json", R"({"levelsDistribution": 2})",
       [&] {
         startSdk();
         return MediationSdk::GetVariable("levelsDistribution", "d") == "2";
       }},
      {ConsentFlagFileName, R"({"hasUserConsent": true})",
       [&] {
         startSdk();
         return MediationSdk::HasUserConsent();
       }},
      {"consent.json", R"({"completed": true, "analytics": true, "ads": true})",
       [] { return ConsentStore::Load().completed; }},
  };
  for (const Reader& reader : readers) {
    const std::filesystem::path path = file(reader.name);
    Write(path, reader.valid);
    // The valid file is the control: if the probe could not return true here, its false for the
    // hostile files would prove nothing.
    EXPECT_TRUE(reader.tookTheFile()) << reader.name << " as written by the SDK";
    for (const auto& hostile : testsupport::HostileJsonFiles(reader.valid, MaxStoredFileBytes)) {
      // remove_all clears whatever stands at the path, a filled folder included, and does not mind
      // finding nothing.
      std::filesystem::remove_all(path);
      // Emptied so that the error looked for below must come from this case.
      log_.clear();
      hostile.plant(path);
      EXPECT_FALSE(reader.tookTheFile()) << reader.name << ": " << hostile.name;
      EXPECT_TRUE(Logged(engine::Log::Level::Error, {path.string(), hostile.reason}))
          << reader.name << ": " << hostile.name;
    }
    std::filesystem::remove_all(path);
  }
}

}  // namespace

// Each run ends as the process would: the stand-in forgets everything but the data directory.
TEST_F(MediationSdkTest, TheUserConsentOutlivesTheRun) {
  struct Case {
    const char* name;
    std::vector<bool> setInFirstRun;
    // nullopt leaves the stored flag to decide; false is a value in its own right and must win
    // over a stored true.
    std::optional<bool> setBeforeSecondStart;
    bool expected;
  };
  for (const Case& c : {Case{"granted", {true}, std::nullopt, true},
                        {"refused", {false}, std::nullopt, false},
                        {"granted then withdrawn", {true, false}, std::nullopt, false},
                        {"set again before the start", {true}, false, false},
                        {"never set", {}, std::nullopt, false}}) {
    // Takes away the previous case's file, so "never set" really starts with no stored flag. That
    // must count as no consent and log no error.
    std::filesystem::remove(file(ConsentFlagFileName));
    log_.clear();
    MediationSdk::Reset();
    MediationSdk::InitializeSdk({});
    for (bool consent : c.setInFirstRun) MediationSdk::SetHasUserConsent(consent);

    // Ends the first run. In "set again before the start" the file now holds true, false is set
    // before InitializeSdk, and loading the file must not bring true back.
    MediationSdk::Reset();
    if (c.setBeforeSecondStart) MediationSdk::SetHasUserConsent(*c.setBeforeSecondStart);
    MediationSdk::InitializeSdk({});
    EXPECT_EQ(MediationSdk::HasUserConsent(), c.expected) << c.name;
    EXPECT_FALSE(Logged(engine::Log::Level::Error)) << c.name;
  }
}

TEST_F(MediationSdkTest, AnUnreadableConsentFlagMeansNotSet) {
  // Cut-off JSON, a missing member, text in place of a boolean, an array in place of an object and
  // a file with no content: each means no consent and logs an error.
  for (const char* text : {"{\"hasUserConsent\": tru", "{}", "{\"hasUserConsent\": \"yes\"}", "[true]", ""}) {
    log_.clear();
    MediationSdk::Reset();
    // Written after Reset and before the start, so that InitializeSdk is what meets the bad file.
    Write(file(ConsentFlagFileName), text);
    MediationSdk::InitializeSdk({});
    EXPECT_FALSE(MediationSdk::HasUserConsent()) << text;
    EXPECT_TRUE(Logged(engine::Log::Level::Error)) << text;
  }
  // The last bad file is still in place here. After the Reset below, a true can come only from
  // what this call stored.
  MediationSdk::SetHasUserConsent(true);
  MediationSdk::Reset();
  MediationSdk::InitializeSdk({});
  EXPECT_TRUE(MediationSdk::HasUserConsent()) << "a new flag replaces the bad file";
}
