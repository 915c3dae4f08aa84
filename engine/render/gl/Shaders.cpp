/*
 * Builds GLSL source text for a vertex and a fragment stage from shared pieces. A #define ahead of
 * the shared text picks which branches of the two main functions survive preprocessing, so one
 * text serves world, sky, outline and UI drawing. Surface programs take the same path but splice
 * hook functions in between the declarations and main. The out variables of the vertex head and
 * the in variables of the fragment head must match in name and type, or the stages will not link.
 */
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// Indexed by the numeric value of BuiltinShader, so the order must follow that enum. No #if tests
// LIT or TRANSPARENT: both fall through to the lit branch, and blending is set up by the pass that
// draws.
const char* kDefines[] = {"#define LIT\n", "#define UNLIT\n",   "#define TRANSPARENT\n",
                          "#define SKY\n", "#define OUTLINE\n", "#define UI\n"};

// The attribute locations are a contract with the vertex arrays that feed these programs. Uniforms
// that a variant does not use may be dropped by the driver.
const char* kVertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uViewport;
uniform float uOutlineWidth;
uniform float uTime;
uniform vec2 uUiOffset;  // pixels, for the underlay copies of a UI batch

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLocalPos;
)";

// UI and sky return early, before any model transform. Sky sets z equal to w, which lands at depth
// 1. A surface hook moves p and n in local space, so vLocalPos holds the moved position. The
// outline offset is multiplied by w to survive the perspective divide: 3 pixels on a 1200 pixel
// wide viewport is 3 * 2 / 1200 = 0.005 clip units. A normal pointing straight at the camera has
// no screen direction and gets no push.
const char* kVertexMain = R"(
void main() {
  vec3 p = aPosition;
  vec3 n = aNormal;
#if defined(UI)
  gl_Position = uViewProj * vec4(aPosition.xy + uUiOffset, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
  vLocalPos = vec3(aPosition.xy, 0.0);
  return;
#endif
#if defined(SKY)
  // A full-screen triangle on the far plane, behind everything; the gradient follows the screen height.
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
  vUv = aPosition.xy * 0.5 + 0.5;
  return;
#endif
#if defined(SURFACE_VERTEX)
  SurfaceVertex(p, n);
#endif
  vec4 world = uModel * vec4(p, 1.0);
  vWorldPos = world.xyz;
  vLocalPos = p;
  vNormal = normalize(uNormalMatrix * n);
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
#if defined(OUTLINE)
  // Push the shell out along the screen-space normal by a fixed number of pixels.
  vec4 clipNormal = uViewProj * vec4(vNormal, 0.0);
  vec2 dir = length(clipNormal.xy) > 1e-6 ? normalize(clipNormal.xy) : vec2(0.0);
  gl_Position.xy += dir * uOutlineWidth * 2.0 / uViewport * gl_Position.w;
#endif
}
)";

// Ambient blends by the normal's y: 0.5 is halfway from equator to sky, -1 is pure ground. Fog's f
// is the share of surface colour kept: linear fog from 10 to 50 at distance 20 gives (50 - 20) /
// 40 = 0.75. The 1e-4 floor avoids dividing by zero when start equals end.
const char* kFragmentHead = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLocalPos;
out vec4 fragColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
uniform vec4 uMainTexST;  // scale xy, offset zw
uniform float uTime;

uniform vec3 uLightDir;  // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // on, mode (0 linear, 1 exp, 2 exp2), start, end
uniform float uFogDensity;
uniform vec3 uFogColor;
uniform vec4 uReflection;  // tint rgb, intensity

uniform vec4 uTopColor;
uniform vec4 uBottomColor;

// UI material effects, in the batch's own pixel box.
uniform vec4 uRect;        // x, y, width, height
uniform float uGradient;   // tint from uBottomColor to uTopColor
uniform vec4 uShine;       // progress (negative: none), band half-width, strength
uniform vec4 uShineColor;
uniform vec4 uUnderlay;    // colour of the underlay copies
uniform float uUnderlayPass;

vec3 Ambient(vec3 n) {
  float up = n.y;
  return up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
}

