#include "app/DemoScene.h"

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
using namespace engine;

// Turns the box about its vertical axis while finger 0 drags across the screen (a full screen width
// is one turn); until the first drag it spins slowly by itself so the lighting visibly works.
class DemoTurn final : public Behaviour {
 public:
  // Handles the touches first and the idle spin last, so the frame of the first drag already turns
  // by the finger alone. A drag of 270 pixels on a 1080 pixel wide screen gives -270 / 1080 * 360
  // = -90 degrees.
  void Update() override {
    for (const Touch& t : Input::touches()) {
      if (t.fingerId != 0) continue;
      if (t.phase == TouchPhase::Began) {
        // A press on the button is the button's, not a drag of the box.
        EventSystem* events = EventSystem::current();
        // Decided once at the press and kept until finger 0 presses again, so sliding off the
        // button doesn't start turning the box. With no event system the press counts as a drag.
        onInterface_ = events && events->IsPointerOverGameObject(0);
      } else if (t.phase == TouchPhase::Moved && !onInterface_ && Screen::width() > 0) {
        transform().Rotate(Vector3(0.0f, -t.deltaPosition.x / static_cast<float>(Screen::width()) * 360.0f, 0.0f));
        // Never reset, so the idle spin stops for good after the first real drag; moves that began
        // on the interface don't count.
        dragged_ = true;
      }
    }
    // A fixed step per frame, not per second: 0.5 degrees makes 15 degrees a second at 30 frames a
    // second.
    if (!dragged_) transform().Rotate(Vector3(0.0f, 0.5f, 0.0f));
  }

 private:
  bool onInterface_ = false;
  bool dragged_ = false;
};

// Sweeps the button's highlight band every few seconds.
class DemoShine final : public Behaviour {
 public:
  // Each 3 second cycle sweeps from 0 to 1 in 1.2 seconds and then rests at 1 for the other 1.8.
  // At time 3.6 the remainder is 0.6, giving 0.5, half way; at 5 it is 2, giving 1.67, held to 1.
  // Needs an Image on the same object, as the result of GetComponent is used unchecked.
  void Update() override {
    float t = std::fmod(Time::time(), 3.0f) / 1.2f;
    GetComponent<engine::Image>()->material().SetFloat("_ShineProgress", t < 1.0f ? t : 1.0f);
  }
};

// The first colour is the one the box starts with; the button steps through the rest and wraps
// round, so colours can be added or removed freely as long as one remains.
const Color kBoxColors[] = {Color(0.95f, 0.45f, 0.6f), Color(0.35f, 0.7f, 0.95f), Color(0.98f, 0.8f, 0.3f),
                            Color(0.5f, 0.85f, 0.45f), Color(0.75f, 0.55f, 0.95f)};

