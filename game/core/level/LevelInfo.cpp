/*
 * Builds the lookup tables that colour ids index into, once, when the component wakes. Awake takes
 * the level the mapper has chosen and hands it, possibly null, to the two static builders, which
 * return lists of the same length for any input, so a missing level changes the colours but not
 * the valid ids. The mapper must have woken first, because its Instance is read a single time
 * here.
 */
#include "game/core/level/LevelInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/content/catalogue/StationColors.h"
#include "game/content/levels/Level.h"
#include "game/core/level/LevelMapper.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Ids 10..28, in id order: sauces, vanilla, chocolate ice cream, yogurts, the metallic sauces.
const engine::Color32 kFixedColors[] = {
    SauceColors::ChocolateColor,
    IceCreamColors::VanillaColor,
    SauceColors::RaspberrySauceColor,
    SauceColors::CaramelColor,
    SauceColors::SugarLimeColor,
    SauceColors::SourCherries,
    SauceColors::DarkChocolateColor,
    SauceColors::OrangeAvalancheColor,
    SauceColors::BlueRaspberryColor,
    SauceColors::WhiteChocolateColor,
    SauceColors::GrapesColor,
    IceCreamColors::ChocolateColor,
    FrozenYogurtColors::StrawberriesColor,
    FrozenYogurtColors::BerriesColor,
    FrozenYogurtColors::MangoesColor,
    SauceColors::GoldColor,
    SauceColors::PinkGoldColor,
    SauceColors::SilverColor,
    SauceColors::PineapplePop,
};

}  // namespace

std::vector<engine::Color> LevelInfo::BuildPalette(const Level* level) {
  std::vector<engine::Color> palette;
  palette.reserve(JuiceColorSlots + std::size(kFixedColors));
  if (level) {
    const auto& juices = level->JuiceColors;
    // The sauce and cream ids are fixed, so juices past the tenth cannot have a slot.
    if (juices.size() > static_cast<size_t>(JuiceColorSlots))
      engine::Log::Warning("Level info: " + level->name + " has " + std::to_string(juices.size()) +
                           " juice colours; only the first " + std::to_string(JuiceColorSlots) + " are used.");
    const size_t kept = std::min(juices.size(), static_cast<size_t>(JuiceColorSlots));
    // With 3 juices this leaves 3 entries and the resize below adds 7 white ones; with 12 only the
    // first 10 are copied. Either way the first fixed colour lands at index 10.
    palette.assign(juices.begin(), juices.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  palette.resize(JuiceColorSlots, kWhite);
  // A colour's position in the palette is its id, so these go in only after the padding: the first
  // row becomes id 10 and the last id 28. Moving a row changes the ids of the rows around it.
  for (const engine::Color32& c : kFixedColors) palette.emplace_back(c);
  return palette;
}

std::vector<engine::Color> LevelInfo::BuildGlitterColors(const Level* level) {
  std::vector<engine::Color> colors(GlitterColorSlots, kWhite);
  if (!level) return colors;
  // The list starts out all white, so a level with 2 glitter colours overwrites slots 0 and 1 and
  // leaves 2 to 5 white.
  const size_t n = std::min(level->GlitterColors.size(), colors.size());
  std::copy_n(level->GlitterColors.begin(), n, colors.begin());
  return colors;
}

engine::Color LevelInfo::GetGlitterColor(int32_t colorID) const {
  if (glitterColors.empty()) return kWhite;
  // With six colours, id -1 reads slot 0 and id 9 reads slot 5. The empty test must come first: an
  // upper bound of -1 lies below the lower bound 0, which std::clamp does not allow.
  return glitterColors[static_cast<size_t>(std::clamp(colorID, 0, GlitterColorsCount() - 1))];
}

void LevelInfo::Awake() {
  Instance = this;
  const Level* level = LevelMapper::Instance ? LevelMapper::Instance->Level().get() : nullptr;
  if (!level)
    engine::Log::Warning("Level info: no level has been chosen; the palette is white and the zone is the default.");
  levelColors = BuildPalette(level);
  glitterColors = BuildGlitterColors(level);
  overrideZone = level && level->overrideZone;
  zone = level ? level->zone : CoreModule::Zone{};
}

void LevelInfo::OnDestroy() { ReleaseInstance(this, Instance); }

}  // namespace Main::CoreModule
