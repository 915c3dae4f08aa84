#pragma once
// The in-run label with the value of the stack the runner carries; it appears when the run starts.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class PriceTag : public engine::Behaviour {
 public:
  engine::Text* textMesh = nullptr;

  /// "#0.00" in the invariant culture: 3.6 reads "3.60", 0 reads "0.00".
  static std::string GetFormattedMoneyString(float money);

  PriceTag();
  void Awake() override;
  void LateUpdate() override;

 private:
  void OnGameStateUpdated(CoreModule::GameState state);
};

}  // namespace Main::UIModule
