/*
 * Publishes content through static lists that are filled when an instance wakes, and answers index
 * lookups from them. Awake claims the instance, loads the member lists from the settings asset
 * when all three are empty, and then copies them to the statics. The getters read only the
 * statics, so a later change to a member list is not seen by them. Lookups go through At, which
 * logs and answers null instead of reading outside a list.
 */
#include "game/content/catalogue/GameContentDistributor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/catalogue/ContentArt.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

namespace {

template <class T>
const T* At(const std::vector<std::shared_ptr<T>>* list, int32_t index, const char* what) {
  // Null stands for a list that was never published, which is logged apart from an index that does
  // not fit.
  if (!list) {
    engine::Log::Error(std::string("Game content: ") + what + " read before the content singleton woke.");
    return nullptr;
  }
  // Valid indices run from 0 to size - 1: with three entries, 2 is the last one accepted and 3 is
  // logged.
  if (index < 0 || static_cast<size_t>(index) >= list->size()) {
    engine::Log::Error(std::string("Game content: no ") + what + " at " + std::to_string(index) + " (there are " +
                       std::to_string(list->size()) + ").");
    return nullptr;
  }
  return (*list)[static_cast<size_t>(index)].get();
}

}  // namespace

void from_json(const nlohmann::json& j, GameContentSettings& s) {
  // at throws on a missing key, so all three lists must be in the asset, even when empty.
  s.flexIcecreams = j.at("flexIcecreams").get<std::vector<std::string>>();
  s.flexIcecreamColorProfiles = j.at("flexIcecreamColorProfiles").get<std::vector<std::string>>();
  s.customGlacettes = j.at("customGlacettes").get<std::vector<std::string>>();
}

void GameContentDistributor::CreateForBoot() {
  engine::GameObject::Create("GameContentDistributor")->AddComponent<GameContentDistributor>();
}

void GameContentDistributor::Awake() {
  transform().SetParent(nullptr);  // only a root object is kept across loads
  // A copy that loses the claim leaves here, before it can overwrite the lists the first one
  // published.
  if (!ClaimServiceInstance(this, Instance)) return;
  // One list set beforehand is enough to skip loading; the other two are then published empty.
  if (_flexIcecreams.empty() && _flexIcecreamColorProfiles.empty() && _customGlacettes.empty()) LoadLists(SettingsPath);
  flexIcecreams = _flexIcecreams;
  flexIcecreamColorProfiles = _flexIcecreamColorProfiles;
  customGlacettes = _customGlacettes;
}

void GameContentDistributor::OnDestroy() { ReleaseInstance(this, Instance); }

bool GameContentDistributor::LoadLists(std::string_view settingsPath) {
  auto settings = engine::Resources::Load<GameContentSettings>(settingsPath);
  if (!settings) return false;
  bool ok = true;
  // Positions are ids, so a hole would renumber everything after it: a list stops at its first bad entry.
  auto fill = [&](auto& list, const std::vector<std::string>& names, auto make, const char* what) {
    list.clear();
    for (const std::string& name : names) {
      auto made = make(name);
      if (!made) {
        engine::Log::Error("Game content: " + std::string(settingsPath) + ": " + what + " \"" + name +
                           "\" and those after it left out.");
        ok = false;
        // This leaves only the lambda, so the lists after this one are still filled.
        return;
      }
      list.push_back(std::move(made));
    }
  };
  fill(_flexIcecreams, settings->flexIcecreams, ContentArt::Mesh, "flex ice-cream mesh");
  fill(
      _flexIcecreamColorProfiles, settings->flexIcecreamColorProfiles,
      [](const std::string& path) { return engine::Resources::Load<ColorProfile>(path).asset; }, "colour profile");
  fill(
      _customGlacettes, settings->customGlacettes,
      [](const std::string& path) { return engine::Resources::Load<GlacetteData>(path).asset; }, "custom treat");
  return ok;
}

int32_t GameContentDistributor::FlexIcecreamColorProfilesCount() {
  if (!flexIcecreamColorProfiles) {
    engine::Log::Error("Game content: colour profiles counted before the content singleton woke.");
    return 0;
  }
  return static_cast<int32_t>(flexIcecreamColorProfiles->size());
}

// This list has no absent state, so before waking it counts as empty and nothing is logged.
int32_t GameContentDistributor::CustomGlacettesCount() { return static_cast<int32_t>(customGlacettes.size()); }

std::shared_ptr<engine::Mesh> GameContentDistributor::GetFlexIcecreamMesh(int32_t scoopsCount) {
  // Scoops count from 1 and positions from 0: one scoop reads entry 0, and zero scoops gives -1,
  // which At logs. At serves only as the check here, because the caller gets the shared pointer
  // from the list itself.
  if (!At(flexIcecreams ? &*flexIcecreams : nullptr, scoopsCount - 1, "flex ice-cream mesh")) return nullptr;
  return (*flexIcecreams)[static_cast<size_t>(scoopsCount - 1)];
}

const ColorProfile* GameContentDistributor::GetFlexIcecreamColorProfile(int32_t colorProfileID) {
  return At(flexIcecreamColorProfiles ? &*flexIcecreamColorProfiles : nullptr, colorProfileID, "colour profile");
}

std::shared_ptr<engine::Texture2D> GameContentDistributor::MakeFlexIcecreamColorMap(
    const std::vector<engine::Color>& colors) {
  auto map = std::make_shared<engine::Texture2D>(1, FlexIcecreamColorMapHeight, engine::TextureFormat::RGBA32, false);
  map->SetWrapMode(engine::TextureWrapMode::Clamp);
  map->SetFilterMode(engine::FilterMode::Point);
  // With three colours, rows 0 to 2 take them and rows 3 to 9 become white.
  for (int i = 0; i < FlexIcecreamColorMapHeight; ++i)
    map->SetPixel(0, i, static_cast<size_t>(i) < colors.size() ? colors[static_cast<size_t>(i)] : engine::Color::white);
  map->Apply();
  return map;
}

const GlacetteData* GameContentDistributor::GetCustomGlacette(int32_t customGlacetteID) {
  return At(&customGlacettes, customGlacetteID, "custom treat");
}

void GameContentDistributor::Reset() {
  // Only the static pointer is cleared; the object it named is not destroyed.
  Instance = nullptr;
  flexIcecreams.reset();
  flexIcecreamColorProfiles.reset();
  customGlacettes.clear();
}

}  // namespace Main::CoreModule
