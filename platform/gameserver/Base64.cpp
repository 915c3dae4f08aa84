/*
 * Converts bytes to and from base64 by shifting them through a small bit buffer. Encoding takes
 * eight bits in and six out, decoding the reverse; count says how many low bits of the buffer are
 * still unused. Older bits fall off the top of the unsigned buffer without harm.
 */
#include "platform/gameserver/Base64.h"

#include <cstdint>

namespace platform::gameserver::base64 {
namespace {

constexpr const char* kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr const char* kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string EncodeWith(std::string_view data, const char* alphabet, bool pad) {
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  uint32_t bits = 0;
  int count = 0;
  for (unsigned char c : data) {
    bits = (bits << 8) | c;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(alphabet[(bits >> count) & 0x3F]);
    }
  }
  // One or two bytes left over leave 2 or 4 bits, filled with zeros on the right: "M" (0x4D) gives
  // 19 and then 16, so "TQ", padded to "TQ==".
  if (count > 0) out.push_back(alphabet[(bits << (6 - count)) & 0x3F]);
  if (pad)
    while (out.size() % 4) out.push_back('=');
  return out;
}

int Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-' || c == '+') return 62;
  if (c == '_' || c == '/') return 63;
  return -1;
}

}  // namespace

std::string Encode(std::string_view data) { return EncodeWith(data, kStandard, true); }

std::string EncodeUrl(std::string_view data) { return EncodeWith(data, kUrl, false); }

std::optional<std::string> Decode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  // After the last character fewer than eight bits remain and are dropped: "TQ" yields the byte
  // 0x4D and four spare zero bits. A '=' before the end has no value and is refused.
  for (char c : text) {
    const int v = Value(c);
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

}  // namespace platform::gameserver::base64
