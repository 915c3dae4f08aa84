#pragma once
// What one frame of the renderer did, for tests and the benchmark.

namespace engine::gl {

/// Counts of one Render call.
struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int canvases = 0;
};

}  // namespace engine::gl
