#pragma once
// Little-endian assembly of hand-made streams.

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbftest {

struct Bytes {
  std::vector<uint8_t> data;

  Bytes& u8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& u64(uint64_t v, int size = 8) {
    for (int i = 0; i < size; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& i32(int32_t v) { return u64(static_cast<uint32_t>(v), 4); }
  Bytes& str(std::string_view s) {
    u8(static_cast<uint8_t>(s.size()));  // short strings only
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& raw(const std::vector<uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Bytes& fill(std::size_t count, uint8_t v) {
    data.insert(data.end(), count, v);
    return *this;
  }
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& end() { return u8(11); }
  // A system class with one member of type Object, whose value record must follow.
  Bytes& holder(int32_t id) { return u8(4).i32(id).str("Holder").i32(1).str("m").u8(2); }
  // An object array of that length whose elements must follow.
  Bytes& objectArray(int32_t id, int32_t length) { return u8(16).i32(id).i32(length); }
  // A run of nulls as the runtime writes a long one.
  Bytes& nulls(int32_t count) { return u8(14).i32(count); }
  // A byte array of that length, its bytes all `v`.
  Bytes& byteArray(int32_t id, int32_t length, uint8_t v = 0) {
    return u8(15).i32(id).i32(length).u8(2).fill(static_cast<std::size_t>(length), v);
  }
};

}  // namespace nrbftest
