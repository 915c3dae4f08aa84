/*
 * Shows money earned by actions on a treat as a running tally per task type, with a flying text
 * for each single gain. The event handlers all pass their type and source to Tally, which finds or
 * creates the task, adds the action's value and launches the flying text. Both kinds of label come
 * from one rotating pool of child texts. Update keeps the tallies over their world points and
 * drops those that have had no new gain for TaskLifetime.
 */
#include "game/screens/MoneyForTasks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/glacette/Glacette.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/helpers/NumberFormat.h"
#include "game/helpers/Tween.h"
#include "game/screens/SaleTexts.h"

namespace Main::UIModule {
namespace {
using CoreModule::Glacette;
using CoreModule::TaskType;

constexpr float PopGrowth = 0.3f;
// A flying text grows from half size and stops short of its tally, which it seems to drop into.
constexpr float FlightStartScale = 0.5f;
constexpr float FlightScaleGrowth = 0.35f;
constexpr float FlightReach = 0.85f;

std::string Dollars(float value) { return "$" + FormatFloat(value, "#.00"); }

// The lookup is dereferenced unchecked, so each pooled text must have a RectTransform.
engine::RectTransform& RectOf(engine::Text& label) { return *label.GetComponent<engine::RectTransform>(); }
}  // namespace

MoneyForTasks::MoneyForTasks() {
  ListenWhileEnabled(CoreModule::CollectableMold::Collected, &MoneyForTasks::OnMoldCollected);
  ListenWhileEnabled(Glacette::JuiceAdded, &MoneyForTasks::OnJuiceAdded);
  ListenWhileEnabled(Glacette::ToppingAdded, &MoneyForTasks::OnToppingAdded);
  ListenWhileEnabled(Glacette::SauceAdded, &MoneyForTasks::OnSauceAdded);
  ListenWhileEnabled(Glacette::FruitAdded, &MoneyForTasks::OnFruitAdded);
  ListenWhileEnabled(Glacette::BombTextureAdded, &MoneyForTasks::OnBombTextureAdded);
  ListenWhileEnabled(Glacette::OrnamentAdded, &MoneyForTasks::OnOrnamentAdded);
  ListenWhileEnabled(Glacette::GlitterAdded, &MoneyForTasks::OnGlitterAdded);
  ListenWhileEnabled(Glacette::Frozen, &MoneyForTasks::OnFrozen);
  ListenWhileEnabled(Glacette::Shook, &MoneyForTasks::OnShook);
}

void MoneyForTasks::Awake() {
  if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) canvasRectTransform = &canvas->rectTransform();
  // The pool is filled once here; texts added to the hierarchy later are not lent out.
  textMeshes = GetComponentsInChildren<engine::Text>();
}

