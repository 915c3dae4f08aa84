// One rendered frame at 1080 x 1920 through the offscreen backend: 300 lit meshes (a third of them with
// the treat shader) under a sky and a UI draw list of 60 quads. Skips when no offscreen OpenGL context
// can be made.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/effects/TreatShader.h"

using namespace engine;

namespace {

// Sets the sky and fog in the static RenderSettings, which is why the benchmark resets them when
// it ends.
void BuildScene() {
  auto sky = std::make_shared<Material>("Skybox/Gradient");
  sky->SetColor("_TopColor", Color(0.4f, 0.6f, 1.0f));
  sky->SetColor("_BottomColor", Color(1.0f, 0.9f, 0.8f));
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetFog(true);
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vector3(0, 6, -12));
  cam->transform().SetEulerAngles(Vector3(20, 0, 0));
  cam->AddComponent<Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vector3(50, -30, 0));
  sun->AddComponent<Light>();
  // The four meshes are shared by all 300 objects, while each object gets a material of its own.
  std::shared_ptr<Mesh> meshes[] = {Primitives::Box(), Primitives::Sphere(), Primitives::Cylinder(),
                                    Primitives::RoundedBox(Vector3::one, 0.1f)};
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("Mesh");
    // Integer division makes 20 rows of 15: i = 299 gives column 14 and row 19, so x = 7 and z =
    // 28.5.
    go->transform().SetPosition(Vector3(static_cast<float>(i % 15 - 7), 0.0f, static_cast<float>(i / 15) * 1.5f));
    go->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % 4]);
    // Shader goes by i % 3 and mesh by i % 4, so every shape is drawn with both shaders.
    auto m = std::make_shared<Material>(i % 3 == 0 ? Main::CoreModule::TreatShaderName : "Standard");
    m->SetColor(Color::HSVToRGB(static_cast<float>(i % 30) / 30.0f, 0.6f, 0.9f));
    if (i % 3 == 0) m->SetFloat("_MeltAmount", 0.3f);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  }
}

// Lays the quads out six to a row. With 60 of them the last, i = 59, is in column 5 and row 9, at
// x = 870 and y = 1720; its far corner at 1020, 1870 still lies within 1080 x 1920.
std::vector<UICanvasDraw> Quads(int count) {
  UICanvasDraw canvas;
  for (int i = 0; i < count; ++i) {
    UIDrawCommand cmd;
    float x = static_cast<float>(i % 6) * 170.0f + 20.0f, y = static_cast<float>(i / 6) * 180.0f + 100.0f;
    Color c(1, 1, 1, 0.8f);
    cmd.vertices = {
        {{x, y}, {0, 0}, c}, {{x + 150, y}, {1, 0}, c}, {{x + 150, y + 150}, {1, 1}, c}, {{x, y + 150}, {0, 1}, c}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    cmd.indices = {0, 1, 2, 0, 2, 3};
    canvas.commands.push_back(std::move(cmd));
  }
  return {canvas};
}

void BM_OffscreenFrame300Meshes60Quads(benchmark::State& state) {
  std::string error;
  auto backend = RenderBackend::Create({.kind = RenderBackendKind::Offscreen, .width = 1080, .height = 1920}, &error);
  // Leaves before Engine::Init, so there is nothing to shut down on this path.
  if (!backend) {
    state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
    return;
  }
  Engine::Init();
  Main::CoreModule::RegisterTreatShader();  // a third of the meshes use a game's own program
  BuildScene();
  // Built once outside the loop, so the timing leaves out making the list.
  auto ui = Quads(60);
  gl::FrameStats stats;
  for (auto _ : state) {
    // Calls the backend directly without Engine::RunFrame, so no engine frame is part of the time.
    stats = backend->Render(ui);
    glFinish();  // count the GPU's work, not only the submission
  }
  // These are the last frame's figures, not a sum over the iterations.
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.SetLabel(backend->description());
  Engine::Shutdown();
  RenderSettings::Reset();
}
BENCHMARK(BM_OffscreenFrame300Meshes60Quads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
