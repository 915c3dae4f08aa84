/*
 * Sorts the screen's width-to-height ratio into one of three layout classes using two thresholds.
 */
#include "game/helpers/DeviceInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace Main {

Main::DeviceType DeviceInfo::DeviceType() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (height <= 0) {
    engine::Log::Error("Screen of " + std::to_string(width) + " x " + std::to_string(height) +
                       " has no aspect ratio; laying out for IPhone_9x16.");
    return Main::DeviceType::IPhone_9x16;
  }
  // A 9:20 screen gives 0.45 and a 9:16 one 0.5625, between the thresholds; 3:4 gives 0.75, an
  // IPad, as does any landscape screen.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  if (aspect <= 0.53f) return Main::DeviceType::IPhone_9x20;
  if (aspect >= 0.62f) return Main::DeviceType::IPad;
  return Main::DeviceType::IPhone_9x16;
}

}  // namespace Main
