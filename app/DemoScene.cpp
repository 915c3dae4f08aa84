#include "app/DemoScene.h"

#include "engine/scene/SceneManager.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace app {

namespace {
// Turns the box slowly so the lighting visibly works.
class DemoSpin final : public engine::Behaviour {
 public:
  void Update() override { transform().Rotate(engine::Vector3(0.0f, 0.5f, 0.0f)); }
};
}  // namespace

bool AddDemoSceneIfNoCamera() {
  using namespace engine;
  if (Camera::main()) return false;

  auto sky = std::make_shared<Material>("Skybox/Gradient");
  sky->SetColor("_TopColor", Color(0.36f, 0.62f, 0.96f));
  sky->SetColor("_BottomColor", Color(0.98f, 0.86f, 0.78f));
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetAmbientMode(AmbientMode::Skybox);

  GameObject* cam = GameObject::Create("Demo Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vector3(0.0f, 3.0f, -7.0f));
  cam->transform().SetEulerAngles(Vector3(18.0f, 0.0f, 0.0f));
  cam->AddComponent<Camera>()->SetFieldOfView(50.0f);

  GameObject* sun = GameObject::Create("Demo Sun");
  sun->transform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
  sun->AddComponent<Light>()->SetColor(Color(1.0f, 0.96f, 0.9f));

  auto lit = [](const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(c);
    return m;
  };
  GameObject* ground = GameObject::Create("Demo Ground");
  ground->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Plane(Vector2(12.0f, 24.0f)));
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(lit(Color(0.55f, 0.8f, 0.55f)));

  GameObject* box = GameObject::Create("Demo Box");
  box->transform().SetPosition(Vector3(0.0f, 0.75f, 0.0f));
  box->transform().SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
  box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::RoundedBox(Vector3::one, 0.1f));
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(lit(Color(0.95f, 0.45f, 0.6f)));
  box->AddComponent<DemoSpin>();
  return true;
}

namespace {
void OnSceneLoaded(int buildIndex) {
  if (buildIndex == 1) AddDemoSceneIfNoCamera();
}
}  // namespace

void InstallDemoScene() { engine::SceneManager::sceneLoaded.Add(&OnSceneLoaded); }
void UninstallDemoScene() { engine::SceneManager::sceneLoaded.Remove(&OnSceneLoaded); }

}  // namespace app