vec3 Lighting(vec3 albedo, vec3 n) {
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 viewDir = normalize(uCameraPos - vWorldPos);
  // A rim tinted by the scene's reflection colour stands in for environment reflections.
  float fresnel = pow(1.0 - max(dot(n, viewDir), 0.0), 4.0);
  return albedo * (Ambient(n) + uLightColor * diffuse) + uReflection.rgb * uReflection.a * fresnel * 0.25;
}

vec3 Fog(vec3 c) {
  if (uFog.x < 0.5) return c;
  float d = length(uCameraPos - vWorldPos);
  float f;
  if (uFog.y < 0.5) f = clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
  else if (uFog.y < 1.5) f = exp(-uFogDensity * d);
  else f = exp(-(uFogDensity * d) * (uFogDensity * d));
  return mix(uFogColor, c, f);
}
)";

// The shine's centre runs from one half-width before the box to one after it, so the band is out
// of sight at progress 0 and 1; with half-width 0.2, progress 0.5 gives -0.2 + 0.5 * 1.4 = 0.5. In
// the lit branch, back faces flip their normal so that both sides are lit as if facing the viewer.
const char* kFragmentMain = R"(
void main() {
#if defined(UI)
  vec4 t = uHasMainTex > 0.5 ? texture(uMainTex, vUv) : vec4(1.0);
  if (uUnderlayPass > 0.5) {
    fragColor = vec4(uUnderlay.rgb, uUnderlay.a * t.a * vColor.a);
    return;
  }
  vec4 c = vColor * t * uColor;
  vec2 local = clamp((vLocalPos.xy - uRect.xy) / max(uRect.zw, vec2(1e-4)), 0.0, 1.0);
  if (uGradient > 0.5) c *= mix(uBottomColor, uTopColor, local.y);
  if (uShine.x >= 0.0) {
    // A diagonal band sweeping from the bottom-left corner (0) past the top-right one (1).
    float d = (local.x + local.y) * 0.5;
    float centre = mix(-uShine.y, 1.0 + uShine.y, uShine.x);
    float band = 1.0 - smoothstep(0.0, uShine.y, abs(d - centre));
    c.rgb = mix(c.rgb, uShineColor.rgb, band * uShineColor.a * uShine.z);
  }
  fragColor = c;
  return;
#endif
#if defined(SKY)
  fragColor = vec4(mix(uBottomColor.rgb, uTopColor.rgb, smoothstep(0.0, 1.0, vUv.y)), 1.0);
  return;
#endif
#if defined(OUTLINE)
  fragColor = uColor;
  return;
#endif
  vec4 base = uColor * vColor;
  if (uHasMainTex > 0.5) base *= texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw);
#if defined(SURFACE_FRAGMENT)
  SurfaceFragment(base);
#endif
#if defined(UNLIT)
  fragColor = vec4(Fog(base.rgb), base.a);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  fragColor = vec4(Fog(Lighting(base.rgb, n)), base.a);
#endif
}
)";

// The order matters: #version must come first, defines must precede the #if lines that test them,
// and hooks sit after the head, whose uniforms and varyings they may use, and before the main that
// calls them.
std::string Assemble(std::string_view defines, const char* head, std::string_view hooks, const char* main) {
  std::string out = "#version 330 core\n";
  out += defines;
  out += head;
  out += hooks;
  out += main;
  return out;
}

}  // namespace

ShaderSources BuiltinSources(BuiltinShader which) {
  // Both stages get the same define, so their branches agree on which varyings are written and
  // read.
  const char* define = kDefines[static_cast<int>(which)];
  return {Assemble(define, kVertexHead, {}, kVertexMain), Assemble(define, kFragmentHead, {}, kFragmentMain)};
}

// A stage's macro is set only when it has hook text, since main would otherwise call a function
// that does not exist. With no builtin define, the fragment stage ends in the lit branch.
ShaderSources SurfaceSources(std::string_view vertexHooks, std::string_view fragmentHooks) {
  return {
      Assemble(vertexHooks.empty() ? "" : "#define SURFACE_VERTEX\n", kVertexHead, vertexHooks, kVertexMain),
      Assemble(fragmentHooks.empty() ? "" : "#define SURFACE_FRAGMENT\n", kFragmentHead, fragmentHooks, kFragmentMain)};
}

}  // namespace engine::gl
