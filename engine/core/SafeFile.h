#pragma once
// Crash-safe file replacement and setting bad files aside, for saves and preferences.

#include <string>
#include <string_view>

namespace engine::SafeFile {

/// Writes data through "<path>.tmp" in the same directory, flushed, synced and renamed over path, so a
/// cut-short write leaves the old file whole. Whatever already stands at "<path>.tmp" is replaced, never
/// written through, except a folder. The file gets mode (less the umask) from its creation on, so a
/// private file is never readable by others. On failure returns false with the reason in error.
bool WriteAtomically(const std::string& path, std::string_view data, std::string& error, unsigned mode = 0644);

/// Removes "<path>.tmp" as a write killed before its rename leaves it (logged); a folder there is left
/// alone, as no write makes one. For the start, before anything writes path.
void RemoveLeftoverTemporary(const std::string& path);

/// Renames a bad file to "<path>.corrupt" (or ".corrupt.2", ... if that is taken, so nothing set aside
/// earlier is lost). Returns the new path, or empty with the reason in error.
std::string SetAside(const std::string& path, std::string& error);

}  // namespace engine::SafeFile
