// Frame cost of the engine on scenes shaped like a level: many updating behaviours, a field of
// static triggers crossed by kinematic bodies, and the runner's per-frame ground queries.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

int g_enters = 0;

// Bobs up and down, as decorative props do.
class Bobber : public Behaviour {
 public:
  float phase = 0.0f;
  void Update() override {
    Vector3 p = transform().localPosition();
    p.y = 5.0f + 0.1f * std::sin(Time::time() * 3.0f + phase);
    transform().SetLocalPosition(p);
  }
};

class Obstacle : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++g_enters; }
};

// Runs down its lane at the runner's speed and starts over at the far end.
class Shuttle : public Behaviour {
 public:
  float length = 100.0f;
  void Update() override {
    Vector3 p = transform().position();
    p.z += 6.6f * Time::deltaTime();
    if (p.z > length) p.z -= length;
    transform().SetPosition(p);
  }
};

void BuildTriggerField() {
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Prop");
    go->transform().SetPosition(Vector3(static_cast<float>(i % 40), 5.0f, static_cast<float>(i / 40)));
    go->AddComponent<Bobber>()->phase = static_cast<float>(i);
  }
  for (int i = 0; i < 500; ++i) {
    GameObject* go = GameObject::Create("Obstacle");
    go->transform().SetPosition(
        Vector3(-9.0f + 2.0f * static_cast<float>(i % 10), 0.5f, 2.0f * static_cast<float>(i / 10)));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    go->AddComponent<Obstacle>();
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Mover");
    go->transform().SetPosition(Vector3(-9.0f + 2.0f * static_cast<float>(i % 10), 0.5f, 5.0f * static_cast<float>(i)));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f, 0.8f, 0.8f));
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<Shuttle>();
  }
}

void BM_FrameWithTriggerField(benchmark::State& state) {
  Log::SetEcho(false);
  Engine::Init();
  Time::SetFixedDeltaTime(0.02f);
  BuildTriggerField();
  Engine::RunFrames(30);
  g_enters = 0;
  for (auto _ : state) Engine::RunFrame();
  state.counters["enters/frame"] =
      benchmark::Counter(static_cast<double>(g_enters) / static_cast<double>(state.iterations()));
  Engine::Shutdown();
}
BENCHMARK(BM_FrameWithTriggerField)->Unit(benchmark::kMicrosecond);

// The runner's ground tests: per treat a downward ray and a box probe against the runway layer.
class GroundProbe : public Behaviour {
 public:
  std::array<Collider*, 1> buffer{};
  int found = 0;
  void Update() override {
    Vector3 p = transform().position();
    RaycastHit hit;
    if (Physics::Raycast(p + Vector3(0.0f, 5.0f, 0.0f), Vector3::down, hit, 8.5f, 1 << 7))
      transform().SetPosition(Vector3(p.x, hit.point.y + 0.1f, p.z + 0.2f));
    found += Physics::OverlapBoxNonAlloc(p + Vector3(0.0f, 0.0f, 0.25f), Vector3(0.6f, 10.0f, 0.6f), buffer,
                                         Quaternion::identity, 1 << 7);
  }
};

// The trigger field, a 200-piece runway and 30 probing treats; `carried` treats hold a kinematic
// body with a box, as the game's do, so every move between queries has to reach Bullet.
void RunGroundQueries(benchmark::State& state, bool carried) {
  Log::SetEcho(false);
  Engine::Init();
  BuildTriggerField();
  for (int i = 0; i < 200; ++i) {
    GameObject* segment = GameObject::Create("Runway");
    segment->SetLayer(7);
    segment->transform().SetPosition(Vector3(0.0f, -0.5f, 4.0f * static_cast<float>(i)));
    segment->AddComponent<BoxCollider>()->SetSize(Vector3(6.0f, 1.0f, 4.0f));
  }
  for (int i = 0; i < 30; ++i) {
    GameObject* treat = GameObject::Create("Treat");
    treat->transform().SetPosition(Vector3(0.0f, 0.1f, 0.6f * static_cast<float>(i)));
    if (carried) {
      treat->AddComponent<Rigidbody>()->SetIsKinematic(true);
      treat->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    }
    treat->AddComponent<GroundProbe>();
  }
  Engine::RunFrames(30);
  for (auto _ : state) Engine::RunFrame();
  Engine::Shutdown();
}

void BM_FrameWithGroundQueries(benchmark::State& state) { RunGroundQueries(state, false); }
BENCHMARK(BM_FrameWithGroundQueries)->Unit(benchmark::kMicrosecond);

void BM_FrameWithGroundQueriesOfCarriedTreats(benchmark::State& state) { RunGroundQueries(state, true); }
BENCHMARK(BM_FrameWithGroundQueriesOfCarriedTreats)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
