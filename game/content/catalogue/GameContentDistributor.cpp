#include "game/content/catalogue/GameContentDistributor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/catalogue/ContentArt.h"
#include "game/prefabs/HandPrefabs.h"

namespace Main::CoreModule {

namespace {

template <class T>
const T* At(const std::vector<std::shared_ptr<T>>* list, int32_t index, const char* what) {
  if (!list) {
    engine::Log::Error(std::string("Game content: ") + what + " read before the content singleton woke.");
    return nullptr;
  }
  if (index < 0 || static_cast<size_t>(index) >= list->size()) {
    engine::Log::Error(std::string("Game content: no ") + what + " at " + std::to_string(index) + " (there are " +
                       std::to_string(list->size()) + ").");
    return nullptr;
  }
  return (*list)[static_cast<size_t>(index)].get();
}

}  // namespace

void from_json(const nlohmann::json& j, GameContentSettings& s) {
  s.flexIcecreams = j.at("flexIcecreams").get<std::vector<std::string>>();
  s.flexIcecreamColorProfiles = j.at("flexIcecreamColorProfiles").get<std::vector<std::string>>();
  s.customGlacettes = j.at("customGlacettes").get<std::vector<std::string>>();
}

void GameContentDistributor::CreateForBoot() {
  // The hand and ornament assets name these templates.
  Prefabs::RegisterHandPrefabs();
  Prefabs::RegisterOrnamentPrefabs();
  engine::GameObject::Create("GameContentDistributor")->AddComponent<GameContentDistributor>();
}

void GameContentDistributor::Awake() {
  if (Instance) {
    Destroy(&gameObject());
    return;
  }
  transform().SetParent(nullptr);
  DontDestroyOnLoad(&gameObject());
  Instance = this;
  if (_flexIcecreams.empty() && _flexIcecreamColorProfiles.empty() && _customGlacettes.empty())
    LoadLists(SettingsPath);
  flexIcecreams = _flexIcecreams;
  flexIcecreamColorProfiles = _flexIcecreamColorProfiles;
  customGlacettes = _customGlacettes;
}

void GameContentDistributor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool GameContentDistributor::LoadLists(std::string_view settingsPath) {
  auto settings = engine::Resources::Load<GameContentSettings>(settingsPath);
  if (!settings) return false;
  bool ok = true;
  auto report = [&](const std::string& what) {
    engine::Log::Error("Game content: " + std::string(settingsPath) + ": " + what + " left out.");
    ok = false;
  };
  _flexIcecreams.clear();
  for (const std::string& name : settings->flexIcecreams) {
    // A hole would shift every later scoop count, so the list stops at the first bad mesh.
    auto mesh = ContentArt::Mesh(name);
    if (!mesh) {
      report("flex ice-cream mesh \"" + name + "\" and those after it");
      break;
    }
    _flexIcecreams.push_back(mesh);
  }
  _flexIcecreamColorProfiles.clear();
  for (const std::string& path : settings->flexIcecreamColorProfiles) {
    auto profile = engine::Resources::Load<ColorProfile>(path);
    if (!profile) {
      report("colour profile " + path + " and those after it");
      break;
    }
    _flexIcecreamColorProfiles.push_back(profile.asset);
  }
  _customGlacettes.clear();
  for (const std::string& path : settings->customGlacettes) {
    auto data = engine::Resources::Load<GlacetteData>(path);
    if (!data) {
      report("custom treat " + path + " and those after it");
      break;
    }
    _customGlacettes.push_back(data.asset);
  }
  return ok;
}

int32_t GameContentDistributor::FlexIcecreamColorProfilesCount() {
  if (!flexIcecreamColorProfiles) {
    engine::Log::Error("Game content: colour profiles counted before the content singleton woke.");
    return 0;
  }
  return static_cast<int32_t>(flexIcecreamColorProfiles->size());
}

int32_t GameContentDistributor::CustomGlacettesCount() { return static_cast<int32_t>(customGlacettes.size()); }

std::shared_ptr<engine::Mesh> GameContentDistributor::GetFlexIcecreamMesh(int32_t scoopsCount) {
  if (!At(flexIcecreams ? &*flexIcecreams : nullptr, scoopsCount - 1, "flex ice-cream mesh")) return nullptr;
  return (*flexIcecreams)[static_cast<size_t>(scoopsCount - 1)];
}

const ColorProfile* GameContentDistributor::GetFlexIcecreamColorProfile(int32_t colorProfileID) {
  return At(flexIcecreamColorProfiles ? &*flexIcecreamColorProfiles : nullptr, colorProfileID, "colour profile");
}

const GlacetteData* GameContentDistributor::GetCustomGlacette(int32_t customGlacetteID) {
  return At(&customGlacettes, customGlacetteID, "custom treat");
}

void GameContentDistributor::Reset() {
  Instance = nullptr;
  flexIcecreams.reset();
  flexIcecreamColorProfiles.reset();
  customGlacettes.clear();
}

}  // namespace Main::CoreModule
