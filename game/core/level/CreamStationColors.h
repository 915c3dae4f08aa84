#pragma once
// The fixed colours of the ice creams and frozen yogurts as the level palette takes them.

#include "engine/render/Color32.h"

namespace Main::CoreModule::CreamStationColors {

inline constexpr engine::Color32 Vanilla{255, 255, 255, 255};
inline constexpr engine::Color32 Chocolate{99, 56, 40, 255};
inline constexpr engine::Color32 Strawberries{255, 173, 226, 255};
inline constexpr engine::Color32 Berries{165, 130, 236, 255};
inline constexpr engine::Color32 Mangoes{255, 206, 162, 255};

}  // namespace Main::CoreModule::CreamStationColors
