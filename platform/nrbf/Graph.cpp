/*
 * Builds and reads an in-memory NRBF graph whose objects link to each other by index. Adding an
 * object yields its Ref, and the typed lookups turn a Ref back into a pointer of the wanted kind.
 * Array elements keep null runs apart from the held values, and running totals of nulls map an
 * array position to a held one. The enum and list helpers come as builder and reader, which agree
 * on the same member names and, for lists, the same name prefix.
 */
#include "platform/nrbf/Graph.h"

#include <algorithm>
#include <bit>

namespace platform::nrbf {

namespace {

// ListClassName writes this prefix and ListItems tests for it, so a change here alters both what
// is built and what is recognised.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::String: return "String";
    case PrimitiveType::Null: break;
  }
  return "Object";
}

// The type's name without its library, as it appears inside generic arguments.
std::string BareName(const TypeInfo& type) {
  switch (type.kind) {
    case BinaryType::Primitive: return std::string("System.") + PrimitiveName(type.primitive);
    case BinaryType::String: return "System.String";
    case BinaryType::Object: return "System.Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return type.className;
    case BinaryType::ObjectArray: return "System.Object[]";
    case BinaryType::StringArray: return "System.String[]";
    case BinaryType::PrimitiveArray: return std::string("System.") + PrimitiveName(type.primitive) + "[]";
  }
  return "System.Object";
}

// How the runtime records the type of an array of that element type.
TypeInfo ArrayTypeOf(const TypeInfo& element) {
  switch (element.kind) {
    case BinaryType::Primitive: return TypeInfo::ArrayOf(element.primitive);
    case BinaryType::String: return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
    case BinaryType::Object: return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
    case BinaryType::Class: return TypeInfo::ClassNamed(element.className + "[]", element.library);
    // Covers system classes and arrays of arrays by name: an Int32[] element gives the system
    // class "System.Int32[][]".
    default: return TypeInfo::SystemClassNamed(BareName(element) + "[]");
  }
}

// Each case returns the exact C++ type because that picks the variant's alternative: a bare 0 for
// Byte would be held as an int32_t.
Value ZeroOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return false;
    case PrimitiveType::Byte: return uint8_t{0};
    case PrimitiveType::Char: return Char{};
    case PrimitiveType::Decimal: return Decimal{"0"};
    case PrimitiveType::Double: return 0.0;
    case PrimitiveType::Int16: return int16_t{0};
    case PrimitiveType::Int32: return int32_t{0};
    case PrimitiveType::Int64: return int64_t{0};
    case PrimitiveType::SByte: return int8_t{0};
    case PrimitiveType::Single: return 0.0f;
    case PrimitiveType::TimeSpan: return engine::TimeSpan{};
    case PrimitiveType::DateTime: return engine::DateTime{};
    case PrimitiveType::UInt16: return uint16_t{0};
    case PrimitiveType::UInt32: return uint32_t{0};
    case PrimitiveType::UInt64: return uint64_t{0};
    default: return Null{};
  }
}

}  // namespace

const Value* ClassObject::Find(std::string_view member) const {
  if (!info) return nullptr;
  // Bounded by both lengths, so a member without a value gives null. If names repeat, the first
  // match wins.
  for (std::size_t i = 0; i < info->members.size() && i < values.size(); ++i)
    if (info->members[i].name == member) return &values[i];
  return nullptr;
}

const Value& Elements::operator[](std::size_t i) const {
  static const Value kNull = Null{};
  // Finds the first run starting after i; the run before it, if there is one, is the last that
  // starts at or before i.
  auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                [](std::size_t at, const NullRun& run) { return at < run.start; });
  if (after == runs_.begin()) return held_[i];
  const auto k = static_cast<std::size_t>(after - runs_.begin()) - 1;
  // Nulls in runs have no Value of their own, so they all share the static one.
  if (i - runs_[k].start < runs_[k].length) return kNull;
  // Example: two held values, a run of two nulls, then one more value. The run starts at 2 with a
  // total of 2, so position 3 is null and position 4 reads held_[2].
  return held_[i - nullsThrough_[k]];
}

void Elements::AppendNulls(std::size_t count) {
  if (count == 0) return;
  // True only when nothing was held since the last run, so adjacent nulls stay one run and starts
  // stay strictly ascending for the binary search.
  if (!runs_.empty() && runs_.back().start + runs_.back().length == size()) {
    runs_.back().length += count;
  } else {
    runs_.push_back({size(), count});
    // Only makes room for the new run's total, which is set below. inRuns_ must grow after this
    // branch, since size() includes it and gives the run's start.
    nullsThrough_.push_back(inRuns_);
  }
  inRuns_ += count;
  nullsThrough_.back() = inRuns_;
}

std::optional<std::vector<Value>> Elements::Expand(std::size_t first, std::size_t count) const {
  // The order matters: once first <= size() holds, the subtraction cannot wrap, and first + count
  // cannot overflow in the loop. The limit is tested before any memory is reserved.
  if (first > size() || count > size() - first || count > MaxElements) return std::nullopt;
  std::vector<Value> values;
  values.reserve(count);
  for (std::size_t i = first; i < first + count; ++i) values.push_back((*this)[i]);
  return values;
}

bool Elements::operator==(const std::vector<Value>& values) const {
  // Sizes are compared first because this form of std::equal has no end for the second range.
  return size() == values.size() && std::equal(begin(), end(), values.begin());
}

