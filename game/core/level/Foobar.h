#pragma once
// Developer report: in which level each entity class first occurs, written to the log on wake.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace Main::CoreModule {

class Level;

class Foobar : public engine::Behaviour {
 public:
  // Scene settings.
  /// The levels to survey, numbered from 1 in this order.
  std::vector<std::shared_ptr<Level>> levels;

  /// Class names (with their namespaces) seen so far.
  std::set<std::string> types;
  /// (level number, class name) for each class, at its first occurrence.
  std::vector<std::pair<int32_t, std::string>> foob;

  /// The log text: "\n<level> -> <class>" for each record, in order.
  std::string Report() const;

  void Awake() override;
};

}  // namespace Main::CoreModule
