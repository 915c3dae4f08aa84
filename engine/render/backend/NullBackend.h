#pragma once
// The backend of headless runs: draws nothing, reads nothing, keeps the screen size.

#include "engine/render/backend/RenderBackend.h"

namespace engine::detail {

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int width, int height);
  RenderBackendKind kind() const override { return RenderBackendKind::None; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  gl::FrameStats Render(const std::vector<UICanvasDraw>& canvases) override;
  bool ReadPixels(FrameImage& out) const override;
  std::string description() const override { return "none"; }

 private:
  int width_, height_;
};

}  // namespace engine::detail
