#pragma once
// Object templates (builder functions registered under a resource path) and data assets (JSON files
// under the asset folder, decoded by type). Bad or missing assets are errors the caller sees.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

/// An object template: builds the object's components and children under a fresh root.
struct Prefab {
  std::string path;
  std::string name;
  std::function<void(GameObject& root)> build;
};

/// A loaded asset, or the reason it could not be loaded (file and position included).
template <class T>
struct LoadResult {
  std::string path;
  std::shared_ptr<T> asset;
  std::string error;
  explicit operator bool() const { return static_cast<bool>(asset); }
  T* operator->() const { return asset.get(); }
  T& operator*() const { return *asset; }
};

/// Plain text shipped as "<path>.txt".
struct TextAsset {
  std::string text;
};

class Resources {
 public:
  /// A larger asset file is refused unread; the shipped ones stay far below it.
  static constexpr std::size_t MaxAssetBytes = 8 << 20;

  static void RegisterPrefab(std::string path, std::function<void(GameObject& root)> build);
  /// The template at path, or null (logged) when none is registered.
  static const Prefab* LoadPrefab(std::string_view path);
  /// Removes the template at path; false when none was registered there.
  static bool UnregisterPrefab(std::string_view path);
  /// Templates registered under folder, sorted by path.
  static std::vector<const Prefab*> LoadAllPrefabs(std::string_view folder);

  /// The data asset "<path>.json" decoded as T (through nlohmann's from_json), cached per path,
  /// so every caller shares one instance.
  template <class T>
  static LoadResult<T> Load(std::string_view path) {
    LoadResult<T> result;
    result.path = std::string(path);
    std::string key = result.path;
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end() && it->second.type == typeid(T)) {
      result.asset = std::static_pointer_cast<T>(it->second.asset);
      return result;
    }
    nlohmann::json json;
    std::string file;
    if (!ReadJson(key, json, file, result.error)) return result;
    try {
      auto asset = std::make_shared<T>(json.get<T>());
      cache.insert_or_assign(key, CacheEntry{typeid(T), asset});
      result.asset = std::move(asset);
    } catch (const std::exception& e) {
      result.error = file + ": " + e.what();
      LogError(result.error);
    }
    return result;
  }

  /// Every data asset under folder (and its subfolders), sorted by path.
  template <class T>
  static std::vector<LoadResult<T>> LoadAll(std::string_view folder) {
    std::vector<LoadResult<T>> out;
    for (const std::string& path : ListAssets(folder, ".json")) out.push_back(Load<T>(path));
    return out;
  }

  static LoadResult<TextAsset> LoadText(std::string_view path);

  /// Asset paths (without extension) under folder with the given extension, sorted.
  static std::vector<std::string> ListAssets(std::string_view folder, std::string_view extension);
  static void SetAssetRoot(std::string directory);
  static const std::string& assetRoot();
  /// Forgets cached data assets (templates stay registered).
  static void ClearCache();

 private:
  struct CacheEntry {
    std::type_index type;
    std::shared_ptr<void> asset;
  };
  static std::map<std::string, CacheEntry>& Cache();
  static bool ReadJson(const std::string& path, nlohmann::json& out, std::string& file, std::string& error);
  static void LogError(const std::string& message);
};

/// Builds an object from a template under parent (at its local origin unless the builder moves it);
/// its components wake once the whole object is built.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// As above, then placed at a world pose before anything wakes.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Looks the template up by path; null (logged) when none is registered.
GameObject* Instantiate(std::string_view prefabPath, Transform* parent = nullptr);

}  // namespace engine
