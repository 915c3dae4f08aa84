#pragma once
// A digest of a texture's stored bytes, so generated art can be pinned without storing its pixels.

#include <cstdint>

#include "engine/render/Texture.h"

namespace testsupport {

/// FNV-1a over the size and every RGBA byte, row after row.
inline uint64_t PixelDigest(const engine::Texture2D& texture) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint8_t byte) { h = (h ^ byte) * 0x100000001b3ull; };
  for (int v : {texture.width(), texture.height()})
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<uint8_t>(v >> shift));
  for (const engine::Color32& c : texture.pixelData())
    for (uint8_t byte : {c.r, c.g, c.b, c.a}) mix(byte);
  return h;
}

}  // namespace testsupport
