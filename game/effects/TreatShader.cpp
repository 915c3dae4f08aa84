/*
 * Holds the GLSL hooks that deform and colour a treat and registers them as one named shader. The
 * vertex hook takes the height before it melts or ripples the mesh and passes it on as vHeight, so
 * the fragment layers keep their place on a sinking treat. On a unit mesh at full melt, the top
 * goes from 0.5 to -0.2 while the base widens by 1.6. RegisterTreatShader then ties the material
 * property names used by the effects to the uniforms declared in the hooks.
 */
#include "game/effects/TreatShader.h"

#include "engine/render/ShaderRegistry.h"

namespace Main::CoreModule {

namespace {

// Heights run 0 at the bottom to 1 at the top of the mesh's bounds when both are set, else of a unit
// mesh centred on its origin.
const char* kVertexHooks = R"(
uniform float uMeltAmount;
uniform float uAmplitude;
uniform float uYMin;
uniform float uYMax;
uniform float uHasYMin;
uniform float uHasYMax;
out float vHeight;

bool HasBounds() { return uHasYMin > 0.5 && uHasYMax > 0.5; }

float HeightOf(vec3 p) {
  float span = uYMax - uYMin;
  return HasBounds() && span > 1e-5 ? clamp((p.y - uYMin) / span, 0.0, 1.0) : clamp(p.y + 0.5, 0.0, 1.0);
}

void SurfaceVertex(inout vec3 p, inout vec3 n) {
  float h = HeightOf(p);
  // Melting and squashing sink the top and spread the base; amplitude ripples the surface.
  float m = clamp(uMeltAmount, 0.0, 1.0);
  if (m > 0.0) {
    float base = HasBounds() ? uYMin : -0.5;
    p.y = base + (p.y - base) * (1.0 - 0.7 * m);
    p.xz *= 1.0 + m * 0.6 * (1.0 - h);
  }
  if (uAmplitude > 0.0 && h > 0.85)
    p.y += uAmplitude * sin(uTime * 6.0 + p.x * 9.0 + p.z * 7.0);
  vHeight = h;
}
)";

// The order of the steps is the order of the layers: fill cut, colour and juice maps, fruit, first
// glitter, sauce, second glitter, stamp, glow. Moving a step changes what covers what; the first
// glitter has to come before the sauce to lie under it. The drip factor runs from about 0.29 to
// 0.49, so a full sauce reaches down to heights between 0.71 and 0.51, and a sauce fill of 0 draws
// none. Sparkle lights roughly 7 in 100 cells, each a fortieth of a local unit wide.
const char* kFragmentHooks = R"(
in float vHeight;

uniform sampler2D uJuiceMap;
uniform float uHasJuiceMap;
uniform sampler2D uColorMap;
uniform float uHasColorMap;
uniform sampler2D uFruitMap;
uniform float uHasFruitMap;
uniform sampler2D uTextureBombMap;
uniform float uHasTextureBombMap;
uniform float uFillAmount;
uniform float uHasFillAmount;
uniform float uFruitYOffset;
uniform vec4 uEmission;
uniform float uHasEmission;
uniform vec4 uSauceColor;
uniform float uHasSauceColor;
uniform float uSauceFill;
uniform vec4 uPreGlitterColor;
uniform float uPreGlitterStrength;
uniform vec4 uPostGlitterColor;
uniform float uPostGlitterStrength;

float Sparkle(vec3 p) {
  vec3 cell = floor(p * 40.0);
  float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
  return step(0.93, h);
}

void SurfaceFragment(inout vec4 base) {
  float h = vHeight;
  if (uHasFillAmount > 0.5 && h > uFillAmount + 1e-4) discard;
  if (uHasColorMap > 0.5) base *= texture(uColorMap, vec2(0.5, h));
  if (uHasJuiceMap > 0.5) base.rgb *= texture(uJuiceMap, vec2(0.5, h)).rgb;
  if (uHasFruitMap > 0.5) {
    vec4 fruit = texture(uFruitMap, vec2(vUv.x, vUv.y + uFruitYOffset));
    base.rgb = mix(base.rgb, fruit.rgb, fruit.a);
  }
  float sparkle = Sparkle(vLocalPos);
  base.rgb += uPreGlitterColor.rgb * uPreGlitterStrength * sparkle;
  // The sauce coats the top third and runs down in drips; its fill grows the coat from the top.
  float drip = 0.34 + 0.1 * (0.5 + 0.5 * sin(vLocalPos.x * 17.0 + 1.3)) + 0.05 * sin(vLocalPos.x * 41.0);
  vec4 sauce = uHasSauceColor > 0.5 ? uSauceColor : vec4(0.0);
  bool sauced = uSauceFill > 0.0 && h >= 1.0 - uSauceFill * drip;
  if (sauced) base.rgb = mix(base.rgb, sauce.rgb, sauce.a);
  if (sauced) base.rgb += uPostGlitterColor.rgb * uPostGlitterStrength * sparkle;
  // A stamp is printed over everything the treat already wears.
  if (uHasTextureBombMap > 0.5) {
    vec4 stamp = texture(uTextureBombMap, vUv * 3.0);
    base.rgb = mix(base.rgb, stamp.rgb, stamp.a);
  }
  // The freeze glow fades with the emission colour's alpha.
  vec4 glow = uHasEmission > 0.5 ? uEmission : vec4(0.0);
  base.rgb = mix(base.rgb, base.rgb + glow.rgb, glow.a);
}
)";

}  // namespace

