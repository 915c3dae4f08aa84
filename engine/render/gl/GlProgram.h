#pragma once
// The registry's programs compiled in the current GL context, each with its uniform locations looked up
// once at link time.

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/ShaderRegistry.h"

namespace engine::gl {

/// The engine's own uniforms; a program has a location for those its sources use (-1 for the rest).
enum class Uniform {
  Model,
  ViewProj,
  NormalMatrix,
  Viewport,
  OutlineWidth,
  Time,
  UiOffset,
  Color,
  MainTex,
  HasMainTex,
  MainTexST,
  LightDir,
  LightColor,
  AmbientSky,
  AmbientEquator,
  AmbientGround,
  CameraPos,
  Fog,
  FogDensity,
  FogColor,
  Reflection,
  TopColor,
  BottomColor,
  Rect,
  Gradient,
  Shine,
  ShineColor,
  Underlay,
  UnderlayPass,
  Count
};

/// One linked program: the engine's uniform locations and one binding per declared material property.
struct GlProgram {
  /// Where one declared property goes: its uniform, its "has" flag and, for a texture, its unit.
  struct Binding {
    GLint value = -1;
    GLint has = -1;
    int unit = 0;
  };

  GLuint id = 0;
  const ShaderProgram* program = nullptr;
  std::array<GLint, static_cast<size_t>(Uniform::Count)> uniforms{};
  /// In the order of program->desc.properties.
  std::vector<Binding> properties;
  /// Its vertex stage may move vertices off the mesh (a surface's vertex hook, a game's own stage), so
  /// the mesh bounds do not bound what it draws.
  bool movesVertices = false;

  GLint Loc(Uniform u) const { return uniforms[static_cast<size_t>(u)]; }
};

/// Every registered program by id, compiled when first seen and again after it is registered anew.
class ProgramCache {
 public:
  /// Compiles the engine's own programs; false with the reason when one does not build.
  bool Init(std::string* error);
  /// Compiles what the registry gained or changed since the last call. A program that does not build is
  /// logged once and its materials draw lit.
  void Sync();
  /// The program that draws p: p's own, or lit when p did not build.
  const GlProgram& For(const ShaderProgram& p) const;
  const GlProgram& For(BuiltinShader which) const { return For(ShaderRegistry::Builtin(which)); }
  void Release();

 private:
  struct Slot {
    GlProgram gl;
    uint64_t revision = ~0ull;
    bool failed = false;
  };
  bool Build(const ShaderProgram& p, Slot& slot, std::string* error);

  std::vector<Slot> slots_;
  uint64_t registryVersion_ = 0;
};

}  // namespace engine::gl
