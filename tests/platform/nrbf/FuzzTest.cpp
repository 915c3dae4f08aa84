// Seeded mutations of the save-record reference files and of one stream with null runs. Each
// decodes to a well-formed graph that writes back to itself, or is refused with the decoder's own
// reason; nothing crashes, hangs or throws. Long runs: GLACETTE_FUZZ_ITERATIONS=1000000 ctest -R NrbfFuzz

#include <gtest/gtest.h>

#include "GraphChecks.h"
#include "ReferenceFiles.h"
#include "StreamBytes.h"
#include "platform/nrbf/Codec.h"
#include "support/Mutations.h"

namespace {

using namespace platform::nrbf;

// About two seconds either way: the sanitizers make each mutation some five times dearer.
#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t kIterations = 40'000;
#else
constexpr std::size_t kIterations = 200'000;
#endif

TEST(NrbfFuzz, MutatedSaveRecordsDecodeOrAreRefused) {
  std::vector<std::string> seeds;
  for (const std::string& name : nrbftest::kReferenceFiles) {
    const std::vector<uint8_t> bytes = nrbftest::ReadReference(name);
    seeds.emplace_back(bytes.begin(), bytes.end());
  }
  // The reference files hold no null runs: one more seed has them, short and long, among a number,
  // a null, a string and a reference to it.
  nrbftest::Bytes runs;
  runs.header().holder(1).objectArray(2, 307).u8(8).u8(8).i32(7).u8(13).u8(3).u8(10);
  runs.u8(6).i32(3).str("x").u8(9).i32(3).nulls(300).end();
  ASSERT_TRUE(Decode(runs.data).ok()) << Decode(runs.data).error;
  seeds.emplace_back(runs.data.begin(), runs.data.end());
  testsupport::Mutator mutator(20240613);
  const std::size_t iterations = testsupport::FuzzIterations(kIterations);
  std::size_t decodedCount = 0;
  for (std::size_t i = 0; i < iterations; ++i) {
    const std::string input = mutator.Mutate(seeds[i % seeds.size()], seeds);
    const std::vector<uint8_t> bytes(input.begin(), input.end());
    DecodeResult decoded;
    ASSERT_NO_THROW(decoded = Decode(bytes)) << "mutation " << i;
    if (!decoded.ok()) {
      ASSERT_TRUE(nrbftest::OwnRefusal(decoded.error)) << "mutation " << i << ": " << decoded.error;
      ASSERT_TRUE(decoded.graph.objects.empty()) << "mutation " << i;
      continue;
    }
    ++decodedCount;
    ASSERT_TRUE(nrbftest::WellFormed(decoded.graph)) << "mutation " << i;
    ASSERT_TRUE(nrbftest::RoundTrips(decoded.graph)) << "mutation " << i;
  }
  // Mutations that keep the structure (a changed value, trailing bytes) must occur, or this tests
  // only the refusals.
  EXPECT_GT(decodedCount, iterations / 20);
}

}  // namespace
