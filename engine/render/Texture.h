#pragma once
// Textures made at run time: RGBA8 pixels kept on the CPU, uploaded by the renderer when the
// version rises (Apply). Pixel (0, 0) is the first pixel of the first row, the bottom-left one.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };
/// Pixels are always stored as 8-bit RGBA.
enum class TextureFormat { RGBA32 };

/// Sampler state and size shared by every kind of texture; material texture properties hold these.
class Texture {
 public:
  virtual ~Texture() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode);
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode);
  /// 1 without a mip chain; otherwise the full chain down to 1 × 1.
  int mipmapCount() const { return mipmapCount_; }
  /// Rises on Apply and on sampler changes.
  uint64_t version() const { return version_; }
  /// Textures of every kind alive now (copies count): run-time maps that are never freed show here.
  static int64_t LiveCount() { return LiveCounter::live.load(); }

 protected:
  Texture() = default;
  /// Size checked to 1..16384 (logged and clamped otherwise).
  void InitSize(int width, int height, bool mipChain, const char* kind);
  // Versions are unique across all instances, so a GPU cache keyed by address never mistakes a new
  // object at a reused address for the old one.
  void Touch() { version_ = ++versionCounter_; }
  static inline std::atomic<uint64_t> versionCounter_{0};

  struct LiveCounter {
    LiveCounter() { ++live; }
    LiveCounter(const LiveCounter&) { ++live; }
    LiveCounter& operator=(const LiveCounter&) { return *this; }
    ~LiveCounter() { --live; }
    static inline std::atomic<int64_t> live{0};
  };
  LiveCounter liveCounter_;

  std::string name_;
  int width_ = 1;
  int height_ = 1;
  int mipmapCount_ = 1;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  uint64_t version_ = 0;
};

/// Fills pixels (width × height of them, row after row from the bottom) with a texture's picture.
/// Called again whenever the picture is needed after its pixels were released, so it must give the
/// same bytes each time.
using TexturePainter = std::function<void(std::vector<Color32>& pixels, int width, int height)>;

/// A 2D texture whose pixels start opaque white. Coordinates outside the texture follow the wrap
/// mode (repeat or clamp) for reads and writes alike.
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  /// A texture whose pixels painter makes the first time anything reads or writes them, so art that
  /// is never shown is never drawn. Any write keeps the texture's pixels from then on, painter gone.
  Texture2D(int width, int height, TexturePainter painter, bool mipChain = false);

  TextureFormat format() const { return TextureFormat::RGBA32; }

  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  /// Bilinear blend at normalised coordinates (0..1 across the texture), whatever the filter mode.
  Color GetPixelBilinear(float u, float v) const;

  /// Every pixel, row after row from the bottom; refused (logged) unless width × height colours.
  void SetPixels(const std::vector<Color>& colors);
  /// A block of blockWidth × blockHeight pixels at (x, y); refused (logged) when it leaves the texture
  /// or the colour count does not match.
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  std::vector<Color> GetPixels() const;
  /// A block, row after row; empty (logged) when it leaves the texture.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels32(const std::vector<Color32>& colors);
  std::vector<Color32> GetPixels32() const { return Pixels(); }
  /// The stored pixels, for the renderer's upload (painted first if they are not held).
  const std::vector<Color32>& pixelData() const { return Pixels(); }
  /// Whether the pixels are held on the CPU: false for a painted texture until first needed, and
  /// again after ReleasePixels.
  bool hasPixels() const { return !pixels_.empty(); }
  /// Frees the CPU copy of a painted texture once the renderer has uploaded it; a later read paints
  /// it again. A texture without a painter (one the game writes or reads) keeps its pixels.
  void ReleasePixels() const;

  /// Marks the pixels as final for the renderer (raises the version).
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  /// New size; the pixels start white again (and stay the texture's own).
  void Reinitialize(int width, int height);

 private:
  size_t Index(int x, int y) const;
  size_t PixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
  const std::vector<Color32>& Pixels() const;
  // Pixels about to be written: painted first, then kept, since the painter no longer makes them.
  std::vector<Color32>& OwnPixels();

  // Painted on demand behind const reads; main thread only, like every texture access.
  mutable std::vector<Color32> pixels_;
  TexturePainter painter_;
};

enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

/// Six square faces (sky and reflection maps); coordinates are clamped to the face.
class Cubemap : public Texture {
 public:
  explicit Cubemap(int size, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  void SetPixel(CubemapFace face, int x, int y, const Color& color);
  Color GetPixel(CubemapFace face, int x, int y) const;
  /// A whole face, row after row; refused (logged) unless size × size colours.
  void SetPixels(const std::vector<Color>& colors, CubemapFace face);
  std::vector<Color> GetPixels(CubemapFace face) const;
  const std::vector<Color32>& pixelData(CubemapFace face) const { return faces_[static_cast<size_t>(face)]; }
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

 private:
  size_t Index(int x, int y) const;
  std::array<std::vector<Color32>, 6> faces_;
};

}  // namespace engine
