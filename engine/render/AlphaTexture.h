#pragma once
// A white texture whose picture is one channel of coverage in alpha (a glyph atlas), held as one byte a
// pixel on the CPU and uploaded as a single channel, a quarter of the RGBA copy either side.

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// Reads through Texture2D see white with the coverage as alpha. Writing colours through Texture2D
/// still works: from then on those pixels are the picture and coverage writes keep them in step.
class AlphaTexture2D : public Texture2D {
 public:
  /// Starts fully transparent.
  AlphaTexture2D(int width, int height);
  // The painter reads this object's coverage, so a copy would read the original's.
  AlphaTexture2D(const AlphaTexture2D&) = delete;
  AlphaTexture2D& operator=(const AlphaTexture2D&) = delete;

  /// One byte a pixel, row after row from the bottom.
  const std::vector<uint8_t>& coverage() const { return coverage_; }
  /// Writes a block of blockWidth × blockHeight values at (x, y), row after row from the bottom;
  /// refused (logged) when it leaves the texture or the count does not match.
  void SetCoverage(int x, int y, int blockWidth, int blockHeight, const std::vector<uint8_t>& values);
  /// Every pixel transparent again.
  void ClearCoverage();
  /// What the renderer uploads as one channel: the coverage, or null once colours were written (then
  /// pixelData() is the picture). Drops any RGBA copy painted for a read.
  const std::vector<uint8_t>* SingleChannel() const;

 private:
  std::vector<uint8_t> coverage_;
};

}  // namespace engine
