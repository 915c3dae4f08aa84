/*
 * Holds texture pixels on the CPU and tells the renderer through a version number when to take
 * them again. A Texture2D either holds its pixels or has a painter that can make them: reads paint
 * when needed, and writes first turn the picture into owned pixels. Pixel writes leave the version
 * alone until Apply, while sampler changes and Reinitialize raise it at once. A Cubemap holds six
 * faces from the start and has no painter.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxSize = 16384;
constexpr Color32 kWhite{255, 255, 255, 255};

int Wrap(int c, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(c, 0, size - 1);
  // The remainder takes the sign of c, so a negative one is shifted up: with size 4, -1 gives 3
  // and 5 gives 1.
  int m = c % size;
  return m < 0 ? m + size : m;
}
}  // namespace

void Texture::SetFilterMode(FilterMode mode) {
  filterMode_ = mode;
  Touch();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
  wrapMode_ = mode;
  Touch();
}

void Texture::InitSize(int width, int height, bool mipChain, const char* kind) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Log::Error(std::string(kind) + ": size " + std::to_string(width) + " x " + std::to_string(height) +
               " is outside 1.." + std::to_string(kMaxSize) + "; clamped.");
  }
  width_ = std::clamp(width, 1, kMaxSize);
  height_ = std::clamp(height, 1, kMaxSize);
  // One level plus one for each halving of the longer side: 256 x 64 gives 1 + 8 = 9.
  mipmapCount_ =
      mipChain ? 1 + static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(width_, height_))))) : 1;
}

// ---- Texture2D

Texture2D::Texture2D(int width, int height, TextureFormat, bool mipChain) {
  InitSize(width, height, mipChain, "Texture2D");
  pixels_.assign(PixelCount(), kWhite);
}

Texture2D::Texture2D(int width, int height, TexturePainter painter, bool mipChain) : painter_(std::move(painter)) {
  InitSize(width, height, mipChain, "Texture2D");
  // With a painter the pixels stay empty, which Pixels() takes as the sign to paint.
  if (!painter_) pixels_.assign(PixelCount(), kWhite);
}

const std::vector<Color32>& Texture2D::Pixels() const {
  // InitSize keeps both sides at 1 or more, so empty can only mean that the pixels are not held.
  // The painter must be set in that case.
  if (pixels_.empty()) {
    pixels_.resize(PixelCount());
    painter_(pixels_, width_, height_);
  }
  return pixels_;
}

std::vector<Color32>& Texture2D::OwnPixels() {
  // Painting has to come before the painter is dropped, or a write to one pixel would have no
  // picture around it.
  Pixels();
  painter_ = nullptr;
  return pixels_;
}

void Texture2D::ReleasePixels() const {
  // Swapping with an empty vector gives up the storage, which clear() would keep. References from
  // Pixels() or pixelData() end here.
  if (painter_) std::vector<Color32>().swap(pixels_);
}

size_t Texture2D::Index(int x, int y) const {
  return static_cast<size_t>(Wrap(y, height_, wrapMode_)) * static_cast<size_t>(width_) +
         static_cast<size_t>(Wrap(x, width_, wrapMode_));
}

void Texture2D::SetPixel(int x, int y, const Color& color) { OwnPixels()[Index(x, y)] = Color32(color); }

Color Texture2D::GetPixel(int x, int y) const { return Pixels()[Index(x, y)]; }

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
  // even blend of pixels 1 and 2.
  float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
  // floor, not a plain cast, keeps the fraction in 0..1 left of the first centre: u = 0 gives fx =
  // -0.5, x0 = -1 and tx = 0.5. Wrapping then picks the last column, clamping the first.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_) {
    Log::Error("Texture2D '" + name_ + "': block " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
               " at (" + std::to_string(x) + ", " + std::to_string(y) + ") leaves the texture; pixels not changed.");
    return;
  }
  if (colors.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
    Log::Error("Texture2D '" + name_ + "': " + std::to_string(colors.size()) + " colours for a block of " +
               std::to_string(blockWidth * blockHeight) + " pixels; pixels not changed.");
    return;
  }
  // Taken only after both checks, so a refused call leaves a painter in place.
  std::vector<Color32>& pixels = OwnPixels();
  size_t k = 0;
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i) pixels[Index(x + i, y + j)] = Color32(colors[k++]);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_) {
    Log::Error("Texture2D '" + name_ + "': block " + std::to_string(blockWidth) + " x " + std::to_string(blockHeight) +
               " at (" + std::to_string(x) + ", " + std::to_string(y) + ") leaves the texture.");
    return {};
  }
  const std::vector<Color32>& pixels = Pixels();
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i) out.push_back(pixels[Index(x + i, y + j)]);
  return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != PixelCount()) {
    Log::Error("Texture2D '" + name_ + "': " + std::to_string(colors.size()) + " colours for " +
               std::to_string(PixelCount()) + " pixels; pixels not changed.");
    return;
  }
  // Every pixel is replaced, so the painter is dropped without being run.
  painter_ = nullptr;
  pixels_ = colors;
}

void Texture2D::Apply(bool, bool) { Touch(); }

void Texture2D::Reinitialize(int width, int height) {
  // The old mip count is read as an argument before InitSize overwrites it, so a texture with
  // several levels asks for a chain again.
  InitSize(width, height, mipmapCount_ > 1, "Texture2D");
  painter_ = nullptr;
  pixels_.assign(PixelCount(), kWhite);
  Touch();
}

// ---- Cubemap

Cubemap::Cubemap(int size, TextureFormat, bool mipChain) {
  InitSize(size, size, mipChain, "Cubemap");
  // Faces are sized from width_ and height_, which InitSize has clamped, not from the size
  // argument.
  for (auto& f : faces_) f.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kWhite);
  wrapMode_ = TextureWrapMode::Clamp;
}

// Clamps whatever the wrap mode says, so a later SetWrapMode does not change which pixel is read
// or written.
size_t Cubemap::Index(int x, int y) const {
  return static_cast<size_t>(std::clamp(y, 0, height_ - 1)) * static_cast<size_t>(width_) +
         static_cast<size_t>(std::clamp(x, 0, width_ - 1));
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, const Color& color) {
  // The face is used as an unchecked index, so it must be one of the six enum values.
  faces_[static_cast<size_t>(face)][Index(x, y)] = Color32(color);
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const { return faces_[static_cast<size_t>(face)][Index(x, y)]; }

void Cubemap::SetPixels(const std::vector<Color>& colors, CubemapFace face) {
  auto& f = faces_[static_cast<size_t>(face)];
  if (colors.size() != f.size()) {
    Log::Error("Cubemap '" + name_ + "': " + std::to_string(colors.size()) + " colours for a face of " +
               std::to_string(f.size()) + " pixels; face not changed.");
    return;
  }
  // The face keeps its size and is converted colour by colour; the renderer's cue is the later
  // Apply.
  for (size_t i = 0; i < f.size(); ++i) f[i] = Color32(colors[i]);
}

std::vector<Color> Cubemap::GetPixels(CubemapFace face) const {
  const auto& f = faces_[static_cast<size_t>(face)];
  return {f.begin(), f.end()};
}

void Cubemap::Apply(bool, bool) { Touch(); }

}  // namespace engine
