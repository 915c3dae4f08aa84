/*
 * Holds the registry of object templates and the loading side of data assets. Templates are
 * builder functions kept by path; Instantiate creates a root object and runs the builder on it
 * inside a construction scope. Data assets are read from files under the asset root with a size
 * limit, and the typed Load in the header decodes them and keeps them in the cache defined here.
 * Load failures are logged and also handed back as error text.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Created on first use, so registration works even during static initialisation. std::less<> lets
// a string_view be looked up without building a string. Map nodes do not move, so a Prefab pointer
// stays valid while other paths come and go, until its own path is unregistered.
std::map<std::string, Prefab, std::less<>>& prefabs() {
  static std::map<std::string, Prefab, std::less<>> p;
  return p;
}
std::string& root() {
  static std::string r = ENGINE_ASSET_DIR;
  return r;
}
bool UnderFolder(std::string_view path, std::string_view folder) {
  if (folder.empty()) return true;
  std::string f(folder);
  // The closing slash keeps the match to whole segments: folder "ui" takes "ui/button" but not
  // "uikit/button".
  if (f.back() != '/') f += '/';
  return path.substr(0, f.size()) == f;
}
std::string LastSegment(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

void Resources::RegisterPrefab(std::string path, std::function<void(GameObject& root)> build) {
  // Path is copied here and moved only in the next statement, because the name is cut from it as
  // well. Registering a path again replaces its template.
  Prefab p{path, LastSegment(path), std::move(build)};
  prefabs().insert_or_assign(std::move(path), std::move(p));
}

bool Resources::UnregisterPrefab(std::string_view path) {
  auto it = prefabs().find(path);
  if (it == prefabs().end()) return false;
  prefabs().erase(it);
  return true;
}

const Prefab* Resources::LoadPrefab(std::string_view path) {
  auto it = prefabs().find(path);
  if (it == prefabs().end()) {
    LogError("No object template is registered at \"" + std::string(path) + "\".");
    return nullptr;
  }
  return &it->second;
}

std::vector<const Prefab*> Resources::LoadAllPrefabs(std::string_view folder) {
  std::vector<const Prefab*> out;
  for (const auto& [path, prefab] : prefabs())  // map order is path order
    if (UnderFolder(path, folder)) out.push_back(&prefab);
  return out;
}

std::map<std::string, Resources::CacheEntry>& Resources::Cache() {
  // There is one entry per path, whatever the type. Load compares the stored type before casting,
  // so asking for the same path as another type decodes the file again and replaces the entry.
  static std::map<std::string, CacheEntry> cache;
  return cache;
}

void Resources::ClearCache() { Cache().clear(); }

void Resources::SetAssetRoot(std::string directory) {
  root() = std::move(directory);
  // Cache keys are relative to the root, so old entries would otherwise answer for files in the
  // new folder.
  ClearCache();
}

const std::string& Resources::assetRoot() { return root(); }

void Resources::LogError(const std::string& message) { Log::Error(message); }

// Asset folders are outside data too: a level maker's folder may hold anything under an asset's name.
static bool ReadAsset(const std::string& file, std::string& out, std::string& error) {
  if (OutsideFile::Read(file, Resources::MaxAssetBytes, out, error)) return true;
  error = file + ": " + error;
  Log::Error(error);
  return false;
}

bool Resources::ReadJson(const std::string& path, nlohmann::json& out, std::string& file, std::string& error) {
  file = (fs::path(root()) / (path + ".json")).string();
  auto refuse = [&](const std::string& reason) {
    error = file + ": " + reason;
    LogError(error);
    return false;
  };
  std::string text, reason;
  // ReadAsset has already filled in error and logged it; passing through refuse would log it
  // twice.
  if (!ReadAsset(file, text, error)) return false;
  // The parser's own message, with its line and column, reaches whoever made a broken asset.
  if (Json::Parse(text, out, reason) != Json::Refusal::None) return refuse(reason);
  return true;
}

LoadResult<TextAsset> Resources::LoadText(std::string_view path) {
  LoadResult<TextAsset> result;
  result.path = std::string(path);
  auto asset = std::make_shared<TextAsset>();
  // Text is not cached, so each call reads the file anew and returns its own instance. On failure
  // asset stays null and the result tests false.
  if (!ReadAsset((fs::path(root()) / (result.path + ".txt")).string(), asset->text, result.error)) return result;
  result.asset = std::move(asset);
  return result;
}

std::vector<std::string> Resources::ListAssets(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  fs::path base = fs::path(root()) / std::string(folder);
  std::error_code ec;
  // A missing folder gives an empty list, not an error.
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != extension) continue;
    fs::path rel = fs::relative(it->path(), root(), ec);
    // Generic form uses '/' on every platform, as asset paths do. With ".json", "levels/one.json"
    // loses its last 5 characters and becomes "levels/one", which Load accepts.
    std::string s = rel.generic_string();
    out.push_back(s.substr(0, s.size() - extension.size()));
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  // Held until the builder returns, so components don't wake while their siblings and children are
  // still being added.
  detail::ConstructionScope scope;
  GameObject* go = GameObject::Create(prefab.name, parent);
  if (prefab.build) prefab.build(*go);
  return go;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  detail::ConstructionScope scope;  // the pose is set before anything wakes
  // The inner call opens and closes a scope of its own; the outer one still holds back waking
  // until the pose is set.
  GameObject* go = Instantiate(prefab, parent);
  go->transform().SetPositionAndRotation(position, rotation);
  return go;
}

GameObject* Instantiate(std::string_view prefabPath, Transform* parent) {
  const Prefab* prefab = Resources::LoadPrefab(prefabPath);
  return prefab ? Instantiate(*prefab, parent) : nullptr;
}

}  // namespace engine