// Effects reach the shader only through the property names listed here, such as "_FruitMap", so
// renaming one means changing its SetTexture, SetFloat or SetColor calls too.
void RegisterTreatShader() {
  using Type = engine::ShaderProperty::Type;
  // Each entry gives the material property, its uniform, its type and the flag uniform that the
  // hooks test before using it. Uniform and flag names must match the declarations in the hook
  // strings. Entries with an empty flag need none, as zero already means no effect: no melt, no
  // ripple, no shift, no sauce, no glitter.
  engine::ShaderRegistry::Register({
      .name = TreatShaderName,
      .sources = engine::LitSurfaceSources(kVertexHooks, kFragmentHooks),
      .properties =
          {
              {"_JuiceMap", "uJuiceMap", Type::Texture, "uHasJuiceMap"},
              {"_ColorMap", "uColorMap", Type::Texture, "uHasColorMap"},
              {"_FruitMap", "uFruitMap", Type::Texture, "uHasFruitMap"},
              {"_TextureBombMap", "uTextureBombMap", Type::Texture, "uHasTextureBombMap"},
              {"_FillAmount", "uFillAmount", Type::Float, "uHasFillAmount"},
              {"_Amplitude", "uAmplitude", Type::Float, ""},
              {"_MeltAmount", "uMeltAmount", Type::Float, ""},
              {"_FruitYOffset", "uFruitYOffset", Type::Float, ""},
              {"_EmissionColor", "uEmission", Type::Color, "uHasEmission"},
              {"_SauceColor", "uSauceColor", Type::Color, "uHasSauceColor"},
              {"_SauceFillAmount", "uSauceFill", Type::Float, ""},
              {"_PreSauceGlitterColor", "uPreGlitterColor", Type::Color, ""},
              {"_PreSauceGlitterStrength", "uPreGlitterStrength", Type::Float, ""},
              {"_PostSauceGlitterColor", "uPostGlitterColor", Type::Color, ""},
              {"_PostSauceGlitterStrength", "uPostGlitterStrength", Type::Float, ""},
              {"_YMin", "uYMin", Type::Float, "uHasYMin"},
              {"_YMax", "uYMax", Type::Float, "uHasYMax"},
          },
  });
}

}  // namespace Main::CoreModule
