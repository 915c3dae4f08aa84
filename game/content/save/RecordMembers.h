#pragma once
// Visitors that carry a save record's fields to and from its object graph, member by member name.
// A record lists its members once (Members(self, visit)); the reader and the writer both walk it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/content/save/ItemInfo.h"
#include "platform/nrbf/Graph.h"

namespace Main::CoreModule::detail {

template <class T>
concept RecordPrimitive = std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, engine::DateTime>;

/// Fills fields from the root object of a decoded record. A member the stream lacks leaves its field
/// at the default; a member of another type than the field's fails the whole record.
class MemberReader {
 public:
  explicit MemberReader(const platform::nrbf::Graph& graph);

  template <RecordPrimitive T>
  void operator()(std::string_view name, T& field) {
    const platform::nrbf::Value* v = Find(name);
    if (!v) return;
    if (const T* p = std::get_if<T>(v)) {
      field = *p;
    } else {
      Fail(name);
    }
  }
  void operator()(std::string_view name, ItemInfo& field);
  void operator()(std::string_view name, std::optional<std::vector<int32_t>>& field);
  void operator()(std::string_view name, std::optional<std::vector<ItemInfo>>& field);

  bool failed() const { return !error_.empty(); }
  /// The first member that did not decode, and why.
  const std::string& error() const { return error_; }

 private:
  const platform::nrbf::Value* Find(std::string_view name) const;
  std::optional<ItemInfo> Item(const platform::nrbf::Value& v) const;
  template <class T, class Convert>
  void ReadList(std::string_view name, std::optional<std::vector<T>>& field, Convert convert);
  void Fail(std::string_view name);

  const platform::nrbf::Graph& graph_;
  const platform::nrbf::ClassObject* root_;
  std::string error_;
};

/// Builds the graph of a record in the standard form, members in the order visited.
class MemberWriter {
 public:
  explicit MemberWriter(std::string_view className);

  template <RecordPrimitive T>
  void operator()(std::string_view name, const T& value) {
    Add(name, platform::nrbf::TypeInfo::Of(*platform::nrbf::PrimitiveTypeOf(platform::nrbf::Value(value))), value);
  }
  void operator()(std::string_view name, const ItemInfo& value);
  void operator()(std::string_view name, const std::optional<std::vector<int32_t>>& value);
  void operator()(std::string_view name, const std::optional<std::vector<ItemInfo>>& value);

  /// The graph with the record as its root; the writer is spent afterwards.
  platform::nrbf::Graph Finish();

 private:
  void Add(std::string_view name, platform::nrbf::TypeInfo type, platform::nrbf::Value value);
  platform::nrbf::Ref AddItem(const ItemInfo& item);

  platform::nrbf::Graph graph_;
  platform::nrbf::ClassInfo info_;
  std::vector<platform::nrbf::Value> values_;
  std::shared_ptr<const platform::nrbf::ClassInfo> itemInfo_;
};

}  // namespace Main::CoreModule::detail
