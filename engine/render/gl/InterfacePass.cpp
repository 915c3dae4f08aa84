/*
 * Draws interface batches with the UI shader, straight in pixel coordinates. For each command
 * DrawCanvas sets the scissor, texture and tint, has EffectsOf read the material's effects and
 * SetUiEffects send them, then streams the BatchMesh geometry through the scratch buffer. An
 * underlay is drawn first as many shifted, faint copies of the same geometry, and the batch itself
 * goes on top. Depth testing is off, so the order of the commands alone decides what covers what.
 */
#include "engine/render/gl/InterfacePass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/FrameConvert.h"
#include "engine/render/gl/RenderContext.h"
#include "engine/ui/UIDrawList.h"

namespace engine::gl {

namespace {

// What a UI material asks of the UI shader beyond its tint.
struct UiEffects {
  Rect box;  // the batch's pixel box, which gradients and the shine band span
  bool gradient = false;
  Color top = Color::white, bottom = Color::white;
  float shine = -1.0f;  // progress; negative for none
  float shineWidth = 0.15f;
  float shineStrength = 0.6f;
  Color shineColor = Color::white;
  bool underlay = false;
  Color underlayColor;
  Vector2 underlayOffset;  // pixels
  float underlayRadius = 0.0f;
};

// Needs at least one vertex, since the box starts from the first; DrawCanvas skips empty commands
// before calling this.
UiEffects EffectsOf(const Material& m, const UIDrawCommand& cmd) {
  UiEffects fx;
  Vector2 mn = cmd.vertices[0].position, mx = mn;
  for (const UIVertex& v : cmd.vertices)
    mn = glm::min(glm::vec2(mn), glm::vec2(v.position)), mx = glm::max(glm::vec2(mx), glm::vec2(v.position));
  fx.box = Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
  // Either colour alone turns the gradient on, and the end that is not given stays white.
  if (m.HasProperty("_TopColor") || m.HasProperty("_BottomColor")) {
    fx.gradient = true;
    if (m.HasProperty("_TopColor")) fx.top = m.GetColor("_TopColor");
    if (m.HasProperty("_BottomColor")) fx.bottom = m.GetColor("_BottomColor");
  }
  if (m.HasProperty("_ShineProgress")) {
    // Clamping keeps a given progress out of the negative range, which stands for no shine.
    fx.shine = Mathf::Clamp01(m.GetFloat("_ShineProgress"));
    if (m.HasProperty("_ShineWidth")) fx.shineWidth = std::max(0.01f, m.GetFloat("_ShineWidth"));
    if (m.HasProperty("_ShineStrength")) fx.shineStrength = Mathf::Clamp01(m.GetFloat("_ShineStrength"));
    if (m.HasProperty("_ShineColor")) fx.shineColor = m.GetColor("_ShineColor");
  }
  // An underlay is considered only for a textured batch, and a fully transparent colour leaves it
  // off.
  if (m.HasProperty("_UnderlayColor") && cmd.texture) {
    fx.underlayColor = m.GetColor("_UnderlayColor");
    fx.underlay = fx.underlayColor.a > 0.0f;
    // Sized from the glyphs themselves (quads of four vertices), so it follows the text's scale.
    float height = 0.0f;
    size_t quads = cmd.vertices.size() / 4;
    for (size_t q = 0; q < quads; ++q) {
      float lo = cmd.vertices[q * 4].position.y, hi = lo;
      for (size_t k = 1; k < 4; ++k)
        lo = std::min(lo, cmd.vertices[q * 4 + k].position.y), hi = std::max(hi, cmd.vertices[q * 4 + k].position.y);
      height += hi - lo;
    }
    // The mean quad height serves as the text size. With quads 20 pixels high and a dilate of 0.5
    // the radius is 20 * 0.08 * 1.5 = 2.4 pixels, and an offset property of 1 shifts by 2 pixels.
    float unit = quads ? height / static_cast<float>(quads) : 0.0f;
    float dilate = m.HasProperty("_UnderlayDilate") ? Mathf::Clamp(m.GetFloat("_UnderlayDilate"), -1.0f, 1.0f) : 0.0f;
    // A dilate of -1 brings the product to 0, so the floor of one pixel keeps the copies spread
    // apart.
    fx.underlayRadius = std::max(1.0f, unit * 0.08f * (1.0f + dilate));
    fx.underlayOffset = Vector2(m.GetFloat("_UnderlayOffsetX"), m.GetFloat("_UnderlayOffsetY")) * (unit * 0.1f);
  }
  return fx;
}

// Gives 17 offsets: eight directions 45 degrees apart at the full radius, the same eight at half
// of it, and the centre. DrawCanvas derives each copy's alpha from this count, so the rings can
// change without touching the formula.
std::vector<Vector2> UnderlayOffsets(const UiEffects& fx) {
  std::vector<Vector2> out;
  for (float ring : {1.0f, 0.5f})
    for (int i = 0; i < 8; ++i) {
      float a = static_cast<float>(i) * Mathf::PI / 4.0f;
      out.push_back(fx.underlayOffset + Vector2(std::cos(a), std::sin(a)) * (fx.underlayRadius * ring));
    }
  out.push_back(fx.underlayOffset);
  return out;
}

// Writes every effect uniform, including those that are off, because uniforms keep their values in
// the program and the previous command's effects would otherwise carry over.
void SetUiEffects(const GlProgram& p, const UiEffects& fx) {
  glUniform4f(p.Loc(Uniform::Rect), fx.box.x, fx.box.y, fx.box.width, fx.box.height);
  glUniform1f(p.Loc(Uniform::Gradient), fx.gradient ? 1.0f : 0.0f);
  glUniform4f(p.Loc(Uniform::TopColor), fx.top.r, fx.top.g, fx.top.b, fx.top.a);
  glUniform4f(p.Loc(Uniform::BottomColor), fx.bottom.r, fx.bottom.g, fx.bottom.b, fx.bottom.a);
  glUniform4f(p.Loc(Uniform::Shine), fx.shine, fx.shineWidth, fx.shineStrength, 0.0f);
  glUniform4f(p.Loc(Uniform::ShineColor), fx.shineColor.r, fx.shineColor.g, fx.shineColor.b, fx.shineColor.a);
  glUniform1f(p.Loc(Uniform::UnderlayPass), 0.0f);
  glUniform2f(p.Loc(Uniform::UiOffset), 0.0f, 0.0f);
}

// The command as a mesh; indices past the vertices would read garbage, so their triangles are dropped.
Mesh BatchMesh(const UIDrawCommand& cmd) {
  std::vector<uint32_t> safe;
  // Points at the command's own indices unless some are out of range, so the usual case makes no
  // filtered copy.
  const std::vector<uint32_t>* idx = &cmd.indices;
  if (std::any_of(cmd.indices.begin(), cmd.indices.end(), [&](uint32_t i) { return i >= cmd.vertices.size(); })) {
    Log::Warning("UI draw command has indices past its vertices; dropping those triangles.");
    for (size_t t = 0; t + 2 < cmd.indices.size(); t += 3)
      if (cmd.indices[t] < cmd.vertices.size() && cmd.indices[t + 1] < cmd.vertices.size() &&
          cmd.indices[t + 2] < cmd.vertices.size())
        safe.insert(safe.end(), {cmd.indices[t], cmd.indices[t + 1], cmd.indices[t + 2]});
    idx = &safe;
  }
  Mesh m;
  std::vector<Vector3> pos;
  std::vector<Vector2> uv;
  std::vector<Color> col;
  pos.reserve(cmd.vertices.size());
  for (const UIVertex& v : cmd.vertices) {
    pos.emplace_back(v.position.x, v.position.y, 0.0f);
    uv.push_back(v.uv);
    col.push_back(v.color);
  }
  m.SetVertices(std::move(pos));
  m.SetUVs(std::move(uv));
  m.SetColors(std::move(col));
  // Only whole triangles are kept: 8 indices become 6.
  std::vector<uint32_t> tris(idx->begin(), idx->begin() + idx->size() / 3 * 3);
  m.SetTriangles(std::move(tris));
  return m;
}

}  // namespace

// Expects a current context and sets the state it needs itself. Depth testing and face culling
// stay off afterwards, so a later pass that wants them has to enable them.
void DrawCanvas(RenderContext& ctx, const UICanvasDraw& canvas) {
  ++ctx.stats.canvases;
  const GlProgram& p = ctx.programs.For(BuiltinShader::UI);
  glUseProgram(p.id);
  glViewport(0, 0, ctx.width, ctx.height);
  glm::mat4 proj = PixelsToClip(ctx.width, ctx.height);
  glUniformMatrix4fv(p.Loc(Uniform::ViewProj), 1, GL_FALSE, &proj[0][0]);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that the target collects coverage: 0.5 drawn over 0 gives
  // 0.5, where GL_SRC_ALPHA would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const UIDrawCommand& cmd : canvas.commands) {
    // Fewer than three indices make no triangle, and EffectsOf reads the first vertex.
    if (cmd.vertices.empty() || cmd.indices.size() < 3) continue;
    if (cmd.clip) {
      glEnable(GL_SCISSOR_TEST);
      // GL rejects a negative scissor size and would keep the previous box, so sizes are held at
      // zero or more; a zero size hides the batch.
      glScissor(static_cast<GLint>(std::floor(cmd.clipRect.x)), static_cast<GLint>(std::floor(cmd.clipRect.y)),
                static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.width))),
                static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.height))));
    } else {
      // The scissor test stays on between commands, so an unclipped one has to switch it off or it
      // would inherit the last clip.
      glDisable(GL_SCISSOR_TEST);
    }
    // Unit 0 is the one ProgramCache gave the main texture's sampler when it built the program.
    bool textured = ctx.resources.BindTexture(cmd.texture.get(), 0);
    glUniform1f(p.Loc(Uniform::HasMainTex), textured ? 1.0f : 0.0f);
    Color tint = cmd.material && cmd.material->HasProperty("_Color") ? cmd.material->color() : Color::white;
    glUniform4f(p.Loc(Uniform::Color), tint.r, tint.g, tint.b, tint.a);
    // Without a material the defaults apply: no gradient, a negative shine and no underlay.
    UiEffects fx = cmd.material ? EffectsOf(*cmd.material, cmd) : UiEffects{};
    SetUiEffects(p, fx);
    // The temporary mesh may go at the end of this statement because its data is then in GL
    // buffers. The vertex array stays bound for the underlay copies and the final draw.
    ctx.resources.BindScratch(BatchMesh(cmd));
    const auto count = static_cast<GLsizei>(cmd.indices.size() / 3 * 3);
    if (fx.underlay) {
      // Copies of the glyphs on a small disc of offsets, blended over each other, make the soft edge.
      std::vector<Vector2> offsets = UnderlayOffsets(fx);
      // Each copy's alpha is chosen so that where all of them overlap the underlay's own alpha shows.
      Color u = fx.underlayColor;
      // Solves 1 - (1 - pass)^n = alpha for n copies: with 17 copies and an alpha of 0.5, pass is
      // about 0.04. The cap of 0.98 matters because an alpha of 1 would make each copy opaque and
      // the soft edge hard.
      float pass = 1.0f - std::pow(1.0f - std::min(u.a, 0.98f), 1.0f / static_cast<float>(offsets.size()));
      glUniform4f(p.Loc(Uniform::Underlay), u.r, u.g, u.b, pass);
      glUniform1f(p.Loc(Uniform::UnderlayPass), 1.0f);
      for (const Vector2& o : offsets) {
        glUniform2f(p.Loc(Uniform::UiOffset), o.x, o.y);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++ctx.stats.drawCalls;
      }
      // Back to the plain pass at no offset, so the glyphs themselves are drawn in place over
      // their underlay.
      glUniform1f(p.Loc(Uniform::UnderlayPass), 0.0f);
      glUniform2f(p.Loc(Uniform::UiOffset), 0.0f, 0.0f);
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++ctx.stats.drawCalls;
    ctx.stats.triangles += static_cast<int>(cmd.indices.size() / 3);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
