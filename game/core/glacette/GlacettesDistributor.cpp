/*
 * Fills a pool of inactive treats once a level is unpacked and hands them out from the front. The
 * filling loop and the dry-pool path both build through MakeGlacette and keep only non-null
 * results, so the list holds no null entries. A treat handed out leaves the list and nothing here
 * returns it, so Count is what remains while the generated total keeps its value.
 */
#include "game/core/glacette/GlacettesDistributor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/level/LevelMapper.h"
#include "game/entities/base/IStackable.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

void GlacettesDistributor::Awake() { Instance = this; }

GlacettesDistributor::GlacettesDistributor() {
  ListenWhileEnabled(LevelMapper::LevelUnpacked, &GlacettesDistributor::OnLevelUnpacked);
}

void GlacettesDistributor::OnDestroy() { ReleaseInstance(this, Instance); }

Glacette* GlacettesDistributor::MakeGlacette() {
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(GlacettePrefabPath);
  if (!prefab) {
    engine::Log::Error("Treat pool: no treat template at " + std::string(GlacettePrefabPath));
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*prefab, &transform());
  Glacette* glacette = go->GetComponent<Glacette>();
  go->SetActive(false);
  ++totalGlacettesGenerated_;
  if (!glacette) {
    engine::Log::Error("Treat pool: the treat template has no Glacette");
    engine::Object::Destroy(go);
  }
  return glacette;
}

void GlacettesDistributor::OnLevelUnpacked() {
  const size_t stackables = engine::FindObjectsOfType<IStackable>().size();
  // With 12 stackables this makes 13 treats; with none it still makes the starting one.
  for (size_t i = 0; i < stackables + 1; ++i)
    if (Glacette* glacette = MakeGlacette()) glacettes.push_back(glacette);
  // Raised after the loop, so listeners find the pool already filled.
  GlacettesGenerated();
}

Glacette* GlacettesDistributor::GetGlacette() {
  if (glacettes.empty()) {
    // Carriers and the like can bring collectables the level count did not see.
    engine::Log::Warning("Treat pool: empty, making one more treat (" + std::to_string(totalGlacettesGenerated_ + 1) +
                         " in this level)");
    Glacette* extra = MakeGlacette();
    if (!extra) return nullptr;
    glacettes.push_back(extra);
  }
  // Taking the front keeps the making order; the erase shifts every later pointer down one place.
  Glacette* glacette = glacettes.front();
  glacettes.erase(glacettes.begin());
  glacette->gameObject().SetActive(true);
  return glacette;
}

}  // namespace Main::CoreModule
