#pragma once
// Saved numbers outside their range (a damaged or edited file) read as the nearest valid value. The
// record is repaired through its own write, so the warning comes once rather than at every read.

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/content/save/BinarySerializer.h"

namespace Main::CoreModule {

/// The member's saved value held to [least, most]; NaN reads as least.
template <class Record, class T>
T ReadWithin(T Record::*member, T least, T most, std::string_view name) {
  using Serializer = BinarySerializer<Record>;
  const T value = Serializer::Read().*member;
  if (value >= least && value <= most) return value;  // false for NaN as well
  const T nearest = value > most ? most : least;
  engine::Log::Warning("Save record " + Serializer::FilePath() + ": " + std::string(name) + " " +
                       std::to_string(value) + " lies outside " + std::to_string(least) + " to " +
                       std::to_string(most) + "; it reads as " + std::to_string(nearest) + ".");
  Serializer::WriteMember(member, nearest);
  return nearest;
}

}  // namespace Main::CoreModule
