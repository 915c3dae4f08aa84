// Save-record costs on a played player record: one property read (open, read, decode, close), the
// same with the file padded after its end record, one property write (that read, then encode, write
// a temporary file, flush it, rename it over), and the codec alone in memory, with the heap
// allocations it makes per record.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

#include "engine/core/Application.h"
#include "game/content/save/PlayerInfo.h"
#include "platform/nrbf/Codec.h"

// Every allocation of the program, so that a benchmark can report its own per iteration.
std::size_t gAllocations = 0;

// Out of line, so that no caller sees the malloc and free behind them paired with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Main::CoreModule::ItemInfo;
using Main::CoreModule::ItemType;
using Main::CoreModule::PlayerInfo;

// A data directory of its own, holding a player record with lists in use.
class PlayedRecord {
 public:
  PlayedRecord() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glacette-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    engine::Application::SetDataDirectory(dir_.string());
    PlayerInfo::SetLevelReached(37);
    PlayerInfo::SetMoney(123456);
    PlayerInfo::SetItemsReadyToUnlock({{ItemType::Glacette, 7}, {ItemType::Hand, 3}});
    PlayerInfo::SetUnlockedGlacettes({0, 5, 7, 12});
    PlayerInfo::SetUnlockedHands({0, 2});
  }
  ~PlayedRecord() {
    engine::Application::SetDataDirectory("");
    std::filesystem::remove_all(dir_);
  }
  // Zeros after the end record, to size bytes in all.
  void PadTo(std::uintmax_t size) const { std::filesystem::resize_file(dir_ / "player.dat", size); }
  std::vector<uint8_t> Bytes() const {
    std::ifstream in(dir_ / "player.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path dir_;
};

void BM_PropertyRead(benchmark::State& state) {
  PlayedRecord record;
  for (auto _ : state) benchmark::DoNotOptimize(PlayerInfo::Money());
}
BENCHMARK(BM_PropertyRead);

void BM_PropertyReadPadded100KB(benchmark::State& state) {
  PlayedRecord record;
  record.PadTo(100 << 10);
  if (PlayerInfo::Money() != 123456) state.SkipWithError("the padded record does not read as written");
  for (auto _ : state) benchmark::DoNotOptimize(PlayerInfo::Money());
}
BENCHMARK(BM_PropertyReadPadded100KB);

void BM_PropertyWrite(benchmark::State& state) {
  PlayedRecord record;
  int32_t money = 0;
  for (auto _ : state) PlayerInfo::SetMoney(++money);
}
BENCHMARK(BM_PropertyWrite);

void BM_DecodeInMemory(benchmark::State& state) {
  const std::vector<uint8_t> bytes = PlayedRecord().Bytes();
  for (auto _ : state) benchmark::DoNotOptimize(platform::nrbf::Decode(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInMemory);

void BM_EncodeInMemory(benchmark::State& state) {
  const platform::nrbf::Graph graph = platform::nrbf::Decode(PlayedRecord().Bytes()).graph;
  for (auto _ : state) benchmark::DoNotOptimize(platform::nrbf::Encode(graph));
}
BENCHMARK(BM_EncodeInMemory);

// What a property write pays the codec: the record decoded and written back.
void BM_DecodeEncodeInMemory(benchmark::State& state) {
  const std::vector<uint8_t> bytes = PlayedRecord().Bytes();
  if (platform::nrbf::Encode(platform::nrbf::Decode(bytes).graph).bytes != bytes)
    state.SkipWithError("the record does not write back to its own bytes");
  const std::size_t before = gAllocations;
  for (auto _ : state) {
    platform::nrbf::DecodeResult decoded = platform::nrbf::Decode(bytes);
    benchmark::DoNotOptimize(platform::nrbf::Encode(decoded.graph));
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(gAllocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeEncodeInMemory);

}  // namespace

BENCHMARK_MAIN();
