#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/nrbf/Codec.h"
#include "platform/nrbf/Wire.h"

namespace platform::nrbf {

namespace {

using wire::Failure;
using wire::Record;

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// Stream ids to indices. The runtime numbers objects from 1 up and in-place values from -1 down, so
// each id near zero has a slot, found without hashing and emptied by a new stamp instead of a sweep;
// any other id goes to a map.
class IdTable {
 public:
  void Clear() {
    if (++stamp_ == 0) {
      std::fill(near_.begin(), near_.end(), Slot{});
      stamp_ = 1;
    }
    if (!far_.empty()) far_ = {};
  }

  const uint32_t* Find(int32_t id) const {
    const std::size_t at = Near(id);
    if (at >= kNear) {
      auto it = far_.find(id);
      return it == far_.end() ? nullptr : &it->second;
    }
    return at < near_.size() && near_[at].stamp == stamp_ ? &near_[at].value : nullptr;
  }

  /// False when the id is taken already.
  bool Insert(int32_t id, uint32_t value) {
    const std::size_t at = Near(id);
    if (at >= kNear) return far_.emplace(id, value).second;
    if (at >= near_.size()) near_.resize(std::max<std::size_t>(64, std::bit_ceil(at + 1)));
    Slot& slot = near_[at];
    if (slot.stamp == stamp_) return false;
    slot = {stamp_, value};
    return true;
  }

 private:
  static constexpr std::size_t kNear = 4096;
  // 0, -1, 1, -2, 2...
  static std::size_t Near(int32_t id) {
    const auto bits = static_cast<uint32_t>(id);
    return id >= 0 ? std::size_t{bits} * 2 : std::size_t{~bits} * 2 + 1;
  }

  struct Slot {
    uint32_t stamp = 0;
    uint32_t value = 0;
  };
  std::vector<Slot> near_;
  std::unordered_map<int32_t, uint32_t> far_;
  uint32_t stamp_ = 1;
};

// A declared type as the stream holds it: names are views of the input.
struct TypeView {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;
  std::string_view className;
  std::string_view library;

  TypeInfo Own() const { return {kind, primitive, std::string(className), std::string(library)}; }
};

struct MemberView {
  std::string_view name;
  TypeView type;
};

// Class shapes this thread has decoded before. Save records repeat a handful of them, so every
// decode shares those instead of building each anew; only small shapes are kept, and only so many.
// A shape is known by the bytes that declare it (names, member kinds and types) and by the names of
// the libraries the ids among those bytes stand for in its stream.
class Shapes {
 public:
  std::shared_ptr<const ClassInfo> Get(std::span<const uint8_t> declared, std::string_view name,
                                       std::string_view library, std::span<const MemberView> members) {
    const std::string_view bytes(reinterpret_cast<const char*>(declared.data()), declared.size());
    for (const Shape& shape : kept_)
      if (shape.declared == bytes && SameLibraries(*shape.info, library, members)) return shape.info;
    auto info = std::make_shared<ClassInfo>();
    info->name = name;
    info->library = library;
    info->members.reserve(members.size());
    // Library names stand outside the declaring bytes, and each class member holds its own copy.
    std::size_t held = bytes.size() + library.size();
    for (const MemberView& m : members) {
      info->members.push_back({std::string(m.name), m.type.Own()});
      held += m.type.library.size();
    }
    if (members.size() <= kMaxMembers && held <= kMaxBytes) {
      Shape shape{std::string(bytes), info};
      if (kept_.size() < kMaxKept) {
        kept_.push_back(std::move(shape));
      } else {
        kept_[next_++ % kMaxKept] = std::move(shape);
      }
    }
    return info;
  }

 private:
  static constexpr std::size_t kMaxKept = 32;
  static constexpr std::size_t kMaxMembers = 64;
  static constexpr std::size_t kMaxBytes = 4096;

  struct Shape {
    std::string declared;
    std::shared_ptr<const ClassInfo> info;
  };

  // Of a shape declared by the same bytes: whether its libraries are the same too.
  static bool SameLibraries(const ClassInfo& info, std::string_view library, std::span<const MemberView> members) {
    if (info.library != library) return false;
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i].type.kind == BinaryType::Class && info.members[i].type.library != members[i].type.library)
        return false;
    return true;
  }

