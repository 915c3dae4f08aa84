/*
 * Checks who owns a renderer's material and how a material stores its settings. A renderer starts
 * out sharing an asset; the first call to material, or to materials, puts a private copy in the
 * slot, and from then on both the shared and the owned getters return that copy. MeshFilter treats
 * its mesh the same way. The later tests use bare materials to check property kinds, fallbacks,
 * the version counter and the count of live materials.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Both renderers start with the same asset, so an edit that leaks through the shared pointer shows
// up on b or on shared.
class OwnedMaterialTest : public testsupport::EngineTest {
 protected:
  std::shared_ptr<Material> shared = std::make_shared<Material>("Treat");
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // The constructor argument is the shader, so the name is set separately; it is the name that
    // later gains the " (Instance)" suffix.
    shared->SetName("treat");
    shared->SetFloat("_MeltAmount", 0.0f);
    a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
  }
};

TEST_F(OwnedMaterialTest, FirstAccessCopiesOnceAndChangesStayOnThatRenderer) {
  // This call changes the renderer: it makes the copy and stores it in the slot. Code that only
  // wants to look at the material should call sharedMaterial, which leaves the asset shared.
  std::shared_ptr<Material> own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "a second access returns the same instance";
  EXPECT_EQ(a->sharedMaterial(), own) << "the instance replaces the asset in the slot";
  EXPECT_EQ(own->name(), "treat (Instance)");

  own->SetFloat("_MeltAmount", 0.93f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_MeltAmount"), 0.0f);
  EXPECT_EQ(b->sharedMaterial(), shared);
  // Asking b for its material copies the asset at this moment. It reads 0 because a's edit to 0.93
  // went to a's instance and never reached the asset.
  EXPECT_FLOAT_EQ(b->material()->GetFloat("_MeltAmount"), 0.0f);
  EXPECT_NE(b->material(), own);

  // Later edits of the asset do not reach an instance made before them.
  shared->SetColor("_BaseColor", Color::red);
  // The colour was set on the asset after the copy was taken, so the instance has no such property
  // at all, not even a default entry.
  EXPECT_FALSE(own->HasProperty("_BaseColor"));
}

TEST_F(OwnedMaterialTest, SetMaterialMakesTheGivenMaterialTheOwnedInstance) {
  // The copy is made by the caller and handed over. SetMaterial marks it as owned, so the next
  // call to material returns this same object and edits made through the renderer reach the
  // caller's pointer.
  auto privateCopy = std::make_shared<Material>(*shared);
  a->SetMaterial(privateCopy);
  EXPECT_EQ(a->sharedMaterial(), privateCopy);
  EXPECT_EQ(a->material(), privateCopy) << "no further copy of an owned instance";
  a->material()->SetFloat("_MeltAmount", 0.5f);
  EXPECT_FLOAT_EQ(privateCopy->GetFloat("_MeltAmount"), 0.5f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_MeltAmount"), 0.0f);
}

TEST_F(OwnedMaterialTest, AssigningASharedMaterialEndsOwnership) {
  std::shared_ptr<Material> own = a->material();
  auto gold = std::make_shared<Material>("Gold");
  // Replacing the slot drops the owned mark along with the old instance. If the mark survived, the
  // next edit through material would write straight into the gold asset.
  a->SetSharedMaterial(gold);
  EXPECT_EQ(a->sharedMaterial(), gold);
  std::shared_ptr<Material> next = a->material();
  EXPECT_NE(next, gold) << "the new asset is copied on access, not edited";
  EXPECT_NE(next, own);

  // Handing the owned instance back through the shared list keeps it owned.
  a->SetSharedMaterials({next});
  // Ownership goes with the material instance, not with the setter used. Without that, reading the
  // list, changing it and setting it again would add a copy on every round.
  EXPECT_EQ(a->material(), next);
}

TEST_F(OwnedMaterialTest, MaterialsCopiesEverySlotAndLeavesEmptySlotsEmpty) {
  auto second = std::make_shared<Material>("Support");
  // The empty middle slot must keep its place, because a slot's position is what ties a material
  // to its submesh.
  a->SetSharedMaterials({shared, nullptr, second});
  std::vector<std::shared_ptr<Material>> own = a->materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_NE(own[0], shared);
  EXPECT_EQ(own[1], nullptr);
  EXPECT_NE(own[2], second);
  // Vectors of shared_ptr compare by pointer, so equality here means the same instances came back
  // and not equal copies.
  EXPECT_EQ(a->materials(), own);
  EXPECT_EQ(a->material(), own[0]);
}

TEST_F(OwnedMaterialTest, EmptyRendererHasNoMaterial) {
  auto* r = GameObject::Create("c")->AddComponent<MeshRenderer>();
  // With no slots there is nothing to copy, so the result is null and not a new default material.
  EXPECT_EQ(r->material(), nullptr);
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_TRUE(r->materials().empty());
}

TEST_F(OwnedMaterialTest, MeshFilterMeshIsAnOwnCopyLikeMaterial) {
  auto sharedMesh = std::make_shared<Mesh>("mold");
  sharedMesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  auto* filter = a->gameObject().AddComponent<MeshFilter>();
  filter->SetSharedMesh(sharedMesh);
  std::shared_ptr<Mesh> own = filter->mesh();
  EXPECT_NE(own, sharedMesh);
  EXPECT_EQ(filter->mesh(), own);
  EXPECT_EQ(filter->sharedMesh(), own);
  // Moves one vertex of the filter's own mesh from height 1 to 2; the shared mesh must still have
  // it at 1.
  own->SetVertices({{0, 0, 0}, {0, 2, 0}, {1, 0, 0}});
  EXPECT_EQ(sharedMesh->vertices()[1], Vector3(0, 1, 0));

  auto baked = std::make_shared<Mesh>("baked");
  filter->SetMesh(baked);
  EXPECT_EQ(filter->mesh(), baked);
  // As with materials, assigning a shared mesh ends ownership of the baked one, so the next call
  // to mesh has to copy again.
  filter->SetSharedMesh(sharedMesh);
  EXPECT_NE(filter->mesh(), sharedMesh);
}

TEST(MaterialTest, PropertiesRoundTripByKind) {
  Material m("Glacette");
  auto tex = std::make_shared<Texture2D>(1, 10);
  m.SetFloat("_FillAmount", 0.25f);
  m.SetInt("_Count", 3);
  m.SetColor("_BaseColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
  m.SetVector("_PlatformPosition", Vector4(4, 5, 0, 0));
  m.SetTexture("_JuiceMap", tex);
  // Offset and scale are stored under the texture's own property name and stay separate from the
  // texture itself.
  m.SetTextureOffset("_JuiceMap", Vector2(0.5f, 0.0f));
  m.SetTextureScale("_JuiceMap", Vector2(2.0f, 1.0f));

  EXPECT_FLOAT_EQ(m.GetFloat("_FillAmount"), 0.25f);
  EXPECT_EQ(m.GetInt("_Count"), 3);
  EXPECT_EQ(m.GetColor("_BaseColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(m.GetVector("_PlatformPosition"), Vector4(4, 5, 0, 0));
  EXPECT_EQ(m.GetTexture("_JuiceMap"), tex);
  EXPECT_EQ(m.GetTextureOffset("_JuiceMap"), Vector2(0.5f, 0.0f));
  EXPECT_EQ(m.GetTextureScale("_JuiceMap"), Vector2(2.0f, 1.0f));
  for (const char* name : {"_FillAmount", "_Count", "_BaseColor", "_PlatformPosition", "_JuiceMap"})
    EXPECT_TRUE(m.HasProperty(name)) << name;

  // Related kinds read through each other.
  EXPECT_FLOAT_EQ(m.GetFloat("_Count"), 3.0f);
  // A colour reads as a vector with r, g, b, a in x, y, z, w, and the numbers are not converted on
  // the way.
  EXPECT_EQ(m.GetVector("_BaseColor"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));

  // Never-set properties give the fallbacks.
  EXPECT_FALSE(m.HasProperty("_Missing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetColor("_Missing"), Color::white);
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  // The fallback scale is one, not zero, since a zero scale would collapse every texture
  // coordinate to a single point.
  EXPECT_EQ(m.GetTextureScale("_Missing"), Vector2(1.0f, 1.0f));
  EXPECT_EQ(m.GetTexture("_FillAmount"), nullptr) << "a float is no texture";
}

TEST(MaterialTest, ColorAndMainTextureAreTheConventionalNames) {
  // The setters without a name write to _Color and _MainTex, and each side is read through the
  // other, so both routes must use the same storage.
  Material m;
  auto tex = std::make_shared<Texture2D>(2, 2);
  m.SetColor(Color::green);
  m.SetMainTexture(tex);
  EXPECT_EQ(m.GetColor("_Color"), Color::green);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  m.SetColor("_Color", Color::blue);
  EXPECT_EQ(m.color(), Color::blue);
  EXPECT_EQ(m.mainTexture(), tex);
}

TEST(MaterialTest, KeywordsPassesAndQueue) {
  Material m;
  EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster")) << "passes are on until switched off";
  m.SetShaderPassEnabled("ShadowCaster", false);
  EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));
  EXPECT_TRUE(m.GetShaderPassEnabled("ForwardBase"));
  m.SetShaderPassEnabled("ShadowCaster", true);
  EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));

  m.EnableKeyword("_EMISSION");
  // Enabling twice must leave one entry, so a single disable is enough to switch the keyword off.
  m.EnableKeyword("_EMISSION");
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m.shaderKeywords().size(), 1u);
  m.DisableKeyword("_EMISSION");
  m.DisableKeyword("_NEVER_ON");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));

  // -1 stands for a queue that has not been set on the material.
  EXPECT_EQ(m.renderQueue(), -1);
  m.SetRenderQueue(3000);
  EXPECT_EQ(m.renderQueue(), 3000);
}

TEST(MaterialTest, EveryChangeRaisesTheVersionAndACopyIsIndependent) {
  Material m;
  uint64_t v = m.version();
  // Compares with the last version seen and then moves that mark forward, so each call answers
  // only for the change made since the previous call. It has to be called after every edit, or two
  // edits would be judged as one.
  auto changed = [&] {
    bool rose = m.version() > v;
    v = m.version();
    return rose;
  };
  m.SetFloat("_A", 1.0f);
  EXPECT_TRUE(changed());
  m.SetColor("_B", Color::red);
  EXPECT_TRUE(changed());
  m.SetTextureScale("_C", Vector2(2, 2));
  EXPECT_TRUE(changed());
  m.EnableKeyword("K");
  EXPECT_TRUE(changed());
  m.SetShaderPassEnabled("P", false);
  EXPECT_TRUE(changed());
  m.SetRenderQueue(2000);
  EXPECT_TRUE(changed());
  (void)m.GetFloat("_A");
  EXPECT_FALSE(changed()) << "reading changes nothing";

  // Copies hold their own values and keywords: setting _A to 2 and dropping K on the copy leaves
  // the source at 1 with K on.
  Material copy = m;
  copy.SetFloat("_A", 2.0f);
  copy.DisableKeyword("K");
  EXPECT_FLOAT_EQ(m.GetFloat("_A"), 1.0f);
  EXPECT_TRUE(m.IsKeywordEnabled("K"));

  Material other("Other");
  // Properties and pass switches are taken over, but the target keeps the shader it was made with.
  other.CopyPropertiesFromMaterial(m);
  EXPECT_EQ(other.shader(), "Other");
  EXPECT_FLOAT_EQ(other.GetFloat("_A"), 1.0f);
  EXPECT_FALSE(other.GetShaderPassEnabled("P"));
}

TEST(MaterialTest, LiveCountFollowsMaterialsAndTheirCopies) {
  // The count covers the whole process, so it is compared with a starting value in case other
  // materials are alive.
  const int64_t before = Material::LiveCount();
  {
    auto m = std::make_shared<Material>("Treat");
    EXPECT_EQ(Material::LiveCount(), before + 1);
    // A copy on the stack counts as well as one made with make_shared. The block ends both
    // lifetimes before the last check.
    Material copy = *m;
    EXPECT_EQ(Material::LiveCount(), before + 2);
    copy = *m;
    EXPECT_EQ(Material::LiveCount(), before + 2) << "assignment makes no new material";
  }
  EXPECT_EQ(Material::LiveCount(), before);
}

}  // namespace
