/*
 * Tests when the engine calls a component's callbacks and when objects start and stop existing.
 * Recorders write each callback into a journal that the tests drain and compare, so order and
 * absence are checked along with presence. Components normally wake as they are added; a
 * ConstructionScope holds that back until it closes, which leaves time to set fields and build
 * children. Destruction and scene loads requested during a frame take effect when the next
 * RunFrame finishes, so many tests check state on both sides of that call.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Recorder;

namespace {

class LifecycleTest : public testsupport::EngineTest {
 protected:
  Journal journal;

  // The journal and label are set after the component exists. On an active object outside a
  // construction scope it would already have woken without them, so use this on inactive objects
  // or inside a scope.
  Recorder* Add(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = label;
    return r;
  }
  // Draining on each read means every comparison covers only the lines written since the last one.
  std::vector<std::string> Take() {
    auto out = journal.lines;
    journal.Clear();
    return out;
  }
  // Recorder fields are set after AddComponent, so wake inside a construction scope.
  Recorder* AddBuilt(GameObject* go, const std::string& label) {
    detail::ConstructionScope scope;
    return Add(go, label);
  }
};

using Lines = std::vector<std::string>;

// A singleton whose Awake destroys its own object when another instance is already in place. The
// journal has to be set before waking, because OnEnable writes to it without a check.
struct Service : Behaviour {
  static inline Service* Instance = nullptr;
  Journal* journal = nullptr;
  void Awake() override {
    if (Instance && Instance != this) {
      Object::Destroy(&gameObject());
      return;
    }
    Instance = this;
  }
  void OnEnable() override { journal->Add(std::to_string(GetInstanceID()) + ".OnEnable"); }
  void Start() override { journal->Add("Start"); }
  void Update() override { journal->Add("Update"); }
  void OnDestroy() override {
    // A destroyed duplicate must not clear the pointer to the live instance, hence the comparison.
    if (Instance == this) Instance = nullptr;
  }
};

// The constant hides any inherited one and is not virtual, so the order is known only where the
// concrete type is named, as in AddComponent<Late>.
struct Late : Recorder {
  static constexpr int ExecutionOrder = 10;
};
struct Early : Recorder {
  static constexpr int ExecutionOrder = -10;
};

TEST_F(LifecycleTest, ObjectWalksThroughActivateDeactivateAndDestroy) {
  GameObject* go = GameObject::Create("a");
  AddBuilt(go, "a");
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));

  Engine::RunFrame();
  Lines frame = Take();
  // Only the first two lines and the last are pinned, so the test does not depend on how many
  // fixed steps the frame takes.
  ASSERT_GE(frame.size(), 3u);
  EXPECT_EQ(frame[0], "a.Start");  // before the first step's FixedUpdate
  EXPECT_EQ(frame[1], "a.FixedUpdate");
  EXPECT_EQ(frame.back(), "a.LateUpdate");

  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnEnable"}));  // no second Awake or Start

  Object::Destroy(go);
  EXPECT_TRUE(journal.lines.empty());  // nothing until the end of the frame
  Engine::RunFrame();
  Lines last = Take();
  ASSERT_GE(last.size(), 2u);
  // The object may still be updated during its final frame, so only the end of the journal is
  // checked.
  EXPECT_EQ(last[last.size() - 2], "a.OnDisable");
  EXPECT_EQ(last.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* go = GameObject::Create("a");
  // Deactivated before the component is added, so waking waits and the plain Add can still set the
  // fields in time.
  go->SetActive(false);
  Add(go, "a");
  Engine::RunFrame();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButIsNotEnabledOrStarted) {
  GameObject* go = GameObject::Create("a");
  Recorder* r;
  {
    // Without the scope the recorder would be enabled inside AddComponent, before
    // SetEnabled(false) could take effect.
    detail::ConstructionScope scope;
    r = Add(go, "a");
    r->SetEnabled(false);
  }
  Engine::RunFrame();
  EXPECT_EQ(Take(), (Lines{"a.Awake"}));
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
  Engine::RunFrame();
  EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(LifecycleTest, DisablingKeepsRoutinesDeactivatingStopsThem) {
  // The loop suspends once per pass, so ticks count the frames in which the coroutine was resumed:
  // 1 at the start, 2 after a frame, 3 while disabled. Deactivating ends it, and reactivating does
  // not bring it back.
  struct Ticker : Behaviour {
    int ticks = 0;
    Routine Count() {
      for (;;) {
        ++ticks;
        co_await NextFrame();
      }
    }
  };
  GameObject* go = GameObject::Create("t");
  auto* t = go->AddComponent<Ticker>();
  t->StartCoroutine(t->Count());
  EXPECT_EQ(t->ticks, 1);  // first step runs at once
  Engine::RunFrame();
  EXPECT_EQ(t->ticks, 2);
  t->SetEnabled(false);
  Engine::RunFrame();
  EXPECT_EQ(t->ticks, 3);
  go->SetActive(false);
  Engine::RunFrame();
  go->SetActive(true);
  Engine::RunFrame();
  EXPECT_EQ(t->ticks, 3);
}

TEST_F(LifecycleTest, ChildrenFollowTheParentsActiveStateButKeepTheirOwn) {
  GameObject* parent = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", &parent->transform());
  GameObject* b = GameObject::Create("b", &parent->transform());
  {
    detail::ConstructionScope scope;
    Add(parent, "p");
    Add(a, "a");
    Add(b, "b");
  }
  b->SetActive(false);
  // Discards the wake-up lines and b's own OnDisable, so the next comparison holds only what the
  // parent causes.
  Take();
  parent->SetActive(false);
  // The parent comes before its child, and b is absent because it was already inactive.
  EXPECT_EQ(Take(), (Lines{"p.OnDisable", "a.OnDisable"}));
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_TRUE(a->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"p.OnEnable", "a.OnEnable"}));
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(LifecycleTest, DuplicateSingletonDestroyedInAwakeGetsNothingMore) {
  // Instance is static and outlives a test, so it is reset at both ends.
  Service::Instance = nullptr;
  auto make = [&] {
    GameObject* go = GameObject::Create("svc");
    detail::ConstructionScope scope;
    auto* s = go->AddComponent<Service>();
    s->journal = &journal;
    return s;
  };
  Service* first = make();
  // The first service's OnEnable line contains its instance id, which cannot be predicted, so it
  // is dropped.
  Take();
  Service* second = make();
  // The duplicate destroyed itself in Awake, so its OnEnable must not run even though the object
  // exists until the frame ends.
  EXPECT_TRUE(Take().empty());
  Ref<Service> secondRef(second);
  Engine::RunFrame();
  EXPECT_EQ(Service::Instance, first);  // the duplicate did not blank the live one
  EXPECT_EQ(secondRef.get(), nullptr);
  // One Start and one Update, both from the first service; a duplicate that was still running
  // would add its own.
  EXPECT_EQ(Take(), (Lines{"Start", "Update"}));
  Service::Instance = nullptr;
}

TEST_F(LifecycleTest, RefReadsNullFromTheEndOfTheFrameOfTheDestroy) {
  GameObject* go = GameObject::Create("x");
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> goRef(go);
  Ref<Recorder> compRef(r);
  Object::Destroy(go);
  EXPECT_EQ(goRef.get(), go);  // still there this frame
  Engine::RunFrame();
  EXPECT_EQ(goRef.get(), nullptr);
  EXPECT_EQ(compRef.get(), nullptr);
  EXPECT_FALSE(goRef);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
  GameObject* go = GameObject::Create("x");
  Ref<GameObject> ref(go);
  // At 1/30 s a frame, two frames reach about 0.067 s and the third reaches 0.1 s.
  Object::Destroy(go, 0.1f);
  Engine::RunFrames(2);
  EXPECT_TRUE(ref);
  Engine::RunFrame();  // t = 0.1
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("x");
  Recorder* r = AddBuilt(go, "r");
  Take();
  Object::Destroy(r);
  Engine::RunFrame();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->alive());
  Lines l = Take();
  EXPECT_EQ(l.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderDecidesWakeAndUpdate) {
  {
    detail::ConstructionScope scope;
    // The creation order differs from the expected wake order, so creation order alone cannot
    // pass; the two plain recorders share an order value and must keep their sequence.
    for (auto [name, kind] :
         std::vector<std::pair<std::string, int>>{{"late", 1}, {"plain1", 0}, {"early", -1}, {"plain2", 0}}) {
      GameObject* go = GameObject::Create(name);
      Recorder* r = kind > 0   ? static_cast<Recorder*>(go->AddComponent<Late>())
                    : kind < 0 ? static_cast<Recorder*>(go->AddComponent<Early>())
                               : go->AddComponent<Recorder>();
      r->journal = &journal;
      r->label = name;
    }
  }
  // Each component gets Awake and OnEnable together before the next one wakes.
  EXPECT_EQ(Take(), (Lines{"early.Awake", "early.OnEnable", "plain1.Awake", "plain1.OnEnable", "plain2.Awake",
                           "plain2.OnEnable", "late.Awake", "late.OnEnable"}));
  Engine::RunFrame();
  Lines l = Take();
  Lines updates;
  for (auto& s : l)
    if (s.ends_with(".Update")) updates.push_back(s);
  EXPECT_EQ(updates, (Lines{"early.Update", "plain1.Update", "plain2.Update", "late.Update"}));
}

TEST_F(LifecycleTest, EveryOnEnableOfABuildComesBeforeAnyStart) {
  struct Flag : Behaviour {
    bool enabledSeen = false;
    void OnEnable() override { enabledSeen = true; }
  };
  struct Reader : Behaviour {
    Flag* other = nullptr;
    bool otherEnabledAtStart = false;
    void Start() override { otherEnabledAtStart = other->enabledSeen; }
  };
  Reader* reader;
  {
    detail::ConstructionScope scope;
    // The reader is created first, so if Start ran along with its own waking it would see the flag
    // not yet enabled.
    reader = GameObject::Create("first")->AddComponent<Reader>();
    reader->other = GameObject::Create("second")->AddComponent<Flag>();
  }
  Engine::RunFrame();
  EXPECT_TRUE(reader->otherEnabledAtStart);
}

TEST_F(LifecycleTest, ComponentLookupsFollowActiveState) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  GameObject* hidden = GameObject::Create("hidden", &root->transform());
  auto* inChild = child->AddComponent<Recorder>();
  auto* inHidden = hidden->AddComponent<Recorder>();
  // The recorder on this object has already woken; deactivating the object is what hides it from
  // lookups that do not pass true.
  hidden->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), inChild);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  auto* onRoot = root->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);  // the object itself first
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 3u);
  // The recorders on root and child match through their base class; the hidden one is still left
  // out.
  EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), 2u);  // subtypes count
  EXPECT_EQ(child->GetComponentInParent<Recorder>(), inChild);
  // The search begins at an inactive object, so it needs the flag that includes inactive ones.
  EXPECT_EQ(hidden->GetComponentInParent<Recorder>(true), inHidden);
}

TEST_F(LifecycleTest, TemplateWakesOnceWholeWithItsChildren) {
  struct Finder : Behaviour {
    bool sawChild = false;
    void Awake() override { sawChild = transform().Find("part/tip") != nullptr; }
  };
  // The Finder is added before the children exist, so it can see "part/tip" in Awake only if
  // waking waits until the whole template is built.
  Resources::RegisterPrefab("Tests/finder", [](GameObject& root) {
    root.AddComponent<Finder>();
    GameObject* part = GameObject::Create("part", &root.transform());
    GameObject::Create("tip", &part->transform());
  });
  GameObject* go = Instantiate("Tests/finder");
  ASSERT_NE(go, nullptr);
  // The object is named after the last part of the path.
  EXPECT_EQ(go->name(), "finder");
  EXPECT_TRUE(go->GetComponent<Finder>()->sawChild);
  EXPECT_EQ(Instantiate("Tests/missing"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyPersistentObjectsAndBuildsTheNewScene) {
  SceneManager::RegisterScene(90, "a", [] { GameObject::Create("fromA"); });
  SceneManager::RegisterScene(91, "b", [] { GameObject::Create("fromB"); });
  SceneManager::LoadSceneNow(90);
  GameObject* kept = GameObject::Create("kept");
  // Only the parent is marked; its child must survive the load with it.
  Object::DontDestroyOnLoad(kept);
  GameObject* keptChild = GameObject::Create("keptChild", &kept->transform());
  Ref<GameObject> fromA(GameObject::Find("fromA"));
  ASSERT_TRUE(fromA);

  SceneManager::LoadScene(90);
  SceneManager::LoadScene(91);  // the last request of a frame wins
  // LoadScene merely records the request, so the old scene's objects are still there until the
  // frame runs.
  EXPECT_TRUE(fromA);
  Engine::RunFrame();
  EXPECT_FALSE(fromA);
  EXPECT_TRUE(kept->alive());
  EXPECT_TRUE(keptChild->alive());
  // Persistent objects belong to no loaded scene, which reads as -1.
  EXPECT_EQ(kept->scene(), -1);
  EXPECT_NE(GameObject::Find("fromB"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 91);
  // The new scene arrives at the end of the frame, so no time has been added to its clock yet.
  EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
}

// Subscribes in the constructor, but the handlers are attached only while the component is
// enabled. The events are static, so a listener left behind would leak into other tests.
struct Listener : Behaviour {
  static inline Event<int> Ping;
  static inline Event<> Pong;
  Journal* journal = nullptr;
  Listener() {
    ListenWhileEnabled(Ping, &Listener::OnPing);
    ListenWhileEnabled(Pong, &Listener::OnPong);
  }
  void OnEnable() override { journal->Add("enable sees " + std::to_string(Ping.Count())); }
  void OnDisable() override { journal->Add("disable sees " + std::to_string(Ping.Count())); }
  void OnPing(int n) { journal->Add("ping " + std::to_string(n)); }
  void OnPong() { journal->Add("pong"); }
};

TEST_F(LifecycleTest, ListenersFollowTheEnabledStateAroundOnEnableAndOnDisable) {
  GameObject* go = GameObject::Create("listener");
  Listener* l = nullptr;
  {
    // OnEnable uses the journal at once, so waking has to wait until the pointer is set.
    detail::ConstructionScope scope;
    l = go->AddComponent<Listener>();
    l->journal = &journal;
  }
  Listener::Ping(1);
  Listener::Pong();
  l->SetEnabled(false);
  Listener::Ping(2);
  l->SetEnabled(true);
  go->SetActive(false);
  Listener::Pong();
  go->SetActive(true);
  Listener::Ping(3);
  Object::Destroy(go);
  Engine::RunFrame();
  Listener::Ping(4);
  // Every enable and disable sees a count of 1: handlers are attached before OnEnable and detached
  // after OnDisable. Ping 2, the second Pong and Ping 4 were raised while the listener was
  // disabled, inactive or destroyed, so they leave no line.
  EXPECT_EQ(Take(), (Lines{"enable sees 1", "ping 1", "pong", "disable sees 1", "enable sees 1", "disable sees 1",
                           "enable sees 1", "ping 3", "disable sees 1"}));
  EXPECT_EQ(Listener::Ping.Count(), 0u);
  EXPECT_EQ(Listener::Pong.Count(), 0u);
}

}  // namespace
