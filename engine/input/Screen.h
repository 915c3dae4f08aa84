#pragma once
// Size of the screen (window or headless surface) in pixels.

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  /// Set by the backend that owns the surface (headless default 1080 x 1920).
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline float dpi_ = 160.0f;
};

}  // namespace engine
