#pragma once
// The small JSON files the SDKs keep in the data directory, read as outside data: whoever can write
// there may leave anything under their names.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace platform::ads {

/// A larger stored file is refused unread; the SDKs' own files stay far below it.
inline constexpr std::size_t MaxStoredFileBytes = 1 << 20;

/// The file's JSON. None with error empty when there is no such file; none with the reason in error
/// when it is refused: not a regular file, larger than MaxStoredFileBytes, nested past the JSON limit
/// or not JSON. Never blocks and never throws.
std::optional<nlohmann::json> ReadStoredJson(const std::string& path, std::string& error);

}  // namespace platform::ads
