/*
 * Turns ad option text into settings by exact, case-sensitive matching and merges the given ones
 * into the SDK's options. A parser returns nothing for text it does not know, and ConfigureAds
 * skips an empty value. A caller that wants to reject a mistyped option must therefore check the
 * parser's result before passing it on.
 */
#include "platform/ads/Options.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::ads {

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
  if (text == "complete") return AdsMode::Complete;
  if (text == "close") return AdsMode::Close;
  if (text == "fail") return AdsMode::Fail;
  if (text == "none") return AdsMode::None;
  return std::nullopt;
}

std::optional<InitMode> ParseInitMode(std::string_view text) {
  if (text == "now") return InitMode{InitMode::Kind::Now, 0.0};
  if (text == "never") return InitMode{InitMode::Kind::Never, 0.0};
  if (text == "fail") return InitMode{InitMode::Kind::Fail, 0.0};
  double seconds = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
  // The whole text must be one number: "1.5" gives 1.5 seconds, "5s" stops short of end, "-1" is
  // negative, and "inf" parses but is not finite.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0.0) return std::nullopt;
  return InitMode{InitMode::Kind::After, seconds};
}

std::optional<ConsentDialogState> ParseConsentState(std::string_view text) {
  if (text == "doesnotapply") return ConsentDialogState::DoesNotApply;
  if (text == "applies") return ConsentDialogState::Applies;
  if (text == "unknown") return ConsentDialogState::Unknown;
  return std::nullopt;
}

void ConfigureAds(std::optional<AdsMode> ads, std::optional<InitMode> init, std::optional<ConsentDialogState> consent) {
  // Starting from the current options keeps the fields that were not given.
  SdkOptions options = MediationSdk::Options();
  if (ads) options.ads = *ads;
  if (init) options.init = *init;
  if (consent) options.consent = *consent;
  MediationSdk::Configure(options);
}

}  // namespace platform::ads
