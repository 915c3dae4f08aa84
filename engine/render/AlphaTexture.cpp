/*
 * Holds a picture as one coverage byte a pixel and supplies white RGBA pixels from it through the
 * painter handed to Texture2D. Coverage writes change the byte array first, then call
 * SingleChannel, which drops a painted copy and tells whether written colours remain. If they do,
 * the same change goes to those pixels as well, so both forms agree.
 */
#include "engine/render/AlphaTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

AlphaTexture2D::AlphaTexture2D(int width, int height)
    : Texture2D(width, height, [this](std::vector<Color32>& pixels, int, int) {
        // Texture2D is constructed before coverage_, so this painter must not run until the
        // constructor body has sized the array.
        std::transform(coverage_.begin(), coverage_.end(), pixels.begin(),
                       [](uint8_t a) { return Color32(255, 255, 255, a); });
      }) {
  // The base's own size is used, not the parameters, so the array matches what Texture2D settled
  // on.
  coverage_.assign(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), 0);
}

void AlphaTexture2D::SetCoverage(int x, int y, int blockWidth, int blockHeight, const std::vector<uint8_t>& values) {
  coverage_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));  // Reinitialize may have resized it
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_ ||
      values.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
    Log::Error("AlphaTexture2D '" + name_ + "': " + std::to_string(values.size()) + " values for a block of " +
               std::to_string(blockWidth) + " x " + std::to_string(blockHeight) + " at (" + std::to_string(x) + ", " +
               std::to_string(y) + "); coverage not changed.");
    return;
  }
  // On a texture 8 wide, a 2 x 2 block at (3, 1) has its rows copied to offsets 11 and 19.
  for (int j = 0; j < blockHeight; ++j)
    std::copy_n(values.begin() + static_cast<ptrdiff_t>(j) * blockWidth, blockWidth,
                coverage_.begin() + static_cast<ptrdiff_t>(y + j) * width_ + x);
  // A copy painted for an earlier read no longer matches; colours the game wrote take the block too.
  if (SingleChannel()) return;
  std::vector<Color> block(values.size());
  std::transform(values.begin(), values.end(), block.begin(),
                 [](uint8_t a) { return Color(Color32(255, 255, 255, a)); });
  SetPixels(x, y, blockWidth, blockHeight, block);
}

void AlphaTexture2D::ClearCoverage() {
  coverage_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  if (!SingleChannel()) SetPixels32(std::vector<Color32>(coverage_.size(), Color32(255, 255, 255, 0)));
}

const std::vector<uint8_t>* AlphaTexture2D::SingleChannel() const {
  // The release must come first: pixels that survive it are written colours, not a painted copy.
  ReleasePixels();
  return hasPixels() ? nullptr : &coverage_;
}

}  // namespace engine
