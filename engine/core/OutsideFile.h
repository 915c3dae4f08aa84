#pragma once
// Files from outside the program (saves, preferences, settings, level and input files, SDK state):
// read only when they are regular files, and never more than a limit, so a FIFO, a device or a huge
// file cannot block or exhaust the program.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::OutsideFile {

/// Reads the whole file into out. Refuses (false, the reason in error, out empty) a missing or
/// unreadable path, anything that is not a regular file, and a file larger than maxBytes. Never blocks
/// on a special file and never throws.
bool Read(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

/// Appends data to the file, creating it if it is missing. Refuses (false, the reason in error) a path
/// that is not a regular file, without blocking on a FIFO and without throwing.
bool Append(const std::string& path, std::string_view data, std::string& error);

/// True when path names a regular file (following links); false for anything else or on any error.
bool IsRegularFile(const std::string& path);

}  // namespace engine::OutsideFile
