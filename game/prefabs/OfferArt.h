#pragma once
// The pre-game offers' icons, painted by the program the first time they are drawn and shared by every
// panel that shows them: a gold star, a horseshoe magnet and a video badge.

#include <memory>

namespace engine {
class Sprite;
}

namespace Main::Prefabs::OfferArt {

std::shared_ptr<engine::Sprite> Star();
std::shared_ptr<engine::Sprite> Magnet();
/// A coral disc with a white play mark, the sign that a button costs a video.
std::shared_ptr<engine::Sprite> VideoBadge();

}  // namespace Main::Prefabs::OfferArt
