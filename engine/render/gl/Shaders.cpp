#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

const char* kDefines[] = {"#define LIT\n",     "#define UNLIT\n", "#define TRANSPARENT\n", "#define SKY\n",
                          "#define OUTLINE\n", "#define TREAT\n", "#define UI\n"};

const char* kVertex = R"(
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
// Treat deformation.
uniform float uMeltAmount;
uniform float uAmplitude;
uniform vec4 uBoundsY;  // yMin, yMax, has bounds
uniform vec2 uUiOffset;  // pixels, for the underlay copies of a UI batch

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vHeight;
out vec3 vLocalPos;

float HeightOf(vec3 p) {
  float span = uBoundsY.y - uBoundsY.x;
  return uBoundsY.z > 0.5 && span > 1e-5 ? clamp((p.y - uBoundsY.x) / span, 0.0, 1.0) : clamp(p.y + 0.5, 0.0, 1.0);
}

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
  // A full-screen triangle behind everything; the gradient follows the screen height.
  gl_Position = vec4(aPosition.xy, 0.9999, 1.0);
  vUv = aPosition.xy * 0.5 + 0.5;
  return;
#endif
  float h = HeightOf(p);
#if defined(TREAT)
  // Melting and squashing sink the top and spread the base; amplitude ripples the surface.
  float m = clamp(uMeltAmount, 0.0, 1.0);
  if (m > 0.0) {
    float base = uBoundsY.z > 0.5 ? uBoundsY.x : -0.5;
    p.y = base + (p.y - base) * (1.0 - 0.7 * m);
    p.xz *= 1.0 + m * 0.6 * (1.0 - h);
  }
  if (uAmplitude > 0.0 && h > 0.85)
    p.y += uAmplitude * sin(uTime * 6.0 + p.x * 9.0 + p.z * 7.0);
#endif
  vec4 world = uModel * vec4(p, 1.0);
  vWorldPos = world.xyz;
  vLocalPos = p;
  vNormal = normalize(uNormalMatrix * n);
  vUv = aUv;
  vColor = aColor;
  vHeight = h;
  gl_Position = uViewProj * world;
#if defined(OUTLINE)
  // Push the shell out along the screen-space normal by a fixed number of pixels.
  vec4 clipNormal = uViewProj * vec4(vNormal, 0.0);
  vec2 dir = length(clipNormal.xy) > 1e-6 ? normalize(clipNormal.xy) : vec2(0.0);
  gl_Position.xy += dir * uOutlineWidth * 2.0 / uViewport * gl_Position.w;
#endif
}
)";

const char* kFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vHeight;
in vec3 vLocalPos;
out vec4 fragColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
uniform vec4 uMainTexST;  // scale xy, offset zw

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

// Treat.
uniform sampler2D uJuiceMap;
uniform float uHasJuiceMap;
uniform float uUseFill;
uniform float uFillAmount;
uniform sampler2D uColorMap;
uniform float uHasColorMap;
uniform vec4 uEmission;
uniform sampler2D uFruitMap;
uniform float uHasFruitMap;
uniform float uFruitYOffset;
uniform vec4 uSauceColor;
uniform float uSauceFill;
uniform sampler2D uTextureBomb;
uniform float uHasTextureBomb;
uniform vec4 uPreGlitter;   // rgb, strength
uniform vec4 uPostGlitter;  // rgb, strength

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

float Sparkle(vec3 p) {
  vec3 cell = floor(p * 40.0);
  float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  return step(0.93, h);
}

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
#if defined(TREAT)
  float h = vHeight;
  if (uUseFill > 0.5 && h > uFillAmount + 1e-4) discard;
  if (uHasColorMap > 0.5) base *= texture(uColorMap, vec2(0.5, h));
  if (uHasJuiceMap > 0.5) base.rgb *= texture(uJuiceMap, vec2(0.5, h)).rgb;
  if (uHasFruitMap > 0.5) {
    vec4 fruit = texture(uFruitMap, vec2(vUv.x, vUv.y + uFruitYOffset));
    base.rgb = mix(base.rgb, fruit.rgb, fruit.a);
  }
  if (uHasTextureBomb > 0.5) {
    vec4 stamp = texture(uTextureBomb, vUv * 3.0);
    base.rgb = mix(base.rgb, stamp.rgb, stamp.a);
  }
  float sparkle = Sparkle(vLocalPos);
  base.rgb += uPreGlitter.rgb * uPreGlitter.a * sparkle;
  bool sauced = uSauceFill > 0.0 && h >= 1.0 - uSauceFill;
  if (sauced) base.rgb = mix(base.rgb, uSauceColor.rgb, uSauceColor.a);
  if (sauced) base.rgb += uPostGlitter.rgb * uPostGlitter.a * sparkle;
  // The freeze glow fades with the emission colour's alpha.
  base.rgb = mix(base.rgb, base.rgb + uEmission.rgb, uEmission.a);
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

}  // namespace

const char* ShaderKindName(ShaderKind kind) {
  static const char* names[] = {"lit", "unlit", "transparent", "sky", "outline", "treat", "ui"};
  return kind < ShaderKind::Count ? names[static_cast<int>(kind)] : "?";
}

std::string VertexSource(ShaderKind kind) {
  return std::string("#version 330 core\n") + kDefines[static_cast<int>(kind)] + kVertex;
}

std::string FragmentSource(ShaderKind kind) {
  return std::string("#version 330 core\n") + kDefines[static_cast<int>(kind)] + kFragment;
}

}  // namespace engine::gl
