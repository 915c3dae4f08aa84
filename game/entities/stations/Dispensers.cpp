#include "game/entities/stations/Dispensers.h"

namespace Main::CoreModule {

engine::Color FrozenYogurtDispenser::GetFrozenYogurtColor(CoreModule::FrozenYogurt frozenYogurt) {
  switch (frozenYogurt) {
    case CoreModule::FrozenYogurt::Mangoes: return MangoesColor;
    case CoreModule::FrozenYogurt::Berries: return BerriesColor;
    default: return StrawberriesColor;
  }
}

int32_t FrozenYogurtDispenser::GetColorID(CoreModule::FrozenYogurt frozenYogurt) {
  switch (frozenYogurt) {
    case CoreModule::FrozenYogurt::Mangoes: return 24;
    case CoreModule::FrozenYogurt::Berries: return 23;
    default: return 22;
  }
}

}  // namespace Main::CoreModule
