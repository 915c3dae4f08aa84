#pragma once
// The settings panel's icons, painted by the program the first time they are drawn: the gear of its
// button, the haptics switch on and off, and the badges of the publisher's five pages.

#include <memory>

namespace engine {
class Sprite;
}

namespace Main::Prefabs::SettingsArt {

std::shared_ptr<engine::Sprite> Gear();
/// A pill switch with its knob to the right on green, or to the left on grey.
std::shared_ptr<engine::Sprite> SwitchOn();
std::shared_ptr<engine::Sprite> SwitchOff();

/// Round badges with a white mark each.
std::shared_ptr<engine::Sprite> FacebookBadge();
std::shared_ptr<engine::Sprite> TwitterBadge();
std::shared_ptr<engine::Sprite> InstagramBadge();
std::shared_ptr<engine::Sprite> YoutubeBadge();
std::shared_ptr<engine::Sprite> WebsiteBadge();

}  // namespace Main::Prefabs::SettingsArt
