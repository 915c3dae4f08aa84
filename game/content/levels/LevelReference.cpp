/*
 * Puts off the file read until Get, so a list of references costs only names.
 */
#include "game/content/levels/LevelReference.h"

#include <utility>

namespace Main::CoreModule {

// name_ is declared before level_, so the name is copied before the pointer is moved.
LevelReference::LevelReference(std::shared_ptr<Level> level)
    : name_(level ? level->name : std::string()), level_(std::move(level)) {}

LevelReference::LevelReference(std::string name) : name_(std::move(name)) {}

const std::shared_ptr<Level>& LevelReference::Get() const {
  if (!level_) level_ = LoadLevel(name_);
  return level_;
}

void from_json(const nlohmann::json& j, LevelReference& reference) { reference = LevelReference(j.get<std::string>()); }

}  // namespace Main::CoreModule
