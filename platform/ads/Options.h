#pragma once
// The command line's ad settings (--ads, --ads-init, --consent): parsing and handing them to the
// ad-mediation stand-in before the engine starts.

#include <optional>
#include <string_view>

#include "platform/ads/MediationSdk.h"

namespace platform::ads {

/// "complete", "close", "fail" or "none"; nothing for any other text.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
/// "now", "never", "fail" or a number of seconds (0 or more); nothing for any other text.
std::optional<InitMode> ParseInitMode(std::string_view text);
/// "doesnotapply", "applies" or "unknown"; nothing for any other text.
std::optional<ConsentDialogState> ParseConsentState(std::string_view text);

/// Gives the stand-in the run's settings; options left empty keep their defaults
/// (complete, now, doesnotapply).
void ConfigureAds(std::optional<AdsMode> ads, std::optional<InitMode> init, std::optional<ConsentDialogState> consent);

}  // namespace platform::ads
