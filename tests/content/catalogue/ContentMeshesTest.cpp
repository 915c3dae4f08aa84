// Content meshes are made from the shared generated meshes but are the content's own.

#include <gtest/gtest.h>

#include "engine/render/Primitives.h"
#include "game/content/catalogue/ContentArt.h"

using namespace Main::CoreModule;

namespace {

// Each name and the shared mesh its content mesh is made from: the content mesh carries the content
// name, while the shared one keeps its own.
TEST(ContentMeshesTest, NamingAContentMeshLeavesTheSharedMeshAsItWas) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> shared;
  } cases[] = {
      {"topping-gem", engine::Primitives::Sphere(0.05f, 6, 4)},
      {"topping-flake", engine::Primitives::Box({0.1f, 0.01f, 0.08f})},
      {"glacette-drop", engine::Primitives::Sphere(0.65f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sharedName = c.shared->name();
    auto mesh = ContentArt::Mesh(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh, c.shared);
    EXPECT_EQ(mesh->name(), c.name);
    EXPECT_EQ(c.shared->name(), sharedName);
    EXPECT_EQ(mesh->vertexCount(), c.shared->vertexCount());
    EXPECT_EQ(ContentArt::Mesh(c.name), mesh) << "made once, then shared by name";
  }
}

}  // namespace
