#pragma once
// One row of the upgrades panel: the effect text and a button whose face, shine and price show how the
// next step is paid (coins, a video, out of reach, or no step left).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/economy/UpgradesUtils.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Main::UIModule {

class ImageShineAnimator;

class Upgrade : public engine::Behaviour {
 public:
  /// Room between the price and the coin, and the coin's width, in the centred price group.
  static constexpr float PriceCoinGap = 3.0f;
  static constexpr float CoinWidth = 70.0f;

  std::shared_ptr<engine::Sprite> coinsSprite;
  std::shared_ptr<engine::Sprite> rvSprite;
  std::shared_ptr<engine::Sprite> maxSprite;
  std::shared_ptr<engine::Sprite> greySprite;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> button;
  engine::Ref<ImageShineAnimator> shineAnimator;
  engine::Ref<engine::Text> valueTextMesh;
  engine::Ref<engine::Text> upgradeCostTextMesh;
  engine::Ref<engine::RectTransform> coinRectTransform;
  engine::GameObject* coinsSpecificContent = nullptr;
  engine::GameObject* rvSpecificContent = nullptr;
  engine::GameObject* maxedSpecificContent = nullptr;

  /// Shows value and the way the step from level is paid; a coin step the balance cannot pay is greyed
  /// out and cannot be pressed.
  void Setup(CoreModule::UpgradeState state, int32_t level, const std::string& value);

  /// "FREE" for nothing, the plain number up to 1000, above it thousands with one decimal and "K".
  static std::string GetFormattedCost(int32_t cost);

 private:
  void SetFace(const std::shared_ptr<engine::Sprite>& face, bool pressable);
  void LayOutPrice(int32_t price);
};

}  // namespace Main::UIModule
