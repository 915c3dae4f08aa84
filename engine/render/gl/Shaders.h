#pragma once
// GLSL of the engine's own programs: one source shared by all of them, each program a #define of it, and
// the lit surface shader that a game's programs build on.

#include <string>
#include <string_view>

#include "engine/render/ShaderRegistry.h"

namespace engine::gl {

/// Lit colour (optionally textured), unlit, alpha-blended, gradient sky, outline shell, UI.
ShaderSources BuiltinSources(BuiltinShader which);
/// The lit program with a surface's hooks spliced in (see engine::LitSurfaceSources).
ShaderSources SurfaceSources(std::string_view vertexHooks, std::string_view fragmentHooks);

}  // namespace engine::gl
