/*
 * Discards the canvases and returns zero counts and an empty image, though construction still
 * passes the given size to Screen.
 */
#include "engine/render/backend/NullBackend.h"

#include "engine/input/Screen.h"

namespace engine::detail {

NullBackend::NullBackend(int width, int height) : width_(width), height_(height) { Screen::SetSize(width, height); }

gl::FrameStats NullBackend::Render(const std::vector<UICanvasDraw>&) { return {}; }

bool NullBackend::ReadPixels(FrameImage& out) const {
  out = FrameImage{};
  return false;
}

}  // namespace engine::detail
