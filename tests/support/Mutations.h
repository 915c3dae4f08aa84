#pragma once
// A seeded mutation loop for fuzz tests that run in the ordinary test suite: deterministic byte
// mutations of seed inputs (flips, interesting values, cut, repeated and spliced runs), a short run
// by default and a long one on demand (GLACETTE_FUZZ_ITERATIONS=1000000 ctest -R Fuzz).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

/// How many inputs a fuzz test tries: GLACETTE_FUZZ_ITERATIONS when set to a number, else fallback.
inline size_t FuzzIterations(size_t fallback) {
  const char* text = std::getenv("GLACETTE_FUZZ_ITERATIONS");
  if (!text) return fallback;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(text, &end, 10);
  return end != text && *end == '\0' && n > 0 ? static_cast<size_t>(n) : fallback;
}

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : random_(seed) {}

  /// One to four mutations of input; other seeds may be spliced in.
  std::string Mutate(std::string input, const std::vector<std::string>& seeds = {}) {
    const int rounds = 1 + Below(4);
    for (int r = 0; r < rounds; ++r) MutateOnce(input, seeds);
    return input;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  size_t Position(const std::string& s) { return s.empty() ? 0 : random_() % (s.size() + 1); }

  void MutateOnce(std::string& s, const std::vector<std::string>& seeds) {
    static const uint8_t interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xFE, 0x0A, 0x10, 0x20, 0x40};
    switch (Below(7)) {
      case 0:  // flip a bit
        if (!s.empty()) s[Position(s) % s.size()] ^= static_cast<char>(1u << Below(8));
        break;
      case 1:  // an interesting byte
        if (!s.empty()) s[Position(s) % s.size()] = static_cast<char>(interesting[Below(sizeof interesting)]);
        break;
      case 2: {  // an interesting 32-bit value
        if (s.size() < 4) break;
        static const uint32_t values[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x10000u, 0xFFFFu};
        const uint32_t v = values[Below(sizeof values / sizeof values[0])];
        const size_t at = Position(s) % (s.size() - 3);
        for (int k = 0; k < 4; ++k) s[at + static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
        break;
      }
      case 3: {  // cut a run
        const size_t at = Position(s);
        s.erase(at, std::min(s.size() - at, static_cast<size_t>(1 + Below(64))));
        break;
      }
      case 4: {  // repeat a run
        if (s.empty()) break;
        const size_t at = Position(s) % s.size();
        const std::string run = s.substr(at, static_cast<size_t>(1 + Below(64)));
        s.insert(Position(s), run);
        break;
      }
      case 5:  // random bytes
        s.insert(Position(s), static_cast<size_t>(1 + Below(8)), static_cast<char>(random_() & 0xFF));
        break;
      default: {  // splice in a piece of another seed
        if (seeds.empty()) break;
        const std::string& other = seeds[static_cast<size_t>(Below(static_cast<int>(seeds.size())))];
        if (other.empty()) break;
        const size_t from = Position(other) % other.size();
        s.insert(Position(s), other.substr(from, static_cast<size_t>(1 + Below(256))));
        break;
      }
    }
  }

  std::mt19937_64 random_;
};

}  // namespace testsupport
