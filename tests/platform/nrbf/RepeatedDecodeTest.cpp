// Decodes one after another: what one stream declares (ids, libraries, class shapes) is kept for the
// next only where it is the same, and ids far from the runtime's own numbering read like near ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "StreamBytes.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace platform::nrbf;
using nrbftest::Bytes;

// Root class C of library 2 (classLibrary) with an Int32 `v` = 7 and a member `e` of class E from
// library 3 (memberLibrary), null.
Bytes TwoLibraries(const std::string& classLibrary, const std::string& memberLibrary) {
  Bytes b;
  // Both libraries are declared ahead of the class, which names them only by id.
  b.header().u8(12).i32(2).str(classLibrary).u8(12).i32(3).str(memberLibrary);
  // The type bytes come first for both members (0 primitive, 4 class), then the details in the
  // same order: 8 for Int32, then "E" with its library 3. The closing 2 is the library of C
  // itself.
  b.u8(5).i32(1).str("C").i32(2).str("v").str("e").u8(0).u8(4).u8(8).str("E").i32(3).i32(2);
  b.i32(7).u8(10).end();
  return b;
}

TEST(NrbfRepeatedDecodes, WhatAStreamDeclaresIsNotSeenByTheNext) {
  struct Case {
    const char* name;
    Bytes first;
    Bytes second;
    const char* error;
  };
  // In each pair the second stream uses an id that only the first declares, so an entry left over
  // from the first decode would let it succeed.
  Bytes declaresString, refersToIt;
  declaresString.header().holder(1).u8(6).i32(2).str("x").end();
  refersToIt.header().holder(1).u8(9).i32(2).end();
  Bytes declaresClass, usesItsMetadata;
  declaresClass.header().holder(1).u8(10).end();
  usesItsMetadata.header().u8(1).i32(1).i32(1).u8(10).end();
  Bytes declaresLibrary = TwoLibraries("A", "X");
  Bytes usesTheLibrary;
  usesTheLibrary.header().u8(5).i32(1).str("C").i32(1).str("v").u8(0).u8(8).i32(2).i32(7).end();
  const Case cases[] = {
      {"an object id", declaresString, refersToIt, "reference to object 2"},
      {"a class's metadata", declaresClass, usesItsMetadata, "no class metadata under id 1"},
      {"a library id", declaresLibrary, usesTheLibrary, "unknown library 2"},
  };
  for (const Case& c : cases) {
    // The first stream must decode, or its declaration might never have been stored and the second
    // refusal would prove nothing.
    ASSERT_TRUE(Decode(c.first.data).ok()) << c.name << ": " << Decode(c.first.data).error;
    const DecodeResult second = Decode(c.second.data);
    EXPECT_NE(second.error.find(c.error), std::string::npos) << c.name << ": " << second.error;
  }
}

TEST(NrbfRepeatedDecodes, IdsFarFromZeroReadLikeNearOnes) {
  struct Case {
    int32_t holder;
    int32_t string;
  };
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Covers neighbouring ids, a negative one, both ends of the int32 range and a pair millions
  // apart, so ids cannot be assumed to be small, positive or dense.
  for (const Case c : {Case{1, 2}, Case{2047, 2048}, Case{4096, -4097}, Case{kMax, kMin}, Case{-70000, 3000000}}) {
    const std::string name = std::to_string(c.holder) + "/" + std::to_string(c.string);
    Bytes linked;
    // The header names the holder's id as the root, so that id is looked up as well as the
    // string's.
    linked.header(c.holder).holder(c.holder).u8(6).i32(c.string).str("x").end();
    const DecodeResult decoded = Decode(linked.data);
    ASSERT_TRUE(decoded.ok()) << name << ": " << decoded.error;
    const ClassObject* root = decoded.graph.RootClass();
    ASSERT_NE(root, nullptr) << name;
    const std::string* text = decoded.graph.StringAt(root->values.at(0));
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(*text, "x") << name;

    // The same id declared twice must still be caught at these distances, and the message must
    // carry the id unchanged, sign included, as in "duplicate object id -4097".
    Bytes twice;
    twice.header(c.holder).holder(c.holder).u8(6).i32(c.string).str("x").u8(6).i32(c.string).str("y").end();
    EXPECT_NE(Decode(twice.data).error.find("duplicate object id " + std::to_string(c.string)), std::string::npos)
        << name;
  }
}

TEST(NrbfRepeatedDecodes, ClassesDeclaredAlikeKeepTheirOwnLibraries) {
  struct Case {
    const char* classLibrary;
    const char* memberLibrary;
  };
  // Names, members and library ids stay the same throughout; only the library strings differ. The
  // second case changes the member's library alone, the third the class's alone, and the last
  // returns to the first pair. A class shape reused by name or id would report the library of an
  // earlier stream.
  for (const Case c : {Case{"A", "X"}, Case{"A", "Y"}, Case{"B", "Y"}, Case{"A", "X"}}) {
    const DecodeResult decoded = Decode(TwoLibraries(c.classLibrary, c.memberLibrary).data);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const ClassObject* root = decoded.graph.RootClass();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->info->library, c.classLibrary);
    ASSERT_EQ(root->info->members.size(), 2u);
    EXPECT_EQ(root->info->members[1].type, TypeInfo::ClassNamed("E", c.memberLibrary));
    // The member is null, yet its library must still be written, because the class declaration
    // names it.
    EXPECT_EQ(Encode(decoded.graph).bytes, TwoLibraries(c.classLibrary, c.memberLibrary).data);
  }
}

}  // namespace
