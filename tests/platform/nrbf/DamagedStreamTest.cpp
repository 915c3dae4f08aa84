// Damaged copies of the reference files: every cut and many single-byte changes. None may crash or
// hang; each either fails with an error or gives a graph that can be written and read again.

#include <gtest/gtest.h>

#include "GraphChecks.h"
#include "ReferenceFiles.h"
#include "platform/nrbf/Codec.h"

namespace {

using namespace platform::nrbf;

TEST(NrbfDamagedStream, EveryTruncationIsAnError) {
  for (const std::string& name : nrbftest::kReferenceFiles) {
    const std::vector<uint8_t> bytes = nrbftest::ReadReference(name);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      const DecodeResult decoded = Decode(std::span(bytes).first(length));
      // Whatever the cut, the end record is gone.
      ASSERT_FALSE(decoded.ok()) << name << " cut to " << length;
      ASSERT_FALSE(decoded.error.empty());
    }
  }
}

TEST(NrbfDamagedStream, SingleByteChangesDecodeOrFailCleanly) {
  // A low bit, a high bit and all bits flipped, and the bytes most likely to mean something else:
  // zero, the end record, a null run, the largest positive byte.
  const uint8_t flips[] = {0x01, 0x80, 0xFF};
  const uint8_t values[] = {0x00, 0x0B, 0x0E, 0x7F};
  for (const std::string& name : nrbftest::kReferenceFiles) {
    const std::vector<uint8_t> original = nrbftest::ReadReference(name);
    std::size_t decodedCount = 0, failedCount = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
      std::vector<uint8_t> changes(std::begin(values), std::end(values));
      for (uint8_t flip : flips) changes.push_back(original[at] ^ flip);
      for (uint8_t change : changes) {
        if (change == original[at]) continue;
        std::vector<uint8_t> bytes = original;
        bytes[at] = change;
        const DecodeResult decoded = Decode(bytes);
        if (!decoded.ok()) {
          ++failedCount;
          continue;
        }
        ++decodedCount;
        ASSERT_TRUE(nrbftest::RoundTrips(decoded.graph)) << name << " byte " << at;
      }
    }
    // Both outcomes occur: values change, structure breaks.
    EXPECT_GT(decodedCount, 0u) << name;
    EXPECT_GT(failedCount, 0u) << name;
  }
}

}  // namespace
