#pragma once
// Plain-text log lines to stderr and, once a file is set, to the log file in the data directory.

#include <functional>
#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

/// Appends every further line to this file as well; an empty path stops that.
void SetFile(const std::string& path);
/// Whether lines also go to stderr (on by default).
void SetEcho(bool echo);
/// Extra observer of every line (tests use it to read what was logged); empty to remove.
void SetObserver(std::function<void(Level, std::string_view)> observer);

}  // namespace engine::Log
