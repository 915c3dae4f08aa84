/*
 * Carries a save record's fields to and from an object graph, one visited member at a time. On
 * reading, each name is looked up in the root object and its value is checked against the field's
 * type before the field is assigned; a mismatch leaves the field as it was and records an error,
 * so the caller must ask failed() after the walk. On writing, each visit appends a member
 * description and its value, and Finish turns both lists into the root object. Items travel as
 * nested objects in both directions.
 */
#include "game/content/save/RecordMembers.h"

namespace Main::CoreModule::detail {

namespace nrbf = platform::nrbf;

namespace {

constexpr const char* kItemInfoClass = "Main.CoreModule.ItemInfo";
constexpr const char* kItemTypeClass = "Main.CoreModule.ItemType";

nrbf::TypeInfo ItemInfoType() { return nrbf::TypeInfo::ClassNamed(kItemInfoClass, std::string(nrbf::GameLibrary)); }
nrbf::TypeInfo Int32Type() { return nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32); }

}  // namespace

// The graph is held by reference, so it must outlive the reader. With no root class every lookup
// finds nothing, all fields keep their defaults and failed() stays false.
MemberReader::MemberReader(const nrbf::Graph& graph) : graph_(graph), root_(graph.RootClass()) {}

const nrbf::Value* MemberReader::Find(std::string_view name) const { return root_ ? root_->Find(name) : nullptr; }

// Keeps the first failure only. The walk goes on after it, so later fields may still be filled
// from a record that has failed.
void MemberReader::Fail(std::string_view name) {
  if (error_.empty()) error_ = "member " + std::string(name) + " is not of its record type";
}

// Gives nothing for a value that is no object, has another class name or holds a member of the
// wrong type. A missing member is no failure: it keeps the default of ItemInfo.
std::optional<ItemInfo> MemberReader::Item(const nrbf::Value& v) const {
  const nrbf::ClassObject* object = graph_.ClassAt(v);
  if (!object || object->info->name != kItemInfoClass) return std::nullopt;
  ItemInfo item;
  if (const nrbf::Value* type = object->Find("ItemType")) {
    std::optional<int32_t> code = nrbf::EnumValue(graph_, *type);
    if (!code) return std::nullopt;
    item.ItemType = static_cast<Main::CoreModule::ItemType>(*code);
  }
  if (const nrbf::Value* value = object->Find("Value")) {
    const int32_t* number = std::get_if<int32_t>(value);
    if (!number) return std::nullopt;
    item.Value = *number;
  }
  return item;
}

void MemberReader::operator()(std::string_view name, ItemInfo& field) {
  const nrbf::Value* v = Find(name);
  if (!v) return;
  if (std::optional<ItemInfo> item = Item(*v)) {
    field = *item;
  } else {
    Fail(name);
  }
}

template <class T, class Convert>
void MemberReader::ReadList(std::string_view name, std::optional<std::vector<T>>& field, Convert convert) {
  const nrbf::Value* v = Find(name);
  if (!v) return;
  // Null and absent differ: for a field defaulting to [0], a stored null empties the optional,
  // while an absent member leaves [0].
  if (std::holds_alternative<nrbf::Null>(*v)) {
    field.reset();
    return;
  }
  std::optional<std::vector<nrbf::Value>> items = nrbf::ListItems(graph_, *v);
  if (!items) return Fail(name);
  // Filled aside and moved in at the end, so a bad third element does not leave the field with the
  // first two.
  std::vector<T> list;
  list.reserve(items->size());
  for (const nrbf::Value& element : *items) {
    std::optional<T> item = convert(element);
    if (!item) return Fail(name);
    list.push_back(*item);
  }
  field = std::move(list);
}

void MemberReader::operator()(std::string_view name, std::optional<std::vector<int32_t>>& field) {
  ReadList(name, field, [](const nrbf::Value& v) -> std::optional<int32_t> {
    if (const int32_t* number = std::get_if<int32_t>(&v)) return *number;
    return std::nullopt;
  });
}

void MemberReader::operator()(std::string_view name, std::optional<std::vector<ItemInfo>>& field) {
  ReadList(name, field, [this](const nrbf::Value& v) { return Item(v); });
}

// All items share this one class description; its member order must match the value order in
// AddItem.
MemberWriter::MemberWriter(std::string_view className)
    : itemInfo_(std::make_shared<const nrbf::ClassInfo>(
          nrbf::ClassInfo{kItemInfoClass,
                          std::string(nrbf::GameLibrary),
                          {{"ItemType", nrbf::TypeInfo::ClassNamed(kItemTypeClass, std::string(nrbf::GameLibrary))},
                           {"Value", Int32Type()}}})) {
  info_.name = className;
  info_.library = nrbf::GameLibrary;
}

// Both lists grow together, so the description at an index always belongs to the value at that
// index.
void MemberWriter::Add(std::string_view name, nrbf::TypeInfo type, nrbf::Value value) {
  info_.members.push_back({std::string(name), std::move(type)});
  values_.push_back(std::move(value));
}

nrbf::Ref MemberWriter::AddItem(const ItemInfo& item) {
  const nrbf::Ref type =
      nrbf::AddEnum(graph_, kItemTypeClass, std::string(nrbf::GameLibrary), static_cast<int32_t>(item.ItemType));
  return nrbf::AddClass(graph_, itemInfo_, {type, item.Value}, true);
}

void MemberWriter::operator()(std::string_view name, const ItemInfo& value) {
  Add(name, ItemInfoType(), AddItem(value));
}

void MemberWriter::operator()(std::string_view name, const std::optional<std::vector<int32_t>>& value) {
  // An empty optional is written as null and an empty vector as a list without items, which keeps
  // the two apart when read back.
  nrbf::Value list = nrbf::Null{};
  if (value) list = nrbf::AddList(graph_, Int32Type(), std::vector<nrbf::Value>(value->begin(), value->end()));
  Add(name, nrbf::TypeInfo::SystemClassNamed(nrbf::ListClassName(Int32Type())), list);
}

void MemberWriter::operator()(std::string_view name, const std::optional<std::vector<ItemInfo>>& value) {
  nrbf::Value list = nrbf::Null{};
  if (value) {
    std::vector<nrbf::Value> items;
    items.reserve(value->size());
    for (const ItemInfo& item : *value) items.emplace_back(AddItem(item));
    // Unused slots of the backing array hold default items, as a runtime list of structs does.
    list = nrbf::AddList(graph_, ItemInfoType(), std::move(items), AddItem(ItemInfo{}));
  }
  Add(name, nrbf::TypeInfo::SystemClassNamed(nrbf::ListClassName(ItemInfoType())), list);
}

nrbf::Graph MemberWriter::Finish() {
  // Added last, once the items and lists its values refer to are in the graph. The members and
  // values are moved out, so call this once.
  graph_.root = nrbf::AddClass(graph_, std::make_shared<const nrbf::ClassInfo>(std::move(info_)), std::move(values_));
  return std::move(graph_);
}

}  // namespace Main::CoreModule::detail