// A Ref stays valid as the graph grows, but pointers obtained from ClassAt, ArrayAt or StringAt
// may dangle after an Add, as the vector can reallocate.
Ref Graph::Add(Object object) {
  objects.push_back(std::move(object));
  return Ref{static_cast<uint32_t>(objects.size() - 1)};
}

template <class T>
static const T* ObjectAt(const Graph& graph, const Value& value) {
  const Ref* ref = std::get_if<Ref>(&value);
  if (!ref || ref->index >= graph.objects.size()) return nullptr;
  return std::get_if<T>(&graph.objects[ref->index]);
}

const ClassObject* Graph::ClassAt(const Value& value) const { return ObjectAt<ClassObject>(*this, value); }
const ArrayObject* Graph::ArrayAt(const Value& value) const { return ObjectAt<ArrayObject>(*this, value); }
const std::string* Graph::StringAt(const Value& value) const { return ObjectAt<std::string>(*this, value); }

Ref AddClass(Graph& graph, std::shared_ptr<const ClassInfo> info, std::vector<Value> values, bool inlineValue) {
  return graph.Add(ClassObject{std::move(info), std::move(values), inlineValue});
}

Ref AddEnum(Graph& graph, std::string className, std::string library, int32_t value) {
  auto info = std::make_shared<const ClassInfo>(
      ClassInfo{std::move(className), std::move(library), {{"value__", TypeInfo::Of(PrimitiveType::Int32)}}});
  return AddClass(graph, std::move(info), {value}, true);
}

std::optional<int32_t> EnumValue(const Graph& graph, const Value& value) {
  if (const int32_t* plain = std::get_if<int32_t>(&value)) return *plain;
  const ClassObject* object = graph.ClassAt(value);
  // An enum instance has exactly one value; one whose `value__` is not an Int32 is turned down
  // below.
  if (!object || object->values.size() != 1) return std::nullopt;
  const Value* inner = object->Find("value__");
  if (!inner || !std::holds_alternative<int32_t>(*inner)) return std::nullopt;
  return std::get<int32_t>(*inner);
}

std::string ListClassName(const TypeInfo& element) {
  // Only Class elements carry their own library; all other kinds are named under the system
  // library.
  std::string library = element.kind == BinaryType::Class ? element.library : std::string(SystemLibrary);
  return std::string(kListPrefix) + BareName(element) + ", " + library + "]]";
}

Ref AddList(Graph& graph, const TypeInfo& element, std::vector<Value> items, Value padding) {
  // Taken before the resize below, which adds the padding slots to items.
  const std::size_t size = items.size();
  Ref array;
  bool shared = false;
  if (size == 0) {
    // Linear search for an empty single-dimension array of the same element type. Lists that share
    // it also share its Ref.
    for (std::size_t i = 0; i < graph.objects.size() && !shared; ++i) {
      const auto* existing = std::get_if<ArrayObject>(&graph.objects[i]);
      if (existing && existing->element == element && existing->shape == ArrayShape::Single &&
          existing->elements.empty()) {
        array = Ref{static_cast<uint32_t>(i)};
        shared = true;
      }
    }
  }
  if (!shared) {
    // Five items give a capacity of 8, so three slots are padded; one to four items give 4.
    const std::size_t capacity = size == 0 ? 0 : std::max<std::size_t>(4, std::bit_ceil(size));
    if (std::holds_alternative<Null>(padding) && element.kind == BinaryType::Primitive)
      padding = ZeroOf(element.primitive);
    items.resize(capacity, padding);
    array = graph.Add(ArrayObject{element, ArrayShape::Single, {static_cast<int32_t>(capacity)}, {}, std::move(items)});
  }
  auto info = std::make_shared<const ClassInfo>(ClassInfo{ListClassName(element),
                                                          {},
                                                          {{"_items", ArrayTypeOf(element)},
                                                           {"_size", TypeInfo::Of(PrimitiveType::Int32)},
                                                           {"_version", TypeInfo::Of(PrimitiveType::Int32)}}});
  const auto count = static_cast<int32_t>(size);
  // Values follow the member order declared above: `_items`, `_size`, `_version`. Five items give
  // the array's Ref, 5 and 5.
  return AddClass(graph, std::move(info), {array, count, count});
}

std::optional<std::vector<Value>> ListItems(const Graph& graph, const Value& value) {
  const ClassObject* list = graph.ClassAt(value);
  if (!list || !list->info || !list->info->name.starts_with(kListPrefix)) return std::nullopt;
  const Value* items = list->Find("_items");
  const Value* size = list->Find("_size");
  if (!items || !size || !std::holds_alternative<int32_t>(*size)) return std::nullopt;
  const int32_t count = std::get<int32_t>(*size);
  // Must precede the cast to size_t, which would turn a negative count into a huge one.
  if (count < 0) return std::nullopt;
  // A list without a backing array is accepted only when its size is 0.
  if (std::holds_alternative<Null>(*items)) {
    if (count != 0) return std::nullopt;
    return std::vector<Value>{};
  }
  const ArrayObject* array = graph.ArrayAt(*items);
  if (!array) return std::nullopt;
  // Drops the padding past `_size`; a count beyond the array's length makes Expand return nullopt.
  return array->elements.Expand(0, static_cast<std::size_t>(count));
}

}  // namespace platform::nrbf