  std::vector<Shape> kept_;
  std::size_t next_ = 0;
};

// What a decode needs besides the graph it builds, kept per thread so that a decode allocates
// little more than the graph.
struct Scratch {
  IdTable objects;
  IdTable libraries;
  IdTable metadata;
  std::vector<std::string_view> libraryNames;
  std::vector<std::shared_ptr<const ClassInfo>> classes;  // the metadata table's values
  std::vector<MemberView> members;
  Shapes shapes;

  Scratch& Begin() {
    objects.Clear();
    libraries.Clear();
    metadata.Clear();
    return *this;
  }
  // Drops what the decode left, and the room a large one took.
  void End() {
    Forget(libraryNames);
    Forget(classes);
    Forget(members);
  }

 private:
  template <class T>
  static void Forget(std::vector<T>& v) {
    if (v.capacity() > 256) {
      v = {};
    } else {
      v.clear();
    }
  }
};

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

class Decoder {
 public:
  explicit Decoder(std::span<const uint8_t> bytes) : bytes_(bytes), scratch_(ThreadScratch().Begin()) {
    graph_.objects.reserve(std::min<std::size_t>(bytes.size() / 32 + 4, 1024));
  }
  ~Decoder() { scratch_.End(); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  Graph Run() {
    if (U8() != static_cast<uint8_t>(Record::SerializedStreamHeader)) Fail("no stream header");
    const int32_t rootId = I32();
    I32();  // header id: no remoting headers here
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != 1 || minor != 0) Fail("format version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      const uint8_t code = U8();
      if (code == static_cast<uint8_t>(Record::MessageEnd)) break;
      if (code == static_cast<uint8_t>(Record::BinaryLibrary)) {
        ReadLibrary();
        continue;
      }
      ReadObject(code, 0, false);
    }
    // Only the bytes up to the end record pay for array elements; until here the whole input stood in.
    if (declared_ > pos_ * MaxElementsPerByte)
      Fail("the arrays declare " + std::to_string(declared_) + " elements, more than the " + std::to_string(pos_) +
           " bytes before the end record could hold");

    ResolveReferences();
    const uint32_t* root = scratch_.objects.Find(rootId);
    if (!root) Fail("the root object " + std::to_string(rootId) + " is missing");
    graph_.root = Ref{*root};
    return std::move(graph_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw Failure{what + " (at byte " + std::to_string(pos_) + ")"};
  }

  std::size_t Left() const { return bytes_.size() - pos_; }
  void Need(std::size_t n) const {
    if (n > Left()) Fail("the stream ends early");
  }

  template <std::size_t Size>
  uint64_t Little() {
    Need(Size);
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, bytes_.data() + pos_, Size);
    } else {
      for (std::size_t i = 0; i < Size; ++i) v |= uint64_t{bytes_[pos_ + i]} << (8 * i);
    }
    pos_ += Size;
    return v;
  }
  uint8_t U8() { return static_cast<uint8_t>(Little<1>()); }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Little<4>())); }
  template <class T>
  T Bits() {
    const uint64_t raw = Little<sizeof(T)>();
    T v;
    if constexpr (sizeof(T) == 4) {
      const auto narrow = static_cast<uint32_t>(raw);
      std::memcpy(&v, &narrow, sizeof v);
    } else {
      std::memcpy(&v, &raw, sizeof v);
    }
    return v;
  }

  // A count that the bytes left could hold, each item taking at least minBytes.
  int32_t Count(const char* what, std::size_t minBytes) {
    const int32_t n = I32();
    if (n < 0 || static_cast<std::size_t>(n) * minBytes > Left())
      Fail(std::string("impossible ") + what + " " + std::to_string(n));
    return n;
  }

  int32_t Id(const char* what) {
    const int32_t id = I32();
    if (id == 0) Fail(std::string("zero ") + what);
    return id;
  }

  std::string_view String() {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("bad string length");
      const uint8_t b = U8();
      length |= uint64_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) break;
    }
    if (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail("bad string length");
    Need(static_cast<std::size_t>(length));
    const std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return s;
  }

  PrimitiveType PrimitiveCode() {
    const uint8_t code = U8();
    if (!wire::IsValuePrimitive(code)) Fail("bad primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  char32_t Utf8Char() {
    const uint8_t lead = U8();
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0) Fail("bad character");
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
      const uint8_t b = U8();
      if ((b & 0xC0) != 0x80) Fail("bad character");
      code = (code << 6) | (b & 0x3F);
    }
    if (code > 0x10FFFF) Fail("bad character");
    return code;
  }

  // Reads a value of that type and gives it to put as itself, so that it is built where it goes.
  template <class Put>
  auto Primitive(PrimitiveType type, Put&& put) {
    switch (type) {
      case PrimitiveType::Boolean: return put(U8() != 0);
      case PrimitiveType::Byte: return put(U8());
      case PrimitiveType::Char: return put(Char{Utf8Char()});
      case PrimitiveType::Decimal: return put(Decimal{std::string(String())});
      case PrimitiveType::Double: return put(Bits<double>());
      case PrimitiveType::Int16: return put(Bits<int16_t>());
      case PrimitiveType::Int32: return put(Bits<int32_t>());
      case PrimitiveType::Int64: return put(Bits<int64_t>());
      case PrimitiveType::SByte: return put(Bits<int8_t>());
      case PrimitiveType::Single: return put(Bits<float>());
      case PrimitiveType::TimeSpan: return put(engine::TimeSpan(Bits<int64_t>()));
      case PrimitiveType::DateTime: {
        const auto raw = Bits<uint64_t>();
        if ((raw & kTicksMask) > static_cast<uint64_t>(engine::DateTime::MaxTicks)) Fail("date out of range");
        return put(engine::DateTime::FromBinaryRaw(static_cast<int64_t>(raw)));
      }
      case PrimitiveType::UInt16: return put(Bits<uint16_t>());
      case PrimitiveType::UInt32: return put(Bits<uint32_t>());
      case PrimitiveType::UInt64: return put(Bits<uint64_t>());
      default: Fail("bad primitive type");
    }
  }
  // A put for Primitive and ReadValue that appends to values (a vector or Elements).
  template <class Values>
  static auto AppendTo(Values& values) {
    return [&values](auto v) { values.emplace_back(std::in_place_type<decltype(v)>, std::move(v)); };
  }

  TypeView Type(uint8_t kind) {
    if (kind > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("bad member type " + std::to_string(kind));
    TypeView type;
    type.kind = static_cast<BinaryType>(kind);
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: type.primitive = PrimitiveCode(); break;
      case BinaryType::SystemClass: type.className = String(); break;
      case BinaryType::Class:
        type.className = String();
        type.library = Library(I32());
        break;
      default: break;
    }
    return type;
  }

  std::string_view Library(int32_t id) const {
    const uint32_t* at = scratch_.libraries.Find(id);
    if (!at) Fail("unknown library " + std::to_string(id));
    return scratch_.libraryNames[*at];
  }

  void ReadLibrary() {
    const int32_t id = Id("library id");
    const std::string_view name = String();
    if (!scratch_.libraries.Insert(id, static_cast<uint32_t>(scratch_.libraryNames.size())))
      Fail("duplicate library id " + std::to_string(id));
    scratch_.libraryNames.push_back(name);
  }

  template <class T>
  uint32_t Register(int32_t id, T&& object) {
    const auto index = static_cast<uint32_t>(graph_.objects.size());
    if (!scratch_.objects.Insert(id, index)) Fail("duplicate object id " + std::to_string(id));
    graph_.objects.emplace_back(std::in_place_type<std::decay_t<T>>, std::forward<T>(object));
    return index;
  }

  // Links hold stream ids until every object is known, so that references may point forward.
  static Ref Link(int32_t id) { return Ref{static_cast<uint32_t>(id)}; }

  void ResolveReferences() {
    auto resolve = [this](Value& v) {
      Ref* ref = std::get_if<Ref>(&v);
      if (!ref) return;
      const auto id = static_cast<int32_t>(ref->index);
      const uint32_t* index = scratch_.objects.Find(id);
      if (!index) Fail("reference to object " + std::to_string(id) + ", which the stream does not hold");
      ref->index = *index;
    };
    for (Object& object : graph_.objects) {
      if (auto* c = std::get_if<ClassObject>(&object)) {
        for (Value& v : c->values) resolve(v);
      } else if (auto* a = std::get_if<ArrayObject>(&object)) {
        for (Value& v : a->elements.Held()) resolve(v);
      }
    }
  }

  // One value of a member or element of that declared type, given to put as in Primitive. Where
  // nullRun is given (array elements), a run of nulls may stand for several elements: its length is
  // stored there, and put is not called.
  template <class Put>
  void ReadValue(const TypeInfo& type, int depth, std::size_t* nullRun, Put&& put) {
    if (type.kind == BinaryType::Primitive) return Primitive(type.primitive, put);
    for (;;) {
      const uint8_t code = U8();
      switch (static_cast<Record>(code)) {
        case Record::BinaryLibrary: ReadLibrary(); continue;
        case Record::ObjectNull: return put(Null{});
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple: {
          if (!nullRun) Fail("a null run outside an array");
          const std::size_t n = code == static_cast<uint8_t>(Record::ObjectNullMultiple256)
                                    ? U8()
                                    : static_cast<std::size_t>(std::max(I32(), 0));
          if (n == 0) Fail("empty null run");
          *nullRun = n;
          return;
        }
        case Record::MemberReference: return put(Link(Id("reference")));
        case Record::MemberPrimitiveTyped: return Primitive(PrimitiveCode(), put);
        default:
          if (depth >= MaxDepth) Fail("records nested too deep");
          return put(Link(ReadObject(code, depth + 1, true)));
      }
    }
  }

  Elements ReadElements(const TypeInfo& type, std::size_t count, int depth) {
    Elements elements;
    if (type.kind == BinaryType::Primitive) {
      const int size = wire::FixedSize(type.primitive);
      if (count * static_cast<std::size_t>(size > 0 ? size : 1) > Left()) Fail("array longer than the stream");
      elements.reserve(count);
      for (std::size_t i = 0; i < count; ++i) Primitive(type.primitive, AppendTo(elements));
      return elements;
    }
    // Null runs may stand for most of a long array: room only for what a record's arrays hold.
    elements.reserve(std::min<std::size_t>(count, 256));
    while (elements.size() < count) {
      std::size_t run = 0;
      ReadValue(type, depth, &run, AppendTo(elements));
      if (run != 0) {
        if (run > count - elements.size()) Fail("null run past the array's end");
        elements.AppendNulls(run);
      }
    }
    return elements;
  }

  // A class, array or string record whose code has been read; returns its id.
  int32_t ReadObject(uint8_t code, int depth, bool inPlace) {
    switch (static_cast<Record>(code)) {
      case Record::ClassWithId: {
        const int32_t id = Id("object id");
        const int32_t metadataId = Id("metadata id");
        const uint32_t* at = scratch_.metadata.Find(metadataId);
        if (!at) Fail("no class metadata under id " + std::to_string(metadataId));
        return ReadClassValues(id, scratch_.classes[*at], depth, inPlace);
      }
      case Record::ClassWithMembersAndTypes:
      case Record::SystemClassWithMembersAndTypes: {
        const int32_t id = Id("object id");
        const std::size_t declaredFrom = pos_;
        const std::string_view name = String();
        const auto count = static_cast<std::size_t>(Count("member count", 2));
        std::vector<MemberView>& members = scratch_.members;
        members.resize(count);
        for (MemberView& m : members) m.name = String();
        if (count > Left()) {
          pos_ = bytes_.size();
          Fail("the stream ends early");
        }
        const std::span<const uint8_t> kinds = bytes_.subspan(pos_, count);
        pos_ += count;
        for (std::size_t i = 0; i < count; ++i) members[i].type = Type(kinds[i]);
        const std::span<const uint8_t> declared = bytes_.subspan(declaredFrom, pos_ - declaredFrom);
        const std::string_view library =
            code == static_cast<uint8_t>(Record::ClassWithMembersAndTypes) ? Library(I32()) : std::string_view();
        return ReadClassValues(id, scratch_.shapes.Get(declared, name, library, members), depth, inPlace);
      }
      case Record::ClassWithMembers:
      case Record::SystemClassWithMembers: Fail("class records without member types are not supported");
      case Record::BinaryObjectString: {
        const int32_t id = Id("object id");
        Register(id, std::string(String()));
        return id;
      }
      case Record::ArraySinglePrimitive: {
        const int32_t id = Id("object id");
        const int32_t length = Count("array length", 1);
        const TypeInfo element = TypeInfo::Of(PrimitiveCode());
        return RegisterArray(id, element, ArrayShape::Single, {length}, {}, depth);
      }
      case Record::ArraySingleObject:
      case Record::ArraySingleString: {
        const int32_t id = Id("object id");
        const int32_t length = I32();
        if (length < 0) Fail("negative array length");
        TypeInfo element;
        element.kind =
            code == static_cast<uint8_t>(Record::ArraySingleString) ? BinaryType::String : BinaryType::Object;
        return RegisterArray(id, element, ArrayShape::Single, {length}, {}, depth);
      }
      case Record::BinaryArray: {
        const int32_t id = Id("object id");
        const uint8_t shape = U8();
        if (shape > static_cast<uint8_t>(ArrayShape::RectangularOffset)) Fail("bad array shape");
        const int32_t rank = Count("array rank", 4);
        if (rank < 1 || rank > 32) Fail("bad array rank");
        std::vector<int32_t> lengths(static_cast<std::size_t>(rank));
        for (int32_t& n : lengths)
          if ((n = I32()) < 0) Fail("negative array length");
        std::vector<int32_t> lowerBounds;
        if (shape >= static_cast<uint8_t>(ArrayShape::SingleOffset)) {
          lowerBounds.resize(static_cast<std::size_t>(rank));
          for (int32_t& b : lowerBounds) b = I32();
        }
        TypeInfo element = Type(U8()).Own();
        return RegisterArray(id, element, static_cast<ArrayShape>(shape), std::move(lengths), std::move(lowerBounds),
                             depth);
      }
      default: break;
    }
    if (code > static_cast<uint8_t>(Record::ArraySingleString)) Fail("unknown record type " + std::to_string(code));
    Fail("unexpected record type " + std::to_string(code));
  }

  int32_t ReadClassValues(int32_t id, std::shared_ptr<const ClassInfo> info, int depth, bool inPlace) {
    // Later records may take their metadata from this one, even from inside its own values.
    if (!scratch_.metadata.Insert(id, static_cast<uint32_t>(scratch_.classes.size())))
      Fail("duplicate object id " + std::to_string(id));
    scratch_.classes.push_back(info);
    ClassObject object{std::move(info), {}, inPlace};
    object.values.reserve(object.info->members.size());
    for (const MemberInfo& m : object.info->members) ReadValue(m.type, depth, nullptr, AppendTo(object.values));
    Register(id, std::move(object));
    return id;
  }

  int32_t RegisterArray(int32_t id, TypeInfo element, ArrayShape shape, std::vector<int32_t> lengths,
                        std::vector<int32_t> lowerBounds, int depth) {
    // The end record is not reached yet: the whole input bounds what the bytes before it can pay for.
    const std::size_t budget = bytes_.size() * MaxElementsPerByte - declared_;
    std::size_t count = 1;
    for (int32_t n : lengths) {
      if (n != 0 && count > budget / static_cast<std::size_t>(n)) Fail("array larger than the stream could hold");
      count *= static_cast<std::size_t>(n);
    }
    if (count > MaxElements - declared_)
      Fail("more array elements than any record holds (over " + std::to_string(MaxElements) + ")");
    declared_ += count;
    ArrayObject array{std::move(element), shape, std::move(lengths), std::move(lowerBounds), {}};
    array.elements = ReadElements(array.element, count, depth);
    Register(id, std::move(array));
    return id;
  }

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::size_t declared_ = 0;  // array elements so far, null runs included
  Graph graph_;
  Scratch& scratch_;
};

}  // namespace

DecodeResult Decode(std::span<const uint8_t> bytes) {
  DecodeResult result;
  result.error = wire::ErrorOf([&] { result.graph = Decoder(bytes).Run(); });
  if (!result.ok()) result.graph = Graph{};
  return result;
}

}  // namespace platform::nrbf
