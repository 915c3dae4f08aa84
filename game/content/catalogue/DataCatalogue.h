#pragma once
// The shared loader behind the content catalogues: one map from key to asset, filled from one
// resource folder in path order. Catalogue classes own one each; not for use elsewhere.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace Main::CoreModule::detail {

/// How a failed load is retried: enum-keyed catalogues mark themselves loaded before loading and
/// keep what loaded; id-keyed ones mark themselves after a whole load and try again on next use.
enum class MarkLoaded { Before, After };

template <class Key, class Asset>
class DataCatalogue {
 public:
  using KeyOf = Key (*)(const Asset&);
  using Describe = std::string (*)(Key);

  DataCatalogue(std::string folder, MarkLoaded mark, KeyOf keyOf, Describe describe)
      : folder_(std::move(folder)), mark_(mark), keyOf_(keyOf), describe_(describe) {}

  const Asset* Find(Key key) {
    EnsureLoaded();
    if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
    engine::Log::Error("Catalogue \"" + folder_ + "\": no asset for " + describe_(key) + ".");
    return nullptr;
  }
  int32_t Count() {
    EnsureLoaded();
    return static_cast<int32_t>(order_.size());
  }
  /// Keys in insertion (path) order.
  const std::vector<Key>& Order() {
    EnsureLoaded();
    return order_;
  }
  void Reset() {
    loaded_ = false;
    assets_.clear();
    order_.clear();
  }

 private:
  void EnsureLoaded() {
    if (loaded_) return;
    if (mark_ == MarkLoaded::Before) loaded_ = true;
    assets_.clear();
    order_.clear();
    auto results = engine::Resources::LoadAll<Asset>(folder_);
    if (results.empty()) engine::Log::Error("Catalogue \"" + folder_ + "\": no assets in the folder.");
    for (auto& result : results) {
      if (!result) {  // Resources logged why
        engine::Log::Error("Catalogue \"" + folder_ + "\": skipped " + result.path + ".");
        continue;
      }
      Key key = keyOf_(*result);
      if (assets_.count(key)) {
        engine::Log::Error("Catalogue \"" + folder_ + "\": " + result.path + " repeats " + describe_(key) +
                           "; loading stopped there.");
        return;
      }
      assets_.emplace(key, result.asset);
      order_.push_back(key);
    }
    // The store numbers its cells by position and the save records by id: they must agree.
    if constexpr (std::is_integral_v<Key>)
      for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] != static_cast<Key>(i)) {
          engine::Log::Warning("Catalogue \"" + folder_ + "\": ids do not run 0.." + std::to_string(order_.size() - 1) +
                               " in path order (position " + std::to_string(i) + " holds id " +
                               std::to_string(order_[i]) + ").");
          break;
        }
    loaded_ = true;
  }

  std::string folder_;
  MarkLoaded mark_;
  KeyOf keyOf_;
  Describe describe_;
  bool loaded_ = false;
  std::map<Key, std::shared_ptr<Asset>> assets_;
  std::vector<Key> order_;
};

}  // namespace Main::CoreModule::detail
