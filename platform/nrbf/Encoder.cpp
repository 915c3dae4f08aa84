/*
 * Writes a graph as a stream, starting at its root and working through a queue. Run writes the
 * header, then takes objects from the queue while WriteValue appends newly met ones to it, and
 * closes with the end record. Objects, libraries and in-place values draw ids from one counter, so
 * the order of calls decides the numbers in the output. The Encoder borrows its thread's scratch
 * from constructor to destructor, so two must not live at once on one thread. A fault is thrown as
 * Failure, and Encode then returns an error and no bytes.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/nrbf/Codec.h"
#include "platform/nrbf/Wire.h"

namespace platform::nrbf {

namespace {

using wire::Failure;
using wire::Record;

// Names to what the encoder gave them. A record holds a few libraries and classes, so a short list
// searched in order serves; past that a hash index takes over.
template <class T>
class NameTable {
 public:
  void Clear() {
    list_.clear();
    if (!index_.empty()) index_ = {};
  }

  /// same(value) may tell an entry of that name without comparing names.
  template <class Same = bool (*)(const T&)>
  T* Find(
      std::string_view name, Same same = [](const T&) { return false; }) {
    // The result points into list_, so it holds only until the next Add. The same shortcut works
    // in the short list alone; the index goes by name.
    if (list_.size() <= kLinear) {
      for (auto& [key, value] : list_)
        if (same(value) || key == name) return &value;
      return nullptr;
    }
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &list_[it->second].second;
  }

  // The name is kept as a view and must outlive its use here. Callers add a name only after Find
  // has missed it.
  void Add(std::string_view name, T value) {
    list_.emplace_back(name, value);
    if (list_.size() <= kLinear) return;
    // The 17th entry builds the index over all of list_, positions 0 to 16; the 18th then adds
    // just position 17.
    if (index_.empty()) {
      for (std::size_t i = 0; i < list_.size(); ++i) index_.emplace(list_[i].first, i);
    } else {
      index_.emplace(name, list_.size() - 1);
    }
  }

 private:
  static constexpr std::size_t kLinear = 16;
  std::vector<std::pair<std::string_view, T>> list_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

// The id is that of the object whose record first declared the class, which later records name to
// reuse the declaration.
struct Metadata {
  int32_t id;
  const ClassInfo* info;
};

// What an encode needs besides its output, kept per thread so that an encode allocates only that.
// Names are views of the graph being written.
struct Scratch {
  std::vector<int32_t> ids;  // by object index; 0 for none yet
  // Object indices in the order they are written. Entries stay after their turn, as Run moves a
  // cursor over them.
  std::vector<uint32_t> pending;
  std::vector<uint8_t> out;  // the stream as it is written, copied out whole at the end
  NameTable<int32_t> libraries;
  NameTable<Metadata> metadata;

  // The old contents of out stay: its size is only the room at hand. A new Encoder starts with
  // used_ at 0, so old bytes are overwritten or left out of the copy.
  Scratch& Begin(std::size_t objects) {
    ids.assign(objects, 0);
    pending.clear();
    libraries.Clear();
    metadata.Clear();
    return *this;
  }
  // Drops the room a large graph took.
  void End() {
    if (ids.capacity() > 4096) ids = {};
    if (pending.capacity() > 4096) pending = {};
    if (out.size() > (1 << 20)) out = {};
  }
};

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

// Follows the runtime serializer: one id counter for objects, libraries and in-place values (the
// last negated); referenced objects are queued and written after the one that refers to them; a
// class's metadata is written once and reused by later instances of the same shape.
class Encoder {
 public:
  explicit Encoder(const Graph& graph) : graph_(graph), scratch_(ThreadScratch().Begin(graph.objects.size())) {}
  ~Encoder() { scratch_.End(); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  std::vector<uint8_t> Run() {
    // Checks the root's index before IdOf uses it on ids. The root is the first to draw from the
    // counter and so gets id 1.
    Target(graph_.root);
    const int32_t rootId = IdOf(graph_.root.index);
    Put(Record::SerializedStreamHeader);
    I32(rootId);
    // The header id, then format version 1.0, the one version Decode accepts.
    I32(-1);
    I32(1);
    I32(0);
    std::vector<uint32_t>& pending = scratch_.pending;
    pending.push_back(graph_.root.index);
    // WriteObject may push to pending and move its storage, so the loop goes by position and reads
    // the size anew each time.
    for (std::size_t next = 0; next < pending.size(); ++next) {
      const uint32_t index = pending[next];
      WriteObject(graph_.objects[index], scratch_.ids[index], 0);
    }
    Put(Record::MessageEnd);
    return {scratch_.out.begin(), scratch_.out.begin() + static_cast<std::ptrdiff_t>(used_)};
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw Failure{what}; }

  // n bytes more at the end of the output, sized ahead so that a write is a copy.
  uint8_t* Room(std::size_t n) {
    std::vector<uint8_t>& out = scratch_.out;
    // At least doubles, so many small writes cause few copies: with 4090 of 4096 bytes used, a
    // request for 8 grows out to 8192. A pointer from Room holds only until the next call.
    if (n > out.size() - used_) out.resize(std::max<std::size_t>({out.size() * 2, used_ + n, 4096}));
    uint8_t* at = out.data() + used_;
    used_ += n;
    return at;
  }
  void U8(uint8_t v) { *Room(1) = v; }
  void Put(Record r) { U8(static_cast<uint8_t>(r)); }
  template <std::size_t Size>
  void Little(uint64_t v) {
    uint8_t* at = Room(Size);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &v, Size);
    } else {
      for (std::size_t i = 0; i < Size; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
    }
  }
  void I32(int32_t v) { Little<4>(static_cast<uint32_t>(v)); }
  template <class T>
  void Bits(T v) {
    uint64_t raw = 0;
    std::memcpy(&raw, &v, sizeof v);
    Little<sizeof v>(raw);
  }
  void String(const std::string& s) {
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // follow. For 300 that is 0xAC, then 0x02; an empty string is a single zero byte.
    for (auto n = static_cast<uint32_t>(s.size());; n >>= 7) {
      if (n < 0x80) {
        U8(static_cast<uint8_t>(n));
        break;
      }
      U8(static_cast<uint8_t>(n | 0x80));
    }
    if (!s.empty()) std::memcpy(Room(s.size()), s.data(), s.size());
  }
  // One to four bytes by the size of the code: U+20AC takes the third branch and becomes E2 82 AC.
  void Utf8(char32_t c) {
    if (c < 0x80) {
      U8(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      U8(static_cast<uint8_t>(0xC0 | (c >> 6)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      U8(static_cast<uint8_t>(0xE0 | (c >> 12)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      U8(static_cast<uint8_t>(0xF0 | (c >> 18)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }

  void Primitive(const Value& v) {
    // Records hold mostly Int32 values: those go without a visit.
    if (const int32_t* number = std::get_if<int32_t>(&v)) return Bits(*number);
    // The width written follows the type the value holds, not the declared one, so callers must
    // match the two or write the type first.
    std::visit(
        [this](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>) U8(x ? 1 : 0);
          else if constexpr (std::is_same_v<T, Char>) Utf8(x.code);
          else if constexpr (std::is_same_v<T, Decimal>) String(x.text);
          else if constexpr (std::is_same_v<T, engine::TimeSpan>) Bits(x.Ticks());
          else if constexpr (std::is_same_v<T, engine::DateTime>) Bits(x.ToBinaryRaw());
          else if constexpr (std::is_arithmetic_v<T>) Bits(x);
          else Fail("not a primitive value");
        },
        v);
  }

  const Object& Target(Ref ref) const {
    if (ref.index >= graph_.objects.size())
      Fail("link to object " + std::to_string(ref.index) + " of " + std::to_string(graph_.objects.size()));
    return graph_.objects[ref.index];
  }

  // The first call for an object fixes its number, so ids follow the order in which objects are
  // first mentioned, not the order in which they are written.
  int32_t IdOf(uint32_t index) {
    int32_t& id = scratch_.ids[index];
    if (id == 0) id = next_++;
    return id;
  }

  // A new library's record is written at once. Call this before the first byte of the record that
  // needs the id, or the library record would land inside it.
  int32_t LibraryId(const std::string& name) {
    if (const int32_t* id = scratch_.libraries.Find(name)) return *id;
    const int32_t id = next_++;
    scratch_.libraries.Add(name, id);
    Put(Record::BinaryLibrary);
    I32(id);
    String(name);
    return id;
  }

  void TypeExtra(const TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        if (!wire::IsValuePrimitive(static_cast<uint8_t>(type.primitive))) Fail("bad primitive type");
        U8(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass: String(type.className); break;
      case BinaryType::Class: {
        String(type.className);
        // Only looks the library up, since the class or array record is already half written here.
        // WriteClass and WriteArray have called LibraryId beforehand.
        const int32_t* library = scratch_.libraries.Find(type.library);
        if (!library) Fail("a class of a library not written");
        I32(*library);
        break;
      }
      default: break;
    }
  }

  void WriteObject(const Object& object, int32_t id, int depth) {
    if (const auto* c = std::get_if<ClassObject>(&object)) {
      WriteClass(*c, id, depth);
    } else if (const auto* a = std::get_if<ArrayObject>(&object)) {
      WriteArray(*a, id, depth);
    } else {
      Put(Record::BinaryObjectString);
      I32(id);
      String(std::get<std::string>(object));
    }
  }

  void WriteClass(const ClassObject& object, int32_t id, int depth) {
    if (!object.info || object.info->members.size() != object.values.size()) Fail("class without matching members");
    const ClassInfo& info = *object.info;
    const Metadata* cached = scratch_.metadata.Find(info.name, [&](const Metadata& m) { return m.info == &info; });
    // Pointer equality spares comparing the members. A class of the same name but another shape
    // fails both tests and is declared in full.
    if (cached && (cached->info == &info || *cached->info == info)) {
      Put(Record::ClassWithId);
      I32(id);
      I32(cached->id);
    } else {
      // The first shape under a name keeps the entry. With shapes A, B, A, B of one name, the
      // third object refers to the first, while both B objects are declared in full. Adding before
      // the values are written lets an instance nested among them reuse this declaration.
      if (!cached) scratch_.metadata.Add(info.name, Metadata{id, &info});
      const bool system = info.library.empty();
      const int32_t libraryId = system ? 0 : LibraryId(info.library);
      for (const MemberInfo& m : info.members)
        if (m.type.kind == BinaryType::Class) LibraryId(m.type.library);
      Put(system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
      I32(id);
      String(info.name);
      I32(static_cast<int32_t>(info.members.size()));
      // The declaration goes by columns: all names, then all kinds, then the extra type data,
      // which is how the decoder reads it.
      for (const MemberInfo& m : info.members) String(m.name);
      for (const MemberInfo& m : info.members) U8(static_cast<uint8_t>(m.type.kind));
      for (const MemberInfo& m : info.members) TypeExtra(m.type);
      if (!system) I32(libraryId);
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) WriteValue(info.members[i].type, object.values[i], depth);
  }

  void WriteValue(const TypeInfo& type, const Value& v, int depth) {
    if (type.kind == BinaryType::Primitive) {
      // A primitive member has no record code or type before its value, so a reader relies on the
      // declared type alone for how many bytes to take.
      if (PrimitiveTypeOf(v) != type.primitive) Fail("value of another type than its member's");
      Primitive(v);
      return;
    }
    const Ref* ref = std::get_if<Ref>(&v);
    if (!ref) {
      if (std::holds_alternative<Null>(v)) {
        Put(Record::ObjectNull);
      } else {
        // A primitive under a non-primitive declaration carries its own type: an Int32 in an
        // Object member is a record code, a type byte and four bytes.
        Put(Record::MemberPrimitiveTyped);
        U8(static_cast<uint8_t>(*PrimitiveTypeOf(v)));
        Primitive(v);
      }
      return;
    }
    const Object& target = Target(*ref);
    const auto* c = std::get_if<ClassObject>(&target);
    if (c && c->inlineValue) {
      // Only in-place values add depth, as queued objects start again from 0. The limit also ends
      // a chain of in-place values that leads back to itself.
      if (depth >= MaxDepth) Fail("values nested too deep");
      // With next_ at 5 the value gets id -5 and next_ becomes 6. The id is not stored in ids, so
      // each link to such a value writes it out again.
      WriteClass(*c, -next_++, depth + 1);
      return;
    }
    // A known id may belong to an object still waiting in the queue; the reference then points
    // forward.
    if (const int32_t known = scratch_.ids[ref->index]) {
      Put(Record::MemberReference);
      I32(known);
      return;
    }
    const int32_t id = IdOf(ref->index);
    if (std::holds_alternative<std::string>(target)) {
      WriteObject(target, id, depth);  // strings go in place the first time
      return;
    }
    scratch_.pending.push_back(ref->index);
    Put(Record::MemberReference);
    I32(id);
  }

  // Picks the short form: two nulls take two bytes, 3 to 255 take two bytes as one run, and 300
  // takes five. Zero writes nothing, so callers need not test for it.
  void WriteNulls(std::size_t n) {
    if (n <= 2) {
      for (std::size_t i = 0; i < n; ++i) Put(Record::ObjectNull);
    } else if (n <= 255) {
      Put(Record::ObjectNullMultiple256);
      U8(static_cast<uint8_t>(n));
    } else {
      Put(Record::ObjectNullMultiple);
      I32(static_cast<int32_t>(n));
    }
  }

  void WriteArray(const ArrayObject& array, int32_t id, int depth) {
    std::size_t count = 1;
    for (int32_t n : array.lengths) count *= static_cast<std::size_t>(n < 0 ? 0 : n);
    // The product of the lengths must equal the element count, null runs included, because the
    // stream states only the lengths.
    if (array.lengths.empty() || count != array.elements.size()) Fail("array lengths do not match its elements");
    const bool single = array.shape == ArrayShape::Single && array.lengths.size() == 1;
    const TypeInfo& element = array.element;
    if (single && element.kind == BinaryType::Primitive) {
      Put(Record::ArraySinglePrimitive);
      I32(id);
      I32(array.lengths[0]);
      TypeExtra(element);
    } else if (single && (element.kind == BinaryType::Object || element.kind == BinaryType::String)) {
      Put(element.kind == BinaryType::String ? Record::ArraySingleString : Record::ArraySingleObject);
      I32(id);
      I32(array.lengths[0]);
    } else {
      // Must precede the array's own record code, as it may write a library record.
      if (element.kind == BinaryType::Class) LibraryId(element.library);
      Put(Record::BinaryArray);
      I32(id);
      U8(static_cast<uint8_t>(array.shape));
      I32(static_cast<int32_t>(array.lengths.size()));
      for (int32_t n : array.lengths) I32(n);
      // Relies on the order of the enumerators: the shapes from SingleOffset up carry one lower
      // bound per dimension.
      if (array.shape >= ArrayShape::SingleOffset) {
        if (array.lowerBounds.size() != array.lengths.size()) Fail("array without its lower bounds");
        for (int32_t b : array.lowerBounds) I32(b);
      }
      U8(static_cast<uint8_t>(element.kind));
      TypeExtra(element);
    }
    // Runs are used only for one-dimensional arrays of non-primitive elements; elsewhere each null
    // goes through WriteValue by itself.
    const bool runs = array.lengths.size() == 1 && element.kind != BinaryType::Primitive;
    std::size_t nulls = 0;
    // Both callbacks add to the same count, so single nulls and stored runs merge. A null, a run
    // of 4 and then a string give one run of 5 before the string.
    array.elements.Visit(
        [&](const Value& v) {
          if (runs && std::holds_alternative<Null>(v)) {
            ++nulls;
            return;
          }
          WriteNulls(nulls);
          nulls = 0;
          WriteValue(element, v, depth);
        },
        [&](std::size_t run) {
          if (runs) {
            nulls += run;
            return;
          }
          for (std::size_t i = 0; i < run; ++i) WriteValue(element, Null{}, depth);
        });
    // Writes the nulls at the array's end, which no later value has flushed.
    WriteNulls(nulls);
  }

  const Graph& graph_;
  Scratch& scratch_;
  std::size_t used_ = 0;  // bytes of scratch_.out written
  // Starts at 1 because 0 marks an object without an id.
  int32_t next_ = 1;
};

}  // namespace

EncodeResult Encode(const Graph& graph) {
  EncodeResult result;
  // The Encoder is a temporary inside the lambda, so its destructor tidies the scratch even when
  // Run throws.
  result.error = wire::ErrorOf([&] { result.bytes = Encoder(graph).Run(); });
  if (!result.ok()) result.bytes = {};
  return result;
}

}  // namespace platform::nrbf
