#pragma once
// A level as a level order names it: the shipped asset "Levels/<name>", read the first time it is
// asked for and kept from then on, so a level is parsed only once it is chosen; or a level already
// in memory (the editor's, a test's).

#include <memory>
#include <string>

#include "engine/core/Json.h"

#include "game/content/levels/Level.h"

namespace Main::CoreModule {

class LevelReference {
 public:
  LevelReference() = default;
  /// A level in memory, known by its own name. Implicit, so a list of levels reads as a list of these.
  LevelReference(std::shared_ptr<Level> level);  // NOLINT(google-explicit-constructor)
  /// The shipped level asset of that name, not read yet.
  explicit LevelReference(std::string name);

  /// The level's name ("level-001"), known without reading it.
  const std::string& Name() const { return name_; }
  /// The level, read on the first call and kept; null when it is missing or bad (logged by the reader
  /// with the file and the reason), and read again on the next call.
  const std::shared_ptr<Level>& Get() const;

 private:
  std::string name_;
  mutable std::shared_ptr<Level> level_;
};

/// A level order's entry: the level's name.
void from_json(const nlohmann::json& j, LevelReference& reference);

}  // namespace Main::CoreModule
