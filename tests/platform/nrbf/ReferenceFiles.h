#pragma once
// The save-record reference files written by the runtime's own serializer, and what each holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"

namespace nrbftest {

/// The reference files, by base name.
inline const std::vector<std::string> kReferenceFiles = {
    "player-default", "player-played", "rewards-default", "rewards-played", "upgrades-default", "upgrades-played",
};

inline std::string ReferencePath(const std::string& name, const char* extension) {
  return std::string(GLACETTE_TEST_FIXTURES) + "/save-records/" + name + extension;
}

inline std::vector<uint8_t> ReadReference(const std::string& name) {
  std::ifstream in(ReferencePath(name, ".dat"), std::ios::binary);
  EXPECT_TRUE(in) << "missing reference file " << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The "member=value" lines of name.expected, in order (the first is "class=...").
inline std::vector<std::pair<std::string, std::string>> ReadExpected(const std::string& name) {
  std::ifstream in(ReferencePath(name, ".expected"));
  EXPECT_TRUE(in) << "missing expected values for " << name;
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) lines.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return lines;
}

/// A float as the .expected files write it: the eight hex digits of its bits.
inline std::string FloatBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", bits);
  return hex;
}

/// A date as the .expected files write it: ticks/kind.
inline std::string DateText(engine::DateTime v) {
  return std::to_string(v.Ticks()) + "/" + std::to_string(static_cast<int>(v.Kind()));
}

/// Test names for cases over the reference files: "player-played" gives "playerplayed".
inline std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::erase(name, '-');
  return name;
}

}  // namespace nrbftest
