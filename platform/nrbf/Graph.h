#pragma once
// An MS-NRBF object graph in memory: class instances, arrays and strings linked by index, with the
// member types the stream records. Decode fills one from bytes; Encode writes one back.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"

namespace platform::nrbf {

/// The library our own classes are recorded under.
inline constexpr std::string_view GameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
/// The system library, as it appears in assembly-qualified type names.
inline constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// The format's primitive type codes.
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// How a member's or an element's declared type is recorded.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// A declared type: the primitive for Primitive and PrimitiveArray, the class name for SystemClass
/// and Class, and the library for Class.
struct TypeInfo {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;
  std::string className;
  std::string library;

  static TypeInfo Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeInfo ArrayOf(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
  static TypeInfo SystemClassNamed(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
  }
  static TypeInfo ClassNamed(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
  }
  bool operator==(const TypeInfo&) const = default;
};

struct Null {
  bool operator==(const Null&) const = default;
};
/// A UTF-16 character of the source runtime, kept as its code point.
struct Char {
  char32_t code = 0;
  bool operator==(const Char&) const = default;
};
/// A decimal number, kept as the text the stream holds.
struct Decimal {
  std::string text;
  bool operator==(const Decimal&) const = default;
};
/// An object of the graph, by its index in Graph::objects.
struct Ref {
  uint32_t index = 0;
  bool operator==(const Ref&) const = default;
};

/// A member or element value: null, a primitive, or a link to an object (class, array or string).
using Value = std::variant<Null, bool, uint8_t, Char, Decimal, double, int16_t, int32_t, int64_t, int8_t, float,
                           engine::TimeSpan, engine::DateTime, uint16_t, uint32_t, uint64_t, Ref>;

/// The primitive type a value holds; Null for null, String never, nullopt for a link.
inline std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value) {
  const std::size_t i = value.index();
  if (std::holds_alternative<Ref>(value)) return std::nullopt;
  if (i == 0) return PrimitiveType::Null;
  // The alternatives follow the type codes, which skip 4.
  return static_cast<PrimitiveType>(i <= 3 ? i : i + 1);
}

struct MemberInfo {
  std::string name;
  TypeInfo type;
  bool operator==(const MemberInfo&) const = default;
};

/// A class's recorded shape; an empty library means a system class.
struct ClassInfo {
  std::string name;
  std::string library;
  std::vector<MemberInfo> members;
  bool operator==(const ClassInfo&) const = default;
};

/// One instance: its class and one value per member, in the class's member order.
struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;
  /// A value-type instance (struct, enum): written in place wherever it is used, never referenced.
  bool inlineValue = false;

  /// The value of the member of that name, or null when the class has none.
  const Value* Find(std::string_view member) const;
};

/// Array shapes as the format records them.
enum class ArrayShape : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5
};

/// Array elements a graph may hold in all, null runs included: far past any save record, which holds
/// a few dozen. The decoder refuses a stream that declares more, and runs are expanded only within it.
inline constexpr std::size_t MaxElements = std::size_t{1} << 20;

/// An array's elements in order, where a run of nulls is kept as its length: five bytes of a stream
/// may declare millions of them. Reads like a vector of values; a position inside a run reads null.
class Elements {
 public:
  struct NullRun {
    std::size_t start = 0;  // the position of its first null
    std::size_t length = 0;
    bool operator==(const NullRun&) const = default;
  };

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = const Value&;

    const_iterator() = default;
    const_iterator(const Elements* owner, std::size_t at) : owner_(owner), at_(at) {}
    reference operator*() const { return (*owner_)[at_]; }
    pointer operator->() const { return &(*owner_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const Elements* owner_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = const_iterator;

  Elements() = default;
  Elements(std::vector<Value> values) : held_(std::move(values)) {}  // one by one, no runs
  Elements(std::initializer_list<Value> values) : held_(values) {}

  std::size_t size() const { return held_.size() + inRuns_; }
  bool empty() const { return size() == 0; }
  /// The element at i < size().
  const Value& operator[](std::size_t i) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(Value value) { held_.push_back(std::move(value)); }
  template <class... Args>
  void emplace_back(Args&&... args) {
    held_.emplace_back(std::forward<Args>(args)...);
  }
  /// Room for n elements held one by one.
  void reserve(std::size_t n) { held_.reserve(n); }
  /// Appends count nulls as a run (or lengthens the run that ends here).
  void AppendNulls(std::size_t count);

  /// The elements held one by one, in order: every element outside the runs.
  std::span<const Value> Held() const { return held_; }
  std::span<Value> Held() { return held_; }
  const std::vector<NullRun>& Runs() const { return runs_; }

  /// Calls each(value) for every element held one by one and nulls(length) for every run, in order.
  template <class Each, class Nulls>
  void Visit(Each&& each, Nulls&& nulls) const {
    std::size_t next = 0, inRuns = 0;
    for (const NullRun& run : runs_) {
      while (next + inRuns < run.start) each(held_[next++]);
      nulls(run.length);
      inRuns += run.length;
    }
    while (next < held_.size()) each(held_[next++]);
  }

  /// Elements [first, first + count) with their runs written out; nullopt when that range leaves the
  /// array or holds more than MaxElements.
  std::optional<std::vector<Value>> Expand(std::size_t first, std::size_t count) const;

  /// Element by element, however either side keeps its nulls.
  bool operator==(const std::vector<Value>& values) const;

 private:
  std::vector<Value> held_;
  std::vector<NullRun> runs_;
  std::vector<std::size_t> nullsThrough_;  // per run: nulls in it and in the runs before it
  std::size_t inRuns_ = 0;
};

/// An array: its element type, shape, lengths per dimension and elements in row-major order.
struct ArrayObject {
  TypeInfo element;
  ArrayShape shape = ArrayShape::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;  // only for the offset shapes
  Elements elements;
};

using Object = std::variant<ClassObject, ArrayObject, std::string>;

/// The whole graph. Every Ref in it indexes objects; root names the top object.
struct Graph {
  std::vector<Object> objects;
  Ref root;

  Ref Add(Object object);
  /// The object a value links to, when it is one of that kind.
  const ClassObject* ClassAt(const Value& value) const;
  const ArrayObject* ArrayAt(const Value& value) const;
  const std::string* StringAt(const Value& value) const;
  const ClassObject* RootClass() const { return ClassAt(root); }
};

/// Adds an instance of a class with the given member values (in member order).
Ref AddClass(Graph& graph, std::shared_ptr<const ClassInfo> info, std::vector<Value> values, bool inlineValue = false);

/// Adds an enum value: an in-place instance of the enum's class holding `value__`.
Ref AddEnum(Graph& graph, std::string className, std::string library, int32_t value);
/// The Int32 value of an enum instance (or of a plain Int32); nullopt for anything else.
std::optional<int32_t> EnumValue(const Graph& graph, const Value& value);

/// The recorded name of System.Collections.Generic.List`1 of that element type.
std::string ListClassName(const TypeInfo& element);
/// Adds a List`1 holding items, in the standard form: a backing array with the capacity the list
/// reaches by adding them one at a time (0, then 4, 8, 16...), and a version counter of one per add.
/// Slots past the items hold padding (a value type's default instance; zero for primitives when not
/// given). Empty lists of one element type share one empty backing array, as the runtime's lists do.
Ref AddList(Graph& graph, const TypeInfo& element, std::vector<Value> items, Value padding = Null{});
/// The items of a List`1 (the first `_size` of `_items`); nullopt when value is no such list, or one of
/// more than MaxElements items.
std::optional<std::vector<Value>> ListItems(const Graph& graph, const Value& value);

}  // namespace platform::nrbf
