#pragma once
// Hostile stand-ins for a file the program reads from outside: each plants one shape at a path and
// names the words the reader's refusal must hold. The oversized and deeply nested ones carry a valid
// file's text, so a reader that takes them is shown taking them.

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct HostileFile {
  const char* name;
  /// Part of the reason the refusal must give.
  const char* reason;
  std::function<void(const std::filesystem::path&)> plant;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

/// What no reader may open or read whole: a FIFO no one writes to, a directory, a link to an endless
/// device, and valid text padded to one byte past maxBytes.
inline std::vector<HostileFile> HostileFiles(const std::string& valid, std::size_t maxBytes) {
  return {
      {"Fifo", "not a regular file", [](const auto& path) { ::mkfifo(path.c_str(), 0600); }},
      {"Directory", "not a regular file", [](const auto& path) { std::filesystem::create_directory(path); }},
      {"LinkToADevice", "not a regular file",
       [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
      {"TooLarge", "larger than",
       [valid, maxBytes](const auto& path) { WriteFile(path, valid + std::string(maxBytes + 1 - valid.size(), ' ')); }},
  };
}

/// As HostileFiles, and the valid object (with at least one member) holding an array nested a
/// hundred thousand levels deep, which would overflow the stack of any recursive step.
inline std::vector<HostileFile> HostileJsonFiles(const std::string& validObject, std::size_t maxBytes) {
  std::vector<HostileFile> files = HostileFiles(validObject, maxBytes);
  files.push_back({"DeeplyNested", "nested deeper", [validObject](const auto& path) {
                     constexpr std::size_t depth = 100000;
                     WriteFile(path, "{\"deep\": " + std::string(depth, '[') + std::string(depth, ']') + ", " +
                                         validObject.substr(1));
                   }});
  return files;
}

}  // namespace testsupport
