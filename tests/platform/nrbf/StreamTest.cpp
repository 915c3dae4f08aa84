// Hand-assembled streams: the records and orders the reference files do not use, and bad input.

#include <gtest/gtest.h>

#include <functional>

#include "ReferenceFiles.h"
#include "StreamBytes.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace platform::nrbf;

using nrbftest::Bytes;

// Lies below 2^62, which leaves the top two bits of the 64-bit date free for the kind.
constexpr int64_t kTicks = 638'000'000'000'000'000;

// One class with a member for each way a value can be stored. ExpectSample checks the result
// member by member, so a change here needs its counterpart there.
Bytes SampleStream() {
  Bytes b;
  b.header(1);
  // The array comes before the object that refers to it, the second array after it.
  b.u8(15).i32(3).i32(2).u8(9).u64(5).u64(static_cast<uint64_t>(-6));
  b.u8(12).i32(7).str("Other.Library, Version=9.9.9.9");
  // The 12 must match the names that follow, the kind bytes and the values; one too many or too
  // few shifts the reading of everything after it.
  b.u8(5).i32(1).str("Sample").i32(12);
  for (const char* name :
       {"name", "alias", "boxed", "none", "numbers", "things", "letter", "price", "span", "when", "small", "flag"})
    b.str(name);
  b.u8(1).u8(1).u8(2).u8(2).u8(7).u8(5).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);  // member kinds
  // Only primitives and primitive arrays have an entry here, so seven bytes serve twelve members:
  // 9 (Int64) belongs to "numbers", and the other six to "letter" through "flag" in order.
  b.u8(9).u8(3).u8(5).u8(12).u8(13).u8(10).u8(1);                             // their primitives
  // The class's own library, the id declared above.
  b.i32(7);
  b.u8(6).i32(4).str("glac\xC3\xA9");
  // A reference to the string just read, so "alias" and "name" must become the same object.
  b.u8(9).i32(4);
  b.u8(8).u8(6).u64(0x3FF8000000000000);  // boxed double 1.5
  b.u8(10);
  b.u8(9).i32(3);
  // A forward reference: array 5 comes only after this object, so the decoder has to resolve the
  // link later.
  b.u8(9).i32(5);
  // A character is stored as its UTF-8 bytes; these two make U+00E9.
  b.u8(0xC3).u8(0xA9);
  b.str("12.50");
  // Ticks are 100 ns, so 36,000,000,000 of them are 3,600 seconds, the one hour that ExpectSample
  // looks for.
  b.u64(36'000'000'000);
  // Kind 2, local time, sits in the top two bits above the ticks.
  b.u64((uint64_t{2} << 62) | kTicks);
  b.u8(0xFF);
  b.u8(1);
  b.u8(16).i32(5).i32(300);
  // Three nulls in the short form with a one-byte count, the boxed 7, the string, then 295 nulls
  // in the long form: 3 + 1 + 1 + 295 fill the declared 300.
  b.u8(13).u8(3).u8(8).u8(8).i32(7).u8(6).i32(6).str("x").u8(14).i32(295);
  b.end();
  return b;
}

void ExpectSample(const Graph& g) {
  const ClassObject* root = g.RootClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->info->name, "Sample");
  EXPECT_EQ(root->info->library, "Other.Library, Version=9.9.9.9");
  ASSERT_NE(g.StringAt(*root->Find("name")), nullptr);
  EXPECT_EQ(*g.StringAt(*root->Find("name")), "glac\xC3\xA9");
  // Compares the links, not the text, so a second copy of the string would fail.
  EXPECT_EQ(*root->Find("alias"), *root->Find("name"));
  EXPECT_EQ(*root->Find("boxed"), Value(1.5));
  EXPECT_EQ(*root->Find("none"), Value(Null{}));
  ASSERT_NE(g.ArrayAt(*root->Find("numbers")), nullptr);
  EXPECT_EQ(g.ArrayAt(*root->Find("numbers"))->elements, (std::vector<Value>{int64_t{5}, int64_t{-6}}));
  const ArrayObject* things = g.ArrayAt(*root->Find("things"));
  ASSERT_NE(things, nullptr);
  ASSERT_EQ(things->elements.size(), 300u);
  // The whole short run, then the first and last elements of the long one, where an offset error
  // would show.
  for (std::size_t i : {0u, 1u, 2u, 5u, 299u}) EXPECT_EQ(things->elements[i], Value(Null{})) << i;
  EXPECT_EQ(things->elements[3], Value(int32_t{7}));
  EXPECT_EQ(*g.StringAt(things->elements[4]), "x");
  EXPECT_EQ(*root->Find("letter"), Value(Char{U'\u00E9'}));
  EXPECT_EQ(*root->Find("price"), Value(Decimal{"12.50"}));
  EXPECT_EQ(*root->Find("span"), Value(engine::TimeSpan(0, 1, 0, 0)));
  const auto& when = std::get<engine::DateTime>(*root->Find("when"));
  EXPECT_EQ(when.Ticks(), kTicks);
  EXPECT_EQ(when.Kind(), engine::DateTimeKind::Local);
  EXPECT_EQ(*root->Find("small"), Value(int8_t{-1}));
  EXPECT_EQ(*root->Find("flag"), Value(true));
}

