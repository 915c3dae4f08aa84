#include "game/online/NakamaServiceProvider.h"

#include "engine/scene/GameObject.h"

namespace Main {

void NakamaServiceProvider::Awake() {
  if (Instance) {
    duplicate_ = true;
    engine::Object::Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::Object::DontDestroyOnLoad(&gameObject());
}

void NakamaServiceProvider::OnDestroy() {
  if (!duplicate_ && Instance == this) Instance = nullptr;
}

}  // namespace Main