void MoneyForTasks::Update() {
  const float now = engine::Time::time();
  // Walks backwards because erasing moves later entries down: removing index 2 leaves indices 1
  // and 0 still to be visited in place.
  for (size_t i = tasks.size(); i-- > 0;) {
    Task& task = tasks[i];
    // Projected again each frame, so the tally stays over its world point when the camera moves.
    RectOf(*task.TextMesh()).SetAnchoredPosition(ScreenPoint(task.TextPosition()));
    // The time stamp is renewed by every gain, so the lifetime counts from the latest one, not
    // from the tally's creation.
    if (now >= task.TimeStamp() + TaskLifetime) {
      task.TextMesh()->SetEnabled(false);
      tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void MoneyForTasks::OnMoldCollected(CoreModule::CollectableMold* mold) { Tally(TaskType::MoldCollected, mold); }
void MoneyForTasks::OnJuiceAdded(Glacette* glacette) { Tally(TaskType::JuiceAdded, glacette); }
void MoneyForTasks::OnToppingAdded(Glacette* glacette) { Tally(TaskType::ToppingAdded, glacette); }
void MoneyForTasks::OnSauceAdded(Glacette* glacette) { Tally(TaskType::SauceAdded, glacette); }
void MoneyForTasks::OnFruitAdded(Glacette* glacette) { Tally(TaskType::FruitsAdded, glacette); }
void MoneyForTasks::OnBombTextureAdded(Glacette* glacette, std::shared_ptr<engine::Texture2D>) {
  Tally(TaskType::TextureAdded, glacette);
}
void MoneyForTasks::OnOrnamentAdded(Glacette* glacette, CoreModule::Ornament) {
  Tally(TaskType::OrnamentAdded, glacette);
}
void MoneyForTasks::OnGlitterAdded(Glacette* glacette, engine::Color) { Tally(TaskType::GlitterAdded, glacette); }
void MoneyForTasks::OnFrozen(Glacette* glacette) { Tally(TaskType::Frozen, glacette); }
void MoneyForTasks::OnShook(Glacette* glacette) { Tally(TaskType::Shook, glacette); }

void MoneyForTasks::Tally(CoreModule::TaskType type, const engine::Component* at) {
  // An event without a source adds nothing, as there is no position to show it at.
  if (at) Tally(type, at->transform().position());
}

void MoneyForTasks::Tally(CoreModule::TaskType type, engine::Vector3 p) {
  // The tally stands one unit inwards of the treat, its flying texts start two units further on.
  const float inwards = p.x > 0.0f ? -1.0f : 1.0f;
  // For a treat at x = 3 the tally stands at 2 and the flight starts at 0; at x = -3 they are at
  // -2 and 0. The start is one unit lower than the tally, so the text rises into it.
  const engine::Vector3 textPosition(p.x + inwards, p.y + 2.5f, p.z);
  const engine::Vector3 spawnPosition(textPosition.x + 2.0f * inwards, p.y + 1.5f, p.z);
  const float now = engine::Time::time();

  // At most one task exists per type. A repeated action joins the existing tally and keeps its
  // first position, even if the treat has moved since.
  auto task = std::find_if(tasks.begin(), tasks.end(), [type](const Task& t) { return t.Type() == type; });
  if (task == tasks.end()) {
    engine::Text* label = LendText();
    // With an empty pool the gain is dropped before any task is recorded, so a task always has a
    // label.
    if (!label) return;
    tasks.emplace_back(type, label, textPosition, spawnPosition, now);
    // Fetched again because emplace_back may reallocate the vector and invalidate the old
    // iterator.
    task = tasks.end() - 1;
    RectOf(*label).SetAnchoredPosition(ScreenPoint(textPosition));
    label->SetEnabled(true);
    StartCoroutine(TallyPop(label));
  }

  const float value =
      CoreModule::ActionsValueTable::Instance ? CoreModule::ActionsValueTable::Instance->GetActionValue(type) : 0.0f;
  // Gains add up: two actions worth 1.5 each leave the tally at 3, while each flying text shows
  // 1.5.
  task->SetMoneyValue(task->MoneyValue() + value);
  task->SetTimeStamp(now);
  task->TextMesh()->SetText(Dollars(task->MoneyValue()));

  // Needs no null check: a task exists only if the pool had a text, and the pool never shrinks.
  engine::Text* flying = LendText();
  flying->SetText(Dollars(value));
  // Uses the task's stored points rather than this call's, so the text flies to where the tally
  // really stands.
  StartCoroutine(FlyingText(flying, task->TextSpawnPosition(), task->TextPosition()));
}

engine::Text* MoneyForTasks::LendText() {
  if (textMeshes.empty()) return nullptr;
  engine::Text* label = textMeshes.front();
  // Moves the lent text to the back: from A, B, C it lends A and leaves B, C, A. Nothing is handed
  // back, so the text lent longest ago is always next.
  std::rotate(textMeshes.begin(), textMeshes.begin() + 1, textMeshes.end());
  return label;
}

engine::Vector2 MoneyForTasks::ScreenPoint(const engine::Vector3& world) const {
  return CanvasPointOf(world, canvasRectTransform);
}

// Swells to 1.3 at the midpoint and ends at exactly 1, which also restores full size to a label
// that a flight left smaller.
engine::Routine MoneyForTasks::TallyPop(engine::Text* label) {
  engine::Transform& t = label->transform();
  co_await Tween(PopDuration, [&t](float p) {
    const float s = std::clamp(std::sin(engine::Mathf::PI * p), 0.0f, 1.0f);
    t.SetLocalScale(engine::Vector3::one * (1.0f + PopGrowth * s));
  });
  t.SetLocalScale(engine::Vector3::one);
}

// Both points are taken by value, since the coroutine outlives the call and the task holding them
// may be moved or erased during the flight.
engine::Routine MoneyForTasks::FlyingText(engine::Text* label, engine::Vector3 from, engine::Vector3 to) {
  label->SetEnabled(true);
  engine::RectTransform& rect = RectOf(*label);
  const float start = engine::Time::time();
  for (float now; (now = engine::Time::time()) < start + FlightDuration; co_await engine::NextFrame()) {
    const float p = (now - start) / FlightDuration;
    label->transform().SetLocalScale(engine::Vector3::one *
                                     (FlightStartScale + FlightScaleGrowth * std::clamp(p, 0.0f, 1.0f)));
    // Both ends are projected every frame, so the path follows the camera. Halfway through, the
    // text has covered 42.5% of the way at scale 0.675.
    const engine::Vector2 a = ScreenPoint(from), b = ScreenPoint(to);
    rect.SetAnchoredPosition(a + (b - a) * std::clamp(FlightReach * p, 0.0f, 1.0f));
  }
  label->SetEnabled(false);
}

}  // namespace Main::UIModule
