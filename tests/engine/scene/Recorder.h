#pragma once
// A behaviour that writes every lifecycle call into a shared journal, so tests can compare orders.

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace testsupport {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  void Clear() { lines.clear(); }
};

class Recorder : public engine::Behaviour {
 public:
  Journal* journal = nullptr;
  std::string label;

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    if (journal) journal->Add(label + "." + what);
  }
};

}  // namespace testsupport
