#pragma once
// GLSL sources of the renderer's own shaders, one program per ShaderKind.

#include <string>

namespace engine::gl {

/// Lit colour (optionally textured), unlit, alpha-blended, gradient sky, outline shell, treat, UI.
enum class ShaderKind { Lit, Unlit, Transparent, Sky, Outline, Treat, UI, Count };

const char* ShaderKindName(ShaderKind kind);
std::string VertexSource(ShaderKind kind);
std::string FragmentSource(ShaderKind kind);

}  // namespace engine::gl
