#pragma once
// Where frames go: a desktop window, an offscreen GL context (no display needed) or nowhere (headless
// tests). All three share this interface, so the program's loop does not care which one it has.
// Every backend only reads the render model; with None it stays exactly as the game left it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

enum class RenderBackendKind { None, Window, Offscreen };

struct RenderBackendOptions {
  RenderBackendKind kind = RenderBackendKind::None;
  /// Window size in screen points (the drawable may be larger on high-DPI screens), or the
  /// offscreen surface in pixels.
  int width = 540;
  int height = 960;
  /// The window's title (window only).
  std::string title{};
};

/// An RGBA8 picture of a drawn frame, rows from the top.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  /// Pixel (x, y) from the top-left as 0xAABBGGRR; 0 outside.
  uint32_t At(int x, int y) const;
};

class RenderBackend {
 public:
  /// Null with the reason in *error when the kind cannot be made here (no display, no GL 3.3).
  /// Creating one sets engine::Screen to its drawable size.
  static std::unique_ptr<RenderBackend> Create(const RenderBackendOptions& options, std::string* error);
  virtual ~RenderBackend() = default;

  virtual RenderBackendKind kind() const = 0;
  /// Drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  /// Window: turns pending window events into engine input and follows resizes; false once the
  /// window was asked to close. Others: always true.
  virtual bool PumpEvents() { return true; }
  /// Draws the scene and the given canvases.
  virtual gl::FrameStats Render(const std::vector<UICanvasDraw>& canvases) = 0;
  /// Draws the scene with the canvases the UI module reports.
  gl::FrameStats Render();
  /// Shows the frame (window only).
  virtual void Present() {}
  /// The last frame drawn; false (and an empty image) when this backend draws nothing.
  virtual bool ReadPixels(FrameImage& out) const = 0;
  /// Human-readable renderer and driver, or "none".
  virtual std::string description() const = 0;
};

}  // namespace engine
