#pragma once
// The end-of-level coin multiplier meter and the coin flight, with their art (the coloured segments
// and swinging arrow, the video and pass buttons, the coin stacks), made the first time they show.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class MoneyTransfer;
class RVMeter;
}  // namespace Main::UIModule

namespace Main::Prefabs {

struct EndOfLevelMeter {
  UIModule::RVMeter* rvMeter = nullptr;
  UIModule::MoneyTransfer* moneyTransfer = nullptr;
};

/// Hangs the meter (hidden) and the coin flight under root; the flight's stacks start where the meter's
/// buttons are, so both belong to the same screen.
EndOfLevelMeter CreateEndOfLevelMeter(engine::GameObject& root);
/// Builds the meter's panel under its object, hidden, and points its fields at the pieces.
void BuildRVMeterContent(UIModule::RVMeter& meter);
/// Builds the flight's anchors and hidden coin stacks under its object.
void BuildMoneyTransferContent(UIModule::MoneyTransfer& transfer);

}  // namespace Main::Prefabs