TEST(NrbfStream, ReadsRecordsInAnyValidOrder) {
  const DecodeResult decoded = Decode(SampleStream().data);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  ExpectSample(decoded.graph);
}

// The sample holds an array ahead of its referrer, an order the encoder does not use, so its bytes
// cannot be compared with the encoding. The values are checked after a second decode, and the
// encoding is compared with its own re-encoding.
TEST(NrbfStream, WritesWhatItReadsBack) {
  const DecodeResult decoded = Decode(SampleStream().data);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const EncodeResult encoded = Encode(decoded.graph);
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  const DecodeResult again = Decode(encoded.bytes);
  ASSERT_TRUE(again.ok()) << again.error;
  ExpectSample(again.graph);
  // The standard order: referenced objects after their referrer, so the encoding is its own fixed point.
  EXPECT_EQ(Encode(again.graph).bytes, encoded.bytes);
}

TEST(NrbfStream, EncodeRefusesAnInconsistentGraph) {
  auto info = std::make_shared<const ClassInfo>(ClassInfo{"C", "", {{"n", TypeInfo::Of(PrimitiveType::Int32)}}});
  struct Case {
    const char* name;
    std::function<void(Graph&)> spoil;
  };
  const Case cases[] = {
      {"value of another type", [&](Graph& g) { g.root = AddClass(g, info, {true}); }},
      {"missing value", [&](Graph& g) { g.root = AddClass(g, info, {}); }},
      {"dangling root", [](Graph& g) { g.root = Ref{9}; }},
      {"dangling link",
       [](Graph& g) {
         // The member has the default type, which takes a link, so the only fault is that no
         // object 9 exists.
         auto holder = std::make_shared<const ClassInfo>(ClassInfo{"H", "", {{"m", TypeInfo{}}}});
         g.root = AddClass(g, holder, {Ref{9}});
       }},
      {"struct inside itself",
       [](Graph& g) {
         // The root at index 0 links to index 1, which links to itself. The last argument of
         // AddClass marks the second object as a struct, written inside its referrer, so following
         // the link would never end.
         auto holder = std::make_shared<const ClassInfo>(ClassInfo{"H", "", {{"m", TypeInfo{}}}});
         g.root = AddClass(g, holder, {Ref{1}});
         AddClass(g, holder, {Ref{1}}, true);
       }},
      {"array lengths off",
       [](Graph& g) {
         // Declares a length of 3 but holds no elements.
         g.root = g.Add(ArrayObject{TypeInfo{}, ArrayShape::Single, {3}, {}, {}});
       }},
  };
  for (const Case& c : cases) {
    Graph g;
    c.spoil(g);
    const EncodeResult encoded = Encode(g);
    EXPECT_FALSE(encoded.ok()) << c.name;
    // A refusal must not leave the part written so far.
    EXPECT_TRUE(encoded.bytes.empty()) << c.name;
  }
}

constexpr std::size_t kKiB = 1024;

// The played player record with one more, unreferenced, array of that many nulls before its end
// record, then padded with zeros to `size` bytes.
Bytes PlayerWithNullRun(int32_t nulls, std::size_t size) {
  std::vector<uint8_t> record = nrbftest::ReadReference("player-played");
  EXPECT_EQ(record.back(), 11) << "the record ends with its end record";
  // The end record has to go first, since nothing after it is read and the added array would be
  // ignored.
  record.pop_back();
  Bytes b;
  // Id 1000 must not occur in the record, or the stream would be refused as a duplicate id and not
  // for its size.
  b.raw(record).objectArray(1000, nulls).nulls(nulls).end();
  // The min keeps the unsigned subtraction from wrapping when the stream is already longer than
  // `size`; it then gets no padding.
  b.fill(size - std::min(size, b.data.size()), 0);
  return b;
}

// The most nulls a stream of that size could declare when the whole file paid for them.
int32_t NullsBoughtBy(std::size_t size) { return static_cast<int32_t>(size * MaxElementsPerByte - 64); }

