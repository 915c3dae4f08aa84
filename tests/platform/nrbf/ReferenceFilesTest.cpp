// The codec against the streams the runtime's own serializer wrote.

#include <gtest/gtest.h>

#include "ReferenceFiles.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace platform::nrbf;

// A value in the notation of the .expected files.
std::string Render(const Graph& graph, const Value& v) {
  // The order of these checks matters from the list case on; the ones before it test distinct
  // alternatives of the value.
  if (std::holds_alternative<Null>(v)) return "null";
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (const auto* d = std::get_if<engine::DateTime>(&v)) return nrbftest::DateText(*d);
  if (const auto* f = std::get_if<float>(&v)) return nrbftest::FloatBits(*f);
  // Tried before the class case because a list is itself a class object: there it would come out
  // as its _items, _size and _version joined by colons. Int32 items 1 and 2 give "[1,2]", an empty
  // list "[]".
  if (auto items = ListItems(graph, v)) {
    std::string text = "[";
    for (std::size_t i = 0; i < items->size(); ++i) text += (i ? "," : "") + Render(graph, (*items)[i]);
    return text + "]";
  }
  if (const ClassObject* object = graph.ClassAt(v)) {
    // Structs as their members joined by colons (ItemInfo as type:value, an enum as its value).
    std::string text;
    for (std::size_t i = 0; i < object->values.size(); ++i) text += (i ? ":" : "") + Render(graph, object->values[i]);
    return text;
  }
  // Whatever has no notation here, such as a string or an array outside a list, ends as "?", so it
  // shows up as a mismatch with the expected text instead of passing unnoticed.
  return "?";
}

// Gives the same pairs as ReadExpected, the class first and then the members in declared order, so
// the two vectors compare directly and a member out of place also fails.
std::vector<std::pair<std::string, std::string>> RenderRoot(const Graph& graph) {
  std::vector<std::pair<std::string, std::string>> lines;
  const ClassObject* root = graph.RootClass();
  if (!root) return lines;
  const std::string& name = root->info->name;
  // Keeps what follows the last namespace dot or nested-class plus: "A.B+C" gives "C". With
  // neither present, npos + 1 wraps to 0 and the whole name stays.
  lines.emplace_back("class", name.substr(name.find_last_of("+.") + 1));
  for (std::size_t i = 0; i < root->values.size(); ++i)
    lines.emplace_back(root->info->members[i].name, Render(graph, root->values[i]));
  return lines;
}

class ReferenceFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceFile, DecodesToTheExpectedValues) {
  const DecodeResult decoded = Decode(nrbftest::ReadReference(GetParam()));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.graph.RootClass()->info->library, GameLibrary);
  EXPECT_EQ(RenderRoot(decoded.graph), nrbftest::ReadExpected(GetParam()));
}

// Stricter than comparing values: the object ids, the order of the records and the way nulls are
// written must also come out as they were.
TEST_P(ReferenceFile, EncodesBackToTheSameBytes) {
  const std::vector<uint8_t> original = nrbftest::ReadReference(GetParam());
  const DecodeResult decoded = Decode(original);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const EncodeResult encoded = Encode(decoded.graph);
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  EXPECT_EQ(encoded.bytes, original);
}

// Runs both tests above once per file. The name function is needed because gtest does not accept
// the hyphens of the file names in test names.
INSTANTIATE_TEST_SUITE_P(SaveRecords, ReferenceFile, ::testing::ValuesIn(nrbftest::kReferenceFiles),
                         nrbftest::CaseName);

// Bytes after the end record are never read: whatever they hold, the record reads as it was written.
TEST(NrbfPaddedRecord, ReadsAsTheUnpaddedOne) {
  const std::vector<uint8_t> original = nrbftest::ReadReference("player-played");
  struct Case {
    const char* name;
    std::size_t size;
    std::vector<uint8_t> padding;
  };
  // Zeros, null-run codes (each would declare a run of 0x0E0E0E0E), and the record over and over.
  const Case cases[] = {
      {"zeros to 100 KB", 100 << 10, {0}},
      {"zeros to 1 MiB", 1 << 20, {0}},
      {"null runs to 1 MiB", 1 << 20, {14}},
      {"copies of itself to 1 MiB", 1 << 20, original},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> padded = original;
    while (padded.size() < c.size) padded.insert(padded.end(), c.padding.begin(), c.padding.end());
    // The loop appends whole copies of the padding, so copies of the record can overshoot; this
    // cuts back to the exact size and may leave a partial record at the end.
    padded.resize(c.size);
    const DecodeResult decoded = Decode(padded);
    ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error;
    EXPECT_EQ(RenderRoot(decoded.graph), nrbftest::ReadExpected("player-played")) << c.name;
    // Compared with the unpadded bytes: the padding must leave no trace in the graph.
    EXPECT_EQ(Encode(decoded.graph).bytes, original) << c.name;
  }
}

