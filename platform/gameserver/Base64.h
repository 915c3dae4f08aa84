#pragma once
// Base64 for Basic authorization and the URL-safe form JWTs use.

#include <optional>
#include <string>
#include <string_view>

namespace platform::gameserver::base64 {

/// Standard alphabet with padding.
std::string Encode(std::string_view data);
/// URL-safe alphabet without padding.
std::string EncodeUrl(std::string_view data);
/// Either alphabet, padding optional; none for any other character.
std::optional<std::string> Decode(std::string_view text);

}  // namespace platform::gameserver::base64
