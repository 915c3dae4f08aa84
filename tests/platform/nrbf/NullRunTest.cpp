// Runs of nulls kept as runs: how a sequence with runs reads, and how a stream's run is read and
// written back.

#include <gtest/gtest.h>

#include <variant>

#include "StreamBytes.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace platform::nrbf;
using nrbftest::Bytes;

// A pair whose first member is an object array of `length`: 7, nulls, "x"; its second a byte array
// of 4 KiB, which pays for the nulls. Ids and order as the encoder assigns them.
Bytes PairWithNullRun(int32_t length) {
  Bytes b;
  b.header(1).u8(4).i32(1).str("Pair").i32(2).str("run").str("pad").u8(2).u8(2);
  b.u8(9).i32(2).u8(9).i32(3);
  b.objectArray(2, length).u8(8).u8(8).i32(7).nulls(length - 2).u8(6).i32(4).str("x");
  return b.byteArray(3, 4096).end();
}

TEST(NrbfNullRuns, AHugeRunIsKeptAsOneRun) {
  const auto length = static_cast<int32_t>(MaxElements / 2);
  const Bytes stream = PairWithNullRun(length);
  const DecodeResult decoded = Decode(stream.data);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  const ArrayObject* array = decoded.graph.ArrayAt(*decoded.graph.RootClass()->Find("run"));
  ASSERT_NE(array, nullptr);
  const Elements& elements = array->elements;
  ASSERT_EQ(elements.size(), static_cast<std::size_t>(length));
  EXPECT_EQ(elements.Held().size(), 2u);
  EXPECT_EQ(elements.Runs(), (std::vector<Elements::NullRun>{{1, static_cast<std::size_t>(length) - 2}}));
  EXPECT_EQ(elements[0], Value(int32_t{7}));
  EXPECT_EQ(elements[1], Value(Null{}));
  EXPECT_EQ(elements[elements.size() - 2], Value(Null{}));
  ASSERT_NE(decoded.graph.StringAt(elements[elements.size() - 1]), nullptr);
  EXPECT_EQ(*decoded.graph.StringAt(elements[elements.size() - 1]), "x");
  // Written back as the one run it was read as.
  EXPECT_EQ(Encode(decoded.graph).bytes, stream.data);
}

// Each case appends values and runs in turn; the sequence must read as the plain values.
TEST(NrbfNullRuns, ElementsReadAsThePlainValues) {
  struct Run {
    std::size_t length;
  };
  using Step = std::variant<Value, Run>;
  const Value a = int32_t{1}, b = true, null = Null{};
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Value> plain;
    std::size_t runs;
  };
  const Case cases[] = {
      {"empty", {}, {}, 0},
      {"a run alone", {Run{3}}, {null, null, null}, 1},
      {"held, run, held", {a, Run{2}, b}, {a, null, null, b}, 1},
      {"runs that meet are one", {Run{1}, Run{2}, a, Run{0}}, {null, null, null, a}, 1},
      {"held nulls between runs", {a, Run{2}, null, b, Run{1}, a}, {a, null, null, null, b, null, a}, 2},
  };
  for (const Case& c : cases) {
    Elements elements;
    for (const Step& step : c.steps) {
      if (const Run* run = std::get_if<Run>(&step)) {
        elements.AppendNulls(run->length);
      } else {
        elements.push_back(std::get<Value>(step));
      }
    }
    EXPECT_EQ(elements.size(), c.plain.size()) << c.name;
    EXPECT_EQ(elements.Runs().size(), c.runs) << c.name;
    EXPECT_TRUE(elements == c.plain) << c.name;
    for (std::size_t i = 0; i < c.plain.size(); ++i) EXPECT_EQ(elements[i], c.plain[i]) << c.name << " at " << i;
    EXPECT_EQ(std::vector<Value>(elements.begin(), elements.end()), c.plain) << c.name;
    EXPECT_EQ(elements.Expand(0, c.plain.size()), c.plain) << c.name;
    if (!c.plain.empty()) {
      EXPECT_EQ(elements.Expand(1, c.plain.size() - 1), std::vector<Value>(c.plain.begin() + 1, c.plain.end()))
          << c.name;
    }
    EXPECT_EQ(elements.Expand(0, c.plain.size() + 1), std::nullopt) << c.name;
    std::vector<Value> visited;
    elements.Visit([&](const Value& v) { visited.push_back(v); },
                   [&](std::size_t n) { visited.resize(visited.size() + n); });
    EXPECT_EQ(visited, c.plain) << c.name;
  }
}

TEST(NrbfNullRuns, RunsAreExpandedOnlyWithinTheCeiling) {
  Elements elements;
  elements.AppendNulls(MaxElements + 1);
  EXPECT_EQ(elements.Expand(0, MaxElements + 1), std::nullopt);
  EXPECT_EQ(elements.Expand(MaxElements - 2, 3), std::vector<Value>(3, Null{}));

  // A list whose backing array is one item and a run, claiming the run as items too.
  Graph graph;
  const Ref list = AddList(graph, TypeInfo{}, {int32_t{1}});
  auto& object = std::get<ClassObject>(graph.objects[list.index]);
  auto& backing = std::get<ArrayObject>(graph.objects[std::get<Ref>(*object.Find("_items")).index]);
  backing.elements = Elements{int32_t{1}};
  backing.elements.AppendNulls(MaxElements);
  object.values[1] = int32_t{3};
  EXPECT_EQ(ListItems(graph, list), (std::vector<Value>{int32_t{1}, Null{}, Null{}}));
  object.values[1] = static_cast<int32_t>(MaxElements + 1);
  EXPECT_EQ(ListItems(graph, list), std::nullopt);
}

}  // namespace
