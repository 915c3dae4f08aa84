#pragma once
// The floating "$" texts over the stack: a tally per kind of treat change that adds up while changes
// of that kind keep coming less than 0.8 s apart, and a short flying text per single change. Labels
// come from a fixed pool placed under the panel, lent in turn without asking whether one is busy.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/economy/TaskType.h"

namespace engine {
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine

namespace Main::CoreModule {
class CollectableMold;
class Glacette;
}  // namespace Main::CoreModule

namespace Main::UIModule {

class MoneyForTasks : public engine::Behaviour {
 public:
  /// One tally on screen: where it stands and what it has summed since the first change of its burst.
  class Task {
   public:
    Task(CoreModule::TaskType type, engine::Text* textMesh, engine::Vector3 textPosition,
         engine::Vector3 textSpawnPosition, float timeStamp)
        : type_(type),
          textMesh_(textMesh),
          textPosition_(textPosition),
          textSpawnPosition_(textSpawnPosition),
          timeStamp_(timeStamp) {}

    CoreModule::TaskType Type() const { return type_; }
    engine::Text* TextMesh() const { return textMesh_; }
    const engine::Vector3& TextPosition() const { return textPosition_; }
    const engine::Vector3& TextSpawnPosition() const { return textSpawnPosition_; }
    /// Clock time of the last change counted; the tally goes 0.8 s after it.
    float TimeStamp() const { return timeStamp_; }
    void SetTimeStamp(float value) { timeStamp_ = value; }
    float MoneyValue() const { return moneyValue_; }
    void SetMoneyValue(float value) { moneyValue_ = value; }

   private:
    CoreModule::TaskType type_;
    engine::Text* textMesh_;
    engine::Vector3 textPosition_;
    engine::Vector3 textSpawnPosition_;
    float timeStamp_;
    float moneyValue_ = 0.0f;
  };

  static constexpr float TaskLifetime = 0.8f;
  static constexpr float FlightDuration = 0.1f;
  static constexpr float PopDuration = 0.2f;

  engine::RectTransform* canvasRectTransform = nullptr;
  std::vector<engine::Text*> textMeshes;
  std::vector<Task> tasks;

  MoneyForTasks();
  void Awake() override;
  void Update() override;

 private:
  void OnMoldCollected(CoreModule::CollectableMold* mold);
  void OnJuiceAdded(CoreModule::Glacette* glacette);
  void OnToppingAdded(CoreModule::Glacette* glacette);
  void OnSauceAdded(CoreModule::Glacette* glacette);
  void OnFruitAdded(CoreModule::Glacette* glacette);
  void OnBombTextureAdded(CoreModule::Glacette* glacette, std::shared_ptr<engine::Texture2D> texture);
  void OnOrnamentAdded(CoreModule::Glacette* glacette, CoreModule::Ornament ornament);
  void OnGlitterAdded(CoreModule::Glacette* glacette, engine::Color color);
  void OnFrozen(CoreModule::Glacette* glacette);
  void OnShook(CoreModule::Glacette* glacette);

  void Tally(CoreModule::TaskType type, const engine::Component* at);
  void Tally(CoreModule::TaskType type, engine::Vector3 position);
  /// The least recently lent label; null with an empty pool.
  engine::Text* LendText();
  /// Canvas units of a world point as the main camera sees it.
  engine::Vector2 ScreenPoint(const engine::Vector3& world) const;
  engine::Routine TallyPop(engine::Text* label);
  engine::Routine FlyingText(engine::Text* label, engine::Vector3 from, engine::Vector3 to);
};

}  // namespace Main::UIModule
