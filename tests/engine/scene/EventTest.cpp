/*
 * Tests the order in which an Event calls its listeners and how they are matched for removal.
 * Handlers append text to a log that the tests compare whole, so an extra, missing or reordered
 * call fails. Member functions, free functions and callables registered under a key are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void On(int v) { log->push_back(name + std::to_string(v)); }
};

// A free function has no object to carry the log, so a test must set this before it invokes the
// event.
std::vector<std::string>* g_log = nullptr;
void FreeHandler(int v) { g_log->push_back("free" + std::to_string(v)); }

TEST(EventTest, RaisesInAddOrderWithDuplicatesAndRemovesTheLastMatch) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<int> e;
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::On);
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
  log.clear();
  e.Remove(&a, &Listener::On);  // the second a goes, the first stays
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
  e.Remove(&b, &Listener::On);
  e.Remove(&b, &Listener::On);  // removing what is not there is harmless
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ListenersChangedDuringARaiseApplyFromTheNextRaise) {
  std::vector<std::string> log;
  Event<int> e;
  Listener after{&log, "after"}, late{&log, "late"};
  struct Mutator {
    Event<int>* e;
    Listener* after;
    Listener* late;
    std::vector<std::string>* log;
    void On(int v) {
      log->push_back("m" + std::to_string(v));
      e->Remove(after, &Listener::On);
      e->Add(late, &Listener::On);
    }
  } m{&e, &after, &late, &log};
  e.Add(&m, &Mutator::On);
  e.Add(&after, &Listener::On);
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"m1", "after1"}));  // removed mid-raise, still called this time
  log.clear();
  // Left in place, the mutator would log "m2" as well and add the late listener a second time.
  e.Remove(&m, &Mutator::On);
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
}

TEST(EventTest, FreeFunctionsAndKeyedCallables) {
  std::vector<std::string> log;
  g_log = &log;
  Event<int> e;
  e.Add(&FreeHandler);
  // Only the address matters; it identifies the callable for Remove, as lambdas cannot be
  // compared.
  int key = 0;
  e.Add(&key, [&](int v) { log.push_back("k" + std::to_string(v)); });
  e.Invoke(3);
  e.Remove(&FreeHandler);
  e.Remove(&key);
  e.Invoke(4);
  EXPECT_EQ(log, (std::vector<std::string>{"free3", "k3"}));
}

TEST(EventTest, BaseClassHandlerBoundThroughDerivedObject) {
  struct Base {
    int hits = 0;
    void Hit() { ++hits; }
  };
  struct Derived : Base {};
  Derived d;
  Event<> e;
  // &Derived::Hit names an inherited member, so its type is a pointer to member of Base; removal
  // through &Base::Hit must find the same entry.
  e.Add(&d, &Derived::Hit);
  e.Invoke();
  e.Remove(&d, &Base::Hit);
  e.Invoke();
  EXPECT_EQ(d.hits, 1);
}

}  // namespace
