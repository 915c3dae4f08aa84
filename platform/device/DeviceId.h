#pragma once
// The device's unique identifier as the SDKs see it: one opaque random id per installation, never a
// hardware id, kept in the data directory so every run of the same installation shares it.

#include <string>

namespace platform::device {

/// The installation's id (32 lower-case hex digits); made and stored on first use in the current data
/// directory. An unreadable or damaged file is replaced by a new id (logged).
const std::string& DeviceUniqueIdentifier();

/// Name of the file in the data directory that holds the id.
inline constexpr const char* DeviceIdFileName = "device-id";

}  // namespace platform::device
