/*
 * Gives each test a temporary directory as the engine's data directory and records what the engine
 * logs meanwhile. SetUp creates the directory, points the engine at it and installs a log
 * observer; TearDown undoes this, since both settings belong to the engine and not to the test.
 * The helpers read, write and list files directly, so tests can compare the disk with what the
 * engine reports.
 */
#pragma once
// A fresh data directory per test, and the log lines the test produced.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace servicestest {

struct LogLine {
  engine::Log::Level level;
  std::string text;
};

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the six X characters in place, so dir_ may be taken from pattern only after
    // the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "glacette-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::Application::SetDataDirectory(dir_.string());
    engine::Log::SetObserver([this](engine::Log::Level level, std::string_view text) {
      // The text arrives as a view, so it is copied to remain readable later in the test.
      log_.push_back({level, std::string(text)});
    });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it must go before the fixture is destroyed.
    engine::Log::SetObserver({});
    engine::Application::SetDataDirectory("");
    std::filesystem::remove_all(dir_);
  }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  // Binary mode keeps the bytes as they are. A missing file also reads as an empty string, so
  // check existence separately where it matters.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before Write returns.
    std::ofstream(path, std::ios::binary) << text;
  }

  /// Names of the entries in the data directory, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  bool Logged(engine::Log::Level level) const {
    for (const LogLine& l : log_)
      if (l.level == level) return true;
    return false;
  }
  /// A line at level holding every one of words.
  bool Logged(engine::Log::Level level, std::initializer_list<std::string_view> words) const {
    // The words may stand in any order but must share one line; an empty list matches on level
    // alone.
    for (const LogLine& l : log_)
      if (l.level == level && std::all_of(words.begin(), words.end(),
                                          [&](std::string_view w) { return l.text.find(w) != std::string::npos; }))
        return true;
    return false;
  }

  // Open to tests so that they can clear it between cases.
  std::vector<LogLine> log_;

 private:
  std::filesystem::path dir_;
};

}  // namespace servicestest