TEST(NrbfStream, BadStreamsAreErrors) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  Bytes deep;
  deep.header(1);
  // Each holder is the member value of the one before. The ids differ, so the depth limit is what
  // refuses the stream and not the duplicate check.
  for (int i = 1; i <= MaxDepth + 2; ++i) deep.holder(i);
  // Either array alone stays within the ceiling, but two exceed it: were the ceiling 1000, each
  // would hold 501 and both 1002.
  const auto half = static_cast<int32_t>(MaxElements / 2 + 1);
  // Many streams stop right at their fault, so the expected message also proves it is found before
  // the bytes run out. The rectangular case has 0x10000 times 0x10000 elements, 2^32, which would
  // wrap to 0 in 32 bits.
  const Case cases[] = {
      {"empty", Bytes{}, "ends early"},
      {"header only", Bytes{}.header(), "ends early"},
      {"no end record", Bytes{}.header().u8(6).i32(1).str("x"), "ends early"},
      {"other version", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0), "format version 2.0"},
      {"no header", Bytes{}.u8(6).i32(1).str("x").end(), "no stream header"},
      {"unknown record", Bytes{}.header().u8(0x20), "unknown record type 32"},
      {"end record inside a value", Bytes{}.header().holder(1).u8(11), "unexpected record type 11"},
      {"untyped class", Bytes{}.header().u8(3).i32(1).str("C").i32(0).i32(2), "not supported"},
      {"zero id", Bytes{}.header().u8(6).i32(0).str("x").end(), "zero object id"},
      {"duplicate object id", Bytes{}.header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end(),
       "duplicate object id 1"},
      {"duplicate object id inside its own values", Bytes{}.header().holder(1).holder(1), "duplicate object id 1"},
      {"duplicate library id", Bytes{}.header().u8(12).i32(2).str("A").u8(12).i32(2).str("B"),
       "duplicate library id 2"},
      {"unknown library", Bytes{}.header().u8(5).i32(1).str("C").i32(0).i32(3), "unknown library 3"},
      {"unknown metadata", Bytes{}.header().u8(1).i32(1).i32(7), "no class metadata under id 7"},
      {"missing referenced object", Bytes{}.header().holder(1).u8(9).i32(9).end(), "does not hold"},
      {"missing root", Bytes{}.header(5).u8(6).i32(1).str("x").end(), "root object 5 is missing"},
      {"member count beyond the stream", Bytes{}.header().u8(4).i32(1).str("C").i32(1'000'000),
       "impossible member count"},
      {"string beyond the stream", Bytes{}.header().u8(6).i32(1).u8(100).u8('a'), "ends early"},
      {"endless string length", Bytes{}.header().u8(6).i32(1).u64(0xFFFFFFFFFF, 5), "bad string length"},
      {"primitive array beyond the stream", Bytes{}.header().u8(15).i32(1).i32(1000).u8(8), "impossible array length"},
      {"object array beyond any stream", Bytes{}.header().u8(16).i32(1).i32(0x7FFFFFFF),
       "array larger than the stream"},
      {"rectangular array beyond any stream",
       Bytes{}.header().u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000).u8(2), "array larger than the stream"},
      {"null run past the array", Bytes{}.header().u8(16).i32(1).i32(2).u8(13).u8(3), "past the array's end"},
      {"null run in a member", Bytes{}.header().holder(1).u8(13).u8(2), "null run outside an array"},
      {"nesting too deep", deep, "nested too deep"},
      {"date out of range", Bytes{}.header().u8(15).i32(1).i32(1).u8(13).u64((uint64_t{1} << 62) - 1).end(),
       "date out of range"},
      {"bad primitive type", Bytes{}.header().u8(15).i32(1).i32(1).u8(4), "bad primitive type 4"},
      {"bad member type", Bytes{}.header().u8(4).i32(1).str("C").i32(1).str("m").u8(9), "bad member type 9"},
      {"bad character", Bytes{}.header().u8(15).i32(1).i32(1).u8(3).u8(0xFF), "bad character"},
      // Array elements are paid for by the bytes before the end record, never by those after it, and
      // are limited in all.
      {"a null run bought by padding to 100 KB", PlayerWithNullRun(NullsBoughtBy(100 * kKiB), 100 * kKiB),
       "more array elements than any record holds"},
      {"a null run bought by padding to 1 MiB", PlayerWithNullRun(NullsBoughtBy(1024 * kKiB), 1024 * kKiB),
       "more array elements than any record holds"},
      {"a null run within the ceiling that only the padding pays for",
       PlayerWithNullRun(static_cast<int32_t>(MaxElements - 1000), 100 * kKiB), "bytes before the end record"},
      {"a billion nulls",
       Bytes{}.header().objectArray(1, 1'000'000'000).nulls(1'000'000'000).end().fill(4096 * kKiB, 0),
       "more array elements than any record holds"},
      {"two arrays past the ceiling together",
       Bytes{}.header().objectArray(1, half).nulls(half).objectArray(2, half).nulls(half).byteArray(3, 8 * kKiB).end(),
       "more array elements than any record holds"},
      {"a byte array past the ceiling", Bytes{}.header().byteArray(1, static_cast<int32_t>(MaxElements + 1)).end(),
       "more array elements than any record holds"},
  };
  for (const Case& c : cases) {
    const DecodeResult decoded = Decode(c.bytes.data);
    EXPECT_FALSE(decoded.ok()) << c.name;
    // Only a fragment is matched, because the decoder's message also carries the byte position.
    EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.name << ": " << decoded.error;
    // Must hold even when objects were read before the fault, as with a duplicate id, where the
    // first string was already complete.
    EXPECT_TRUE(decoded.graph.objects.empty()) << c.name;
  }
}

}  // namespace
