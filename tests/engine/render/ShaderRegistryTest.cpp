/*
 * Tests how a shader name is resolved to a program and how a material keeps up with later
 * registrations. An exact registered name wins; otherwise words in the name pick a builtin family,
 * with the lit one as the fallback. Programs are compared by address, since the registry hands out
 * references to shared entries. The last test inspects the assembled GLSL as plain text.
 */
#include "engine/render/ShaderRegistry.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"

using namespace engine;

namespace {

// Some names match more than one family: "Particles/Standard Unlit" contains Unlit but must
// resolve to Transparent. Names without a known word, the empty one included, resolve to Lit.
TEST(ShaderRegistryTest, UnregisteredNamesFallToTheBuiltinFamilyTheirWordsName) {
  struct Case {
    const char* shader;
    BuiltinShader expected;
  } cases[] = {
      {"Standard", BuiltinShader::Lit},
      {"Runway", BuiltinShader::Lit},
      {"", BuiltinShader::Lit},
      {"Unlit/Color", BuiltinShader::Unlit},
      {"Skybox/Gradient", BuiltinShader::Sky},
      {"Sky", BuiltinShader::Sky},
      {"Legacy/Outline", BuiltinShader::Outline},
      {"Particles/Standard Unlit", BuiltinShader::Transparent},
      {"Legacy Shaders/Transparent/Diffuse", BuiltinShader::Transparent},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&ShaderRegistry::Resolve(c.shader), &ShaderRegistry::Builtin(c.expected)) << c.shader;
  EXPECT_TRUE(ShaderRegistry::Builtin(BuiltinShader::Lit).builtin);
  EXPECT_EQ(ShaderRegistry::Builtin(BuiltinShader::Unlit).transparentVariant,
            &ShaderRegistry::Builtin(BuiltinShader::Transparent));
}

TEST(ShaderRegistryTest, AMaterialFollowsARegistrationMadeAfterItFirstResolved) {
  // The first check needs a name that nothing else in the process has registered; "Sky" in it
  // selects the sky program until then.
  Material m("Test/Late Sky Glow");
  EXPECT_EQ(&m.program(), &ShaderRegistry::Builtin(BuiltinShader::Sky)) << "by its words, until registered";

  const ShaderProgram& own =
      ShaderRegistry::Register({.name = "Test/Late Sky Glow",
                                .sources = LitSurfaceSources("", ""),
                                .properties = {{"_Glow", "uGlow", ShaderProperty::Type::Float, ""}},
                                .queue = ShaderQueue::Opaque});
  EXPECT_EQ(&m.program(), &own) << "an exact registered name wins over the words in it";
  EXPECT_FALSE(own.builtin);
  Material copy(m);
  EXPECT_EQ(&copy.program(), &own);
  m.SetShader("Unlit");
  EXPECT_EQ(&m.program(), &ShaderRegistry::Builtin(BuiltinShader::Unlit));

  // Registering the name again keeps the program (and its id) and tells compiled copies it changed.
  const int id = own.id;
  // Copied by value, because the second registration updates the same object that own refers to,
  // and comparing through own would compare the number with itself.
  const uint64_t revision = own.revision;
  const ShaderProgram& again = ShaderRegistry::Register({.name = "Test/Late Sky Glow",
                                                         .sources = LitSurfaceSources("", ""),
                                                         .properties = {},
                                                         .queue = ShaderQueue::Opaque});
  EXPECT_EQ(&again, &own);
  EXPECT_EQ(again.id, id);
  EXPECT_GT(again.revision, revision);
  // The new description replaces the old one whole, so the _Glow property is gone.
  EXPECT_TRUE(again.desc.properties.empty());
  // An id is the program's index in programs(), which is why it must survive registering again.
  EXPECT_EQ(ShaderRegistry::programs()[id].get(), &own);
}

TEST(ShaderRegistryTest, SurfaceHooksAreSplicedBeforeTheMainThatCallsThem) {
  ShaderSources plain = LitSurfaceSources("", "");
  ShaderSources hooked = LitSurfaceSources("void SurfaceVertex(inout vec3 p, inout vec3 n) {}\n",
                                           "void SurfaceFragment(inout vec4 base) {}\n");
  // rfind with position 0 is a starts-with test. GLSL wants #version ahead of other code, so
  // defines and hooks must follow it.
  for (const std::string* s : {&plain.vertex, &plain.fragment, &hooked.vertex, &hooked.fragment})
    EXPECT_EQ(s->rfind("#version 330 core\n", 0), 0u);
  EXPECT_EQ(plain.vertex.find("#define SURFACE_VERTEX"), std::string::npos);
  EXPECT_EQ(plain.fragment.find("#define SURFACE_FRAGMENT"), std::string::npos);
  EXPECT_NE(hooked.vertex.find("#define SURFACE_VERTEX"), std::string::npos);
  EXPECT_NE(hooked.fragment.find("#define SURFACE_FRAGMENT"), std::string::npos);
  // GLSL needs a function declared before its call. A missing hook would make find return npos,
  // the largest value, and fail this comparison too.
  EXPECT_LT(hooked.vertex.find("void SurfaceVertex"), hooked.vertex.find("void main"));
  EXPECT_LT(hooked.fragment.find("void SurfaceFragment"), hooked.fragment.find("void main"));
}

}  // namespace