TEST(NrbfList, BackingArrayGrowsAsTheRuntimeListsDo) {
  struct Case {
    std::size_t size, capacity;
  };
  const TypeInfo int32 = TypeInfo::Of(PrimitiveType::Int32);
  // Capacity starts at 4 and doubles when full: 4 items still fit in 4, 5 need 8, 9 need 16 and 17
  // need 32. An empty list has no slots at all.
  for (const Case c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{9, 16}, Case{17, 32}}) {
    Graph graph;
    graph.root = AddList(graph, int32, std::vector<Value>(c.size, Value(int32_t{7})));
    const ClassObject& list = *graph.RootClass();
    EXPECT_EQ(list.info->name, ListClassName(int32));
    EXPECT_EQ(graph.ArrayAt(*list.Find("_items"))->elements.size(), c.capacity) << c.size;
    EXPECT_EQ(*list.Find("_size"), Value(static_cast<int32_t>(c.size)));
    // The version equals the item count, as if the items had been added one at a time.
    EXPECT_EQ(*list.Find("_version"), Value(static_cast<int32_t>(c.size)));

    const DecodeResult back = Decode(Encode(graph).bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    // The spare slots must not come back as items: 5 items in an array of 8 read as 5.
    EXPECT_EQ(ListItems(back.graph, back.graph.root), std::vector<Value>(c.size, Value(int32_t{7})));
  }
}

TEST(NrbfList, EmptyListsShareOneBackingArray) {
  const TypeInfo int32 = TypeInfo::Of(PrimitiveType::Int32);
  Graph graph;
  const Ref a = AddList(graph, int32, {});
  const Ref b = AddList(graph, int32, {});
  const Ref other = AddList(graph, TypeInfo::Of(PrimitiveType::Int64), {});
  // These values are links, so equality means the very same array object, not two arrays with
  // equal contents. The Int64 list needs another one because its element type differs.
  EXPECT_EQ(*graph.ClassAt(a)->Find("_items"), *graph.ClassAt(b)->Find("_items"));
  EXPECT_NE(*graph.ClassAt(a)->Find("_items"), *graph.ClassAt(other)->Find("_items"));
}

TEST(NrbfList, ItemsNeedAListWithinItsArray) {
  const TypeInfo int32 = TypeInfo::Of(PrimitiveType::Int32);
  Graph graph;
  const Ref list = AddList(graph, int32, {int32_t{1}, int32_t{2}});
  ClassObject& object = std::get<ClassObject>(graph.objects[list.index]);
  EXPECT_EQ(ListItems(graph, list), (std::vector<Value>{int32_t{1}, int32_t{2}}));

  // ListItems must check the size against the array before reading, since a stream can claim any
  // number.
  object.values[1] = int32_t{5};  // _size past the capacity of 4
  EXPECT_EQ(ListItems(graph, list), std::nullopt);
  object.values[1] = int32_t{-1};
  EXPECT_EQ(ListItems(graph, list), std::nullopt);
  // A null array is accepted when the size is 0 and reads as an empty list, which is a different
  // answer from nullopt, the one for something that is not a valid list.
  object.values[1] = int32_t{0};
  object.values[0] = Null{};
  EXPECT_EQ(ListItems(graph, list), std::vector<Value>{});
  EXPECT_EQ(ListItems(graph, Value(int32_t{3})), std::nullopt);
}

// EnumValue takes both forms a value can have, a link to an enum object and a bare Int32; a bool
// is not converted to a number.
TEST(NrbfEnum, ValueIsItsValueMember) {
  Graph graph;
  const Ref e = AddEnum(graph, "Main.CoreModule.ItemType", std::string(GameLibrary), 2);
  EXPECT_EQ(EnumValue(graph, e), 2);
  EXPECT_EQ(EnumValue(graph, Value(int32_t{5})), 5);
  EXPECT_EQ(EnumValue(graph, Value(true)), std::nullopt);
  EXPECT_EQ(EnumValue(graph, Null{}), std::nullopt);
}

}  // namespace
