/*
 * Draws one frame through a shared RenderContext: clear, base cameras by depth, canvases by
 * sortOrder, then eviction from the caches. Init must succeed first; until then, and again after
 * Release, Render draws nothing and returns zero counts.
 */
#include "engine/render/gl/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/gl/InterfacePass.h"
#include "engine/render/gl/RenderContext.h"
#include "engine/render/gl/WorldPass.h"

namespace engine::gl {

GLRenderer::GLRenderer() : context_(std::make_unique<RenderContext>()) {}
GLRenderer::~GLRenderer() = default;

bool GLRenderer::Init(std::string* error) {
  if (!context_->programs.Init(error)) return false;
  context_->resources.Init();
  ready_ = true;
  return true;
}

void GLRenderer::Release() {
  context_->programs.Release();
  context_->resources.Release();
  context_->labels.Clear();
  ready_ = false;
}

FrameStats GLRenderer::Render(int width, int height, const std::vector<UICanvasDraw>& canvases) {
  RenderContext& ctx = *context_;
  ctx.stats = FrameStats{};
  if (!ready_) return ctx.stats;
  ctx.programs.Sync();
  ctx.resources.BeginFrame();
  ctx.width = width;
  ctx.height = height;
  glViewport(0, 0, width, height);
  // glClear obeys the scissor test and the depth mask, so state left by earlier drawing could keep
  // parts of the target from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::allCameras())
    if (c->renderType() == CameraRenderType::Base) cameras.push_back(c);
  // Stable, so cameras of equal depth keep their order from allCameras.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  for (Camera* c : cameras) RenderCamera(ctx, *c, false);

  std::vector<const UICanvasDraw*> order;
  for (const auto& c : canvases) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const UICanvasDraw* a, const UICanvasDraw* b) { return a->sortOrder < b->sortOrder; });
  for (const UICanvasDraw* c : order) {
    DrawCanvas(ctx, *c);
    // Drawn right after its canvas, so it lies over that canvas but under those with a higher
    // sortOrder.
    if (c->overlayCamera && c->overlayCamera->isActiveAndEnabled()) RenderCamera(ctx, *c->overlayCamera, true);
  }

  glBindVertexArray(0);
  glUseProgram(0);
  // Baked meshes can go only now that every draw using them has been issued.
  ctx.frameMeshes.Clear();
  ctx.labels.Evict(ctx.resources.frame());
  ctx.resources.Evict();
  return ctx.stats;
}

}  // namespace engine::gl
