#pragma once
// The end-of-level coin multiplier meter with its art (the coloured segments and swinging arrow, the
// video and pass buttons), made the first time it shows.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class RVMeter;
}  // namespace Main::UIModule

namespace Main::Prefabs {

struct EndOfLevelMeter {
  UIModule::RVMeter* rvMeter = nullptr;
};

/// Hangs the meter under root, hidden.
EndOfLevelMeter CreateEndOfLevelMeter(engine::GameObject& root);
/// Builds the meter's panel under its object, hidden, and points its fields at the pieces.
void BuildRVMeterContent(UIModule::RVMeter& meter);

}  // namespace Main::Prefabs
