#pragma once
// What the passes of one renderer share: GPU copies, compiled programs, the frame's baked meshes, the
// label meshes and the frame's counts.

#include "engine/render/gl/FrameMeshes.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/LabelCache.h"

namespace engine::gl {

/// The renderer's state across passes and frames.
struct RenderContext {
  GpuResources resources;
  ProgramCache programs;
  FrameMeshes frameMeshes;
  LabelCache labels;
  FrameStats stats;
  /// The target's size in pixels.
  int width = 0, height = 0;
};

}  // namespace engine::gl