// Uses one point for both anchors and the pivot, so position is the distance from that point of
// the parent to the same point of the rectangle. With anchor (0.5, 1) and y = -110 the top edge
// lies 110 units below the parent's top.
RectTransform* AddRect(Transform& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, &parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

Text* AddText(RectTransform& rt, const char* text, float size, const Color& color) {
  auto* t = rt.gameObject().AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(TextAnchor::MiddleCenter);
  // Text takes no presses: the label leaves them to the button beneath it, and a drag may start on
  // the hint.
  t->SetRaycastTarget(false);
  return t;
}

// "Drag to turn" at the top and a button that recolours the box at the bottom, in 1080 × 1920 units.
void AddInterface(std::shared_ptr<Material> boxMaterial) {
  // Reuses an event system that is already there and makes one only when there is none.
  if (!EventSystem::current()) GameObject::Create("Demo EventSystem")->AddComponent<EventSystem>();
  GameObject* root = GameObject::Create("Demo Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();  // 1080 × 1920, matched on width

  Text* hint = AddText(
      *AddRect(root->transform(), "Hint", Vector2(0.5f, 1.0f), Vector2(0.0f, -110.0f), Vector2(1000.0f, 150.0f)),
      "Drag to turn", 84.0f, Color::white);
  hint->fontMaterial().SetColor("_UnderlayColor", Color(0.1f, 0.15f, 0.3f, 0.8f));
  hint->fontMaterial().SetFloat("_UnderlayOffsetY", -0.6f);  // a soft shadow just below

  RectTransform* buttonRect =
      AddRect(root->transform(), "Colour Button", Vector2(0.5f, 0.0f), Vector2(0.0f, 170.0f), Vector2(560.0f, 170.0f));
  auto* face = buttonRect->gameObject().AddComponent<engine::Image>();
  face->SetSprite(SpriteRegistry::RoundedRect(560, 170, 60.0f));
  face->material().SetColor("_TopColor", Color(1.0f, 0.62f, 0.42f));
  face->material().SetColor("_BottomColor", Color(0.93f, 0.3f, 0.45f));
  // Added after the Image, which it fetches on each update.
  buttonRect->gameObject().AddComponent<DemoShine>();
  auto* button = buttonRect->gameObject().AddComponent<Button>();
  AddText(*AddRect(buttonRect->transform(), "Label", Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(540.0f, 160.0f)),
          "Change colour", 64.0f, Color::white);
  // Starts at 1 because the box already wears colour 0. With five colours the fourth click shows
  // index 4 and the fifth 5 % 5 = 0. The counter sits behind a shared pointer because a lambda's
  // own copies are read-only, and so that copies of the handler count together.
  auto next = std::make_shared<int>(1);
  button->onClick.Add(button, [boxMaterial, next] {
    boxMaterial->SetColor(kBoxColors[*next % std::size(kBoxColors)]);
    ++*next;
  });
}
}  // namespace

// The camera test comes before anything is made, so a scene with its own camera is left untouched.
bool AddDemoSceneIfNoCamera() {
  if (Camera::main()) return false;

  auto sky = std::make_shared<Material>("Skybox/Gradient");
  sky->SetColor("_TopColor", Color(0.36f, 0.62f, 0.96f));
  sky->SetColor("_BottomColor", Color(0.98f, 0.86f, 0.78f));
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetAmbientMode(AmbientMode::Skybox);

  GameObject* cam = GameObject::Create("Demo Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vector3(0.0f, 3.0f, -7.0f));
  // Tilted 18 degrees down from 3 units up and 7 back, the view line drops about 2.27 by the time
  // it reaches the box, to a height of 0.73, close to the box's centre at 0.75.
  cam->transform().SetEulerAngles(Vector3(18.0f, 0.0f, 0.0f));
  cam->AddComponent<Camera>()->SetFieldOfView(50.0f);

  GameObject* sun = GameObject::Create("Demo Sun");
  sun->transform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
  sun->AddComponent<Light>()->SetColor(Color(1.0f, 0.96f, 0.9f));

  // Makes a fresh material on each call, so recolouring the box leaves the ground as it is.
  auto lit = [](const Color& c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(c);
    return m;
  };
  GameObject* ground = GameObject::Create("Demo Ground");
  ground->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Plane(Vector2(12.0f, 24.0f)));
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(lit(Color(0.55f, 0.8f, 0.55f)));

  auto boxMaterial = lit(kBoxColors[0]);
  GameObject* box = GameObject::Create("Demo Box");
  // Half of the 1.5 scale below, so the box stands on the ground at height 0; change the two
  // together.
  box->transform().SetPosition(Vector3(0.0f, 0.75f, 0.0f));
  box->transform().SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
  box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::RoundedBox(Vector3::one, 0.1f));
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(boxMaterial);
  box->AddComponent<DemoTurn>();

  // A 3D label behind the box, tilted like the camera so it reads square on.
  GameObject* sign = GameObject::Create("Demo Sign");
  sign->transform().SetPosition(Vector3(0.0f, 2.6f, 1.5f));
  sign->transform().SetEulerAngles(Vector3(18.0f, 0.0f, 0.0f));
  auto* label = sign->AddComponent<TextMesh>();
  label->SetText("glacette");
  label->SetFontSize(40);
  label->SetCharacterSize(0.12f);
  label->SetAnchor(TextAnchor::MiddleCenter);
  label->SetColor(Color(1.0f, 1.0f, 1.0f, 0.95f));

  AddInterface(boxMaterial);
  return true;
}

namespace {
void OnSceneLoaded(int buildIndex) {
  if (buildIndex == 1) AddDemoSceneIfNoCamera();
}
}  // namespace

// A plain function rather than a lambda, so the removal below can name the same handler.
void InstallDemoScene() { engine::SceneManager::sceneLoaded.Add(&OnSceneLoaded); }
void UninstallDemoScene() { engine::SceneManager::sceneLoaded.Remove(&OnSceneLoaded); }

}  // namespace app
