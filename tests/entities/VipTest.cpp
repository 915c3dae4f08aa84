/*
 * Lays runway pieces on a level grid and checks the railings built along their edges, then the
 * ghost floor shown on a revive and the colours and labels of the wheel. A base fixture registers
 * the templates, marks the loaded level as VIP and makes the grid and the railing generator on
 * first use; the ghost floor and screenshot fixtures build on it. Runway has to be laid before
 * railings are generated, either by a direct call or through the level events. The screenshot
 * tests draw a frame offscreen and read pixels back. The finish line, camera controller and level
 * type are global, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/app/AppController.h"
#include "game/core/camera/CameraController.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerState.h"
#include "game/entities/base/IFinishLine.h"
#include "game/entities/vip/Railing.h"
#include "game/entities/vip/RevivalGhostRunway.h"
#include "game/entities/vip/VIPPolesGenerator.h"
#include "game/entities/vip/Wheel.h"
#include "game/entities/vip/WheelGenerator.h"
#include "game/prefabs/EntityPrefabs.h"
#include "game/prefabs/VipPrefabs.h"
#include "support/EngineFixture.h"

using namespace Main::CoreModule;
using engine::Color;
using engine::GameObject;
using engine::Vector2Int;

namespace {

// Piece kinds for Lay. The tests lay this one six cells wide from x = -3, which gives it both
// outer edges, and the half piece three wide from the same x, which gives it the left edge alone.
constexpr int RunwayID = 0;
constexpr int RunwayHalfID = 1;

// Supplies just the z at which railings and the ghost floor stop. Tests keep it as a local and
// point IFinishLine::Current at it, so the pointer does not own it and has to be cleared in
// TearDown.
class FakeFinishLine : public IFinishLine {
 public:
  explicit FakeFinishLine(float z) : z_(z) {}
  float ZPosition() const override { return z_; }
  engine::Transform* GetDeliveryTarget(int32_t) override { return nullptr; }

 private:
  float z_;
};

// A railing as placed: template index, x, z.
using Placed = std::tuple<int, float, float>;

class VipTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    testsupport::EngineTest::SetUp();
    Main::Prefabs::RegisterEntityPrefabs();
    Main::Prefabs::RegisterVipPrefabs();
    // The generator places nothing in a standard level, so without this the railing tests would
    // find empty lists.
    AppController::SetLoadedLevelType(LevelType::LevelVIP);
  }
  void TearDown() override {
    IFinishLine::Current = nullptr;
    CameraController::Instance = nullptr;
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    testsupport::EngineTest::TearDown();
  }

  Main::LevelEditor::EntitiesHandler& Grid() {
    // Made on the first call and kept, so pieces laid by several calls share one grid, and tests
    // that need no grid do not create one.
    if (!grid_) grid_ = GameObject::Create("Grid")->AddComponent<Main::LevelEditor::EntitiesHandler>();
    return *grid_;
  }
  // A runway piece of the kind over `length` cells from z.
  void Lay(int id, int x, int z, int width, int length) {
    // A failed assertion leaves this helper but not the calling test, which then goes on with the
    // piece missing.
    ASSERT_TRUE(Grid().AddEntity(EntityRepresentation({x, z}, {width, length}, id, MapLayer::RunwayLayer)));
  }
  // The generator over templates named by their index, so what it placed can be read back.
  VIPPolesGenerator& Generator() {
    if (generator_) return *generator_;
    generator_ = GameObject::Create("VIPPolesGenerator")->AddComponent<VIPPolesGenerator>();
    // The index is the number of cells a railing covers, and 0 is the end piece. The upper bound
    // is included because the longest piece is a template too.
    for (int k = 0; k <= VIPPolesGenerator::LongestPiece; ++k) {
      const std::string path = "Tests/railing-" + std::to_string(k);
      // The index is captured by value: the builder is stored and may run after the loop variable
      // has moved on.
      engine::Resources::RegisterPrefab(path, [k](GameObject& root) {
        root.SetName(std::to_string(k));
        root.AddComponent<Railing>();
      });
      generator_->railings.push_back(engine::Resources::LoadPrefab(path));
    }
    return *generator_;
  }
  std::vector<Placed> PlacedRailings() {
    std::vector<Placed> out;
    for (Railing* r : Generator().railingsGenerated) {
      const engine::Vector3 p = r->transform().position();
      EXPECT_FLOAT_EQ(p.y, 0.0f);
      // The template's name is its index, so the name tells which piece was placed. stoi reads the
      // leading digits and would ignore a suffix.
      out.emplace_back(std::stoi(r->gameObject().name()), p.x, p.z);
    }
    // Each run's end piece is placed before the run's railing; read them side by side, near to far.
    std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) {
      // Sorted by x and then z, so the left edge comes before the right and the expected lists do
      // not depend on the order of generation.
      return std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
    });
    return out;
  }

  Main::LevelEditor::EntitiesHandler* grid_ = nullptr;
  VIPPolesGenerator* generator_ = nullptr;
};

TEST_F(VipTest, RailingsCoverEachRunOfFlaggedCellsAndCloseItWithAnEndPiece) {
  struct Case {
    const char* name;
    int leftCells;  // a left half-runway over cells 0 to leftCells - 1
    std::vector<Placed> expected;
  };
  // A run is filled with the longest piece that fits, then the rest, then the end piece. Eight
  // cells give 5 at z = 0, 3 at z = 5 and the end piece at z = 8.
  const std::vector<Case> cases = {
      {"three cells", 3, {{3, -3.2f, 0.0f}, {0, -3.2f, 3.0f}}},
      {"eight cells", 8, {{5, -3.2f, 0.0f}, {3, -3.2f, 5.0f}, {0, -3.2f, 8.0f}}},
      {"one cell", 1, {{1, -3.2f, 0.0f}, {0, -3.2f, 1.0f}}},
      {"exactly six", 6, {{5, -3.2f, 0.0f}, {1, -3.2f, 5.0f}, {0, -3.2f, 6.0f}}},
  };
  // Far beyond the longest run here, so the lengths come from the runway cells alone.
  FakeFinishLine line(20.0f);
  IFinishLine::Current = &line;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(RunwayHalfID, -3, 0, 3, c.leftCells);
    Generator().GenerateRailings();
    EXPECT_EQ(PlacedRailings(), c.expected);
    // Empties the grid for the next case. The railings need no clearing, because generating again
    // replaces the old ones.
    ASSERT_TRUE(Grid().RemoveEntity(MapLayer::RunwayLayer, {-3, 0}));
  }
}

TEST_F(VipTest, BothEdgesOfAFullRunwayGetRailingsUpToTheFinishLine) {
  FakeFinishLine line(4.0f);
  IFinishLine::Current = &line;
  // Twelve cells, well past the line. The runs are cut by the line and not by the end of the
  // runway, so no end piece is expected.
  Lay(RunwayID, -3, 0, 6, 12);
  Generator().GenerateRailings();
  // The first railing reaches past the line's z of 4; the next would start beyond it.
  EXPECT_EQ(PlacedRailings(), (std::vector<Placed>{{5, -3.2f, 0.0f}, {5, 3.2f, 0.0f}}));
}

TEST_F(VipTest, WithoutAFinishLineRailingsRunToTheEndOfTheRunway) {
  Lay(RunwayHalfID, -3, 0, 3, 3);
  // Starts after a gap of 37 empty cells. The search must carry on across it, and each of the two
  // runs gets its own end piece.
  Lay(RunwayHalfID, -3, 40, 3, 2);
  Generator().GenerateRailings();
  EXPECT_EQ(PlacedRailings(),
            (std::vector<Placed>{{3, -3.2f, 0.0f}, {0, -3.2f, 3.0f}, {2, -3.2f, 40.0f}, {0, -3.2f, 42.0f}}));
}

TEST_F(VipTest, RebuildingTheLevelReplacesEveryRailingAndStandardLevelsGetNone) {
  FakeFinishLine line(20.0f);
  IFinishLine::Current = &line;
  Lay(RunwayID, -3, 0, 6, 3);
  // The generator has to exist before the event is raised, as it builds the railings by listening
  // for it.
  Generator();
  LevelMapper::LevelUnpacked.Invoke();
  engine::Engine::RunFrame();
  // A three-cell railing and an end piece on both edges make four. The objects are counted in the
  // scene, not in the generator's list, so that leftovers are noticed.
  ASSERT_EQ(engine::FindObjectsOfType<Railing>().size(), 4u);

  ASSERT_TRUE(Grid().RemoveEntity(MapLayer::RunwayLayer, {-3, 0}));
  Lay(RunwayHalfID, -3, 0, 3, 1);
  LevelMapper::LevelPacked.Invoke();
  engine::Engine::RunFrame();
  EXPECT_EQ(PlacedRailings(), (std::vector<Placed>{{1, -3.2f, 0.0f}, {0, -3.2f, 1.0f}}));
  EXPECT_EQ(engine::FindObjectsOfType<Railing>().size(), 2u) << "the first level's railings are left behind";

  AppController::SetLoadedLevelType(LevelType::LevelStandard);
  LevelMapper::LevelPacked.Invoke();
  engine::Engine::RunFrame();
  EXPECT_TRUE(Generator().railingsGenerated.empty());
  EXPECT_TRUE(engine::FindObjectsOfType<Railing>().empty());
}

TEST_F(VipTest, TheShippedGeneratorPlacesTheRailingTemplates) {
  FakeFinishLine line(20.0f);
  IFinishLine::Current = &line;
  Lay(RunwayID, -3, 0, 6, 2);
  auto* generator = Main::Prefabs::CreateVIPPolesGenerator()->GetComponent<VIPPolesGenerator>();
  // The end piece and the lengths one to five, matching the index rule the other tests set up by
  // hand.
  ASSERT_EQ(generator->railings.size(), 6u);
  generator->GenerateRailings();
  // A railing over two cells and the end piece on each side.
  EXPECT_EQ(generator->railingsGenerated.size(), 4u);
}

// Adds a camera, a runner that stands where it is put and the ghost floor, so that its position
// depends only on numbers the tests choose.
class GhostRunwayTest : public VipTest {
 protected:
  void SetUp() override {
    VipTest::SetUp();
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(60.0f);
    // The controller is only read for its far clip; it stays asleep, so it does not follow the runner.
    GameObject* holder = GameObject::Create("CameraController");
    // Switched off before the component is added, so the controller never wakes. That is why its
    // camera and the global instance are assigned by hand.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<CameraController>();
    controller->camera = camera;
    CameraController::Instance = controller;
    auto* player = GameObject::Create("Player")->AddComponent<Player>();
    // Disabled so that the runner does not move by itself; RunnerAt decides where it is.
    player->SetEnabled(false);
    runner = &player->transform();
    ghost = Main::Prefabs::CreateRevivalGhostRunway()->GetComponent<RevivalGhostRunway>();
  }
  void RunnerAt(float z) { runner->SetPosition({0.0f, 0.0f, z}); }
  float GhostZ() const { return ghost->transform().position().z; }

  engine::Transform* runner = nullptr;
  RevivalGhostRunway* ghost = nullptr;
};

TEST_F(GhostRunwayTest, AppearsOnReviveStretchedToTheFarClipAndTrailsTheRunnerUpToItsLimit) {
  FakeFinishLine line(100.0f);
  IFinishLine::Current = &line;
  RunnerAt(30.0f);
  engine::Engine::RunFrame();
  Player::StateUpdated.Invoke(PlayerState::Dead);
  EXPECT_FALSE(ghost->content->activeSelf()) << "only a revive shows the ghost floor";

  Player::StateUpdated.Invoke(PlayerState::Reviving);
  EXPECT_TRUE(ghost->isActive);
  EXPECT_TRUE(ghost->content->activeSelf());
  // The far clip of 60 plus the 15 units by which the floor trails the runner. From z = 15 that
  // reaches 90, which is the runner's 30 plus 60.
  EXPECT_FLOAT_EQ(ghost->transform().localScale().z, 75.0f);
  EXPECT_FLOAT_EQ(ghost->zMax, 37.0f);
  EXPECT_FLOAT_EQ(GhostZ(), 15.0f) << "placed at once, before the frame ends";

  RunnerAt(80.0f);
  engine::Engine::RunFrame();
  // Trailing by 15 would put it at 80 - 15 = 65, which is past zMax, so it is held at 37.
  EXPECT_FLOAT_EQ(GhostZ(), 37.0f);
  Player::StateUpdated.Invoke(PlayerState::Moving);
  EXPECT_TRUE(ghost->content->activeSelf()) << "the ghost floor stays for the rest of the level";
}

TEST_F(GhostRunwayTest, WithoutAFinishLineFollowsTheRunner) {
  RunnerAt(500.0f);
  Player::StateUpdated.Invoke(PlayerState::Reviving);
  engine::Engine::RunFrame();
  // With no line there is no upper limit, so the floor simply stays 15 behind: 500 - 15.
  EXPECT_FLOAT_EQ(GhostZ(), 485.0f);
}

// Three segments that add up to 360 degrees. The sizes differ so that a mix-up between them shows
// in the positions. Each call builds a new wheel.
std::shared_ptr<Wheel> QuarterQuarterHalf() {
  auto wheel = std::make_shared<Wheel>();
  for (auto [degrees, color, multiplier] :
       std::vector<std::tuple<int, Color, int>>{{90, Color::red, 3}, {90, Color::green, 5}, {180, Color::blue, 2}})
    wheel->segments.push_back(std::make_shared<WheelSegment>(WheelSegment{degrees, color, multiplier}));
  return wheel;
}

TEST_F(VipTest, TheWheelsStripCentresSegmentZeroOnTheSeam) {
  const std::shared_ptr<Wheel> wheel = QuarterQuarterHalf();
  const std::vector<WheelColorKey> keys = wheel->ColorKeys();
  ASSERT_EQ(keys.size(), 4u);
  // A key's position is where its colour ends, as a share of the full turn. Half of red's 90
  // degrees lies after the seam, so red ends at 0.125, green at 0.375 and blue at 0.875. The other
  // half of red fills the rest, which is why three segments give four keys.
  const float positions[] = {0.125f, 0.375f, 0.875f, 1.0f};
  const Color colors[] = {Color::red, Color::green, Color::blue, Color::red};
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_FLOAT_EQ(keys[i].position, positions[i]) << "key " << i;
    EXPECT_EQ(keys[i].color, colors[i]) << "key " << i;
  }

  const std::shared_ptr<engine::Texture2D> map = wheel->GenerateColorMap();
  EXPECT_EQ(map->width(), 256);
  EXPECT_EQ(map->height(), 1);
  EXPECT_EQ(map->filterMode(), engine::FilterMode::Point);
  EXPECT_EQ(map->wrapMode(), engine::TextureWrapMode::Clamp);
  // The pixels on both sides of each border: 0.125 * 256 = 32, 0.375 * 256 = 96 and 0.875 * 256 =
  // 224. The pixel with that number already has the next colour.
  const std::vector<std::pair<int, Color>> pixels = {{0, Color::red},    {31, Color::red},  {32, Color::green},
                                                     {95, Color::green}, {96, Color::blue}, {128, Color::blue},
                                                     {223, Color::blue}, {224, Color::red}, {255, Color::red}};
  for (auto [p, color] : pixels) EXPECT_EQ(map->GetPixel(p, 0), color) << "pixel " << p;
}

TEST_F(VipTest, TheWheelPaintsItsDiscAndLabelsEachSegment) {
  GameObject* go = GameObject::Create("Wheel");
  // Kept inactive while the wheels and the renderer are assigned. Switching it on below wakes the
  // generator with everything in place, and the results are checked without running a frame.
  go->SetActive(false);
  auto* disc = GameObject::Create("Disc", &go->transform())->AddComponent<engine::MeshRenderer>();
  disc->SetSharedMaterial(std::make_shared<engine::Material>("Standard"));
  auto* generator = go->AddComponent<WheelGenerator>();
  generator->wheels = {QuarterQuarterHalf()};
  generator->wheelMeshRenderer = disc;
  go->SetActive(true);

  // One wheel is offered, so the choice is certain however the generator makes it.
  ASSERT_EQ(generator->wheel, generator->wheels[0]);
  EXPECT_NE(disc->material()->GetTexture("_ColorMap"), nullptr);
  const std::vector<engine::TextMesh*> labels = go->GetComponentsInChildren<engine::TextMesh>(true);
  ASSERT_EQ(labels.size(), 3u);
  const std::vector<std::pair<const char*, float>> expected = {{"3X", 180.0f}, {"5X", 225.0f}, {"2X", 315.0f}};
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->text(), expected[i].first);
    // The angle is read from the parent, because each label hangs from a pivot that is turned to
    // carry it round the disc.
    EXPECT_NEAR(labels[i]->transform().parent()->localEulerAngles().y, expected[i].second, 1e-3f) << "label " << i;
  }
}

// Drawn offscreen from the run camera's place: the railings show along both edges of a VIP level's
// runway and nowhere in a standard one, and the wheel's disc shows each segment's colour.
class VipScreenshotTest : public VipTest {
 protected:
  static constexpr int W = 270, H = 480;

  void SetUp() override {
    VipTest::SetUp();
    std::string error;
    backend =
        engine::RenderBackend::Create({.kind = engine::RenderBackendKind::Offscreen, .width = W, .height = H}, &error);
    // Skipping returns from SetUp at once and the test body does not run, so the camera and
    // backend are never used unset.
    if (!backend) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << error;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPositionAndRotation({0.0f, 6.0f, -8.0f}, engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    camera = cameraObject->AddComponent<engine::Camera>();
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform().SetRotation(
        engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  }

  engine::Color32 PixelAt(const engine::Vector3& world) {
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    // Screen points count y from the bottom and the image counts rows from the top, so y is
    // flipped: y = 0 is row 479. The point must lie inside the view.
    const uint32_t v = image.At(static_cast<int>(p.x), H - 1 - static_cast<int>(p.y));
    // Red sits in the lowest byte of the packed value, then green, then blue. Alpha is not read
    // but set to full.
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
            static_cast<uint8_t>((v >> 16) & 0xFF), 255};
  }
  void Draw() {
    // The frame comes first so that objects made or destroyed since the last drawing are settled
    // before the picture is taken.
    engine::Engine::RunFrame();
    backend->Render();
    ASSERT_TRUE(backend->ReadPixels(image));
  }
  // The railings' orange: red well above green, green well above blue.
  static bool RailingColoured(engine::Color32 c) { return c.r > 90 && c.g < 0.8f * c.r && c.g > 1.5f * c.b + 10; }
  // Probes the middle of cells 1 to 11 on both edges at height 1.1, 22 points in all. The result
  // is a count, so a caller can allow for a few points that miss a bar.
  int RailingPixelsAlongTheEdges() {
    int n = 0;
    for (float x : {VIPPolesGenerator::LeftRailingX, VIPPolesGenerator::RightRailingX})
      for (int z = 1; z < 12; ++z) n += RailingColoured(PixelAt({x, 1.1f, z + 0.5f})) ? 1 : 0;
    return n;
  }

  std::unique_ptr<engine::RenderBackend> backend;
  engine::Camera* camera = nullptr;
  engine::FrameImage image;
};

TEST_F(VipScreenshotTest, RailingsAreDrawnAlongAVipRunwayOnly) {
  FakeFinishLine line(30.0f);
  IFinishLine::Current = &line;
  Lay(RunwayID, -3, 0, 6, 30);
  auto* generator = Main::Prefabs::CreateVIPPolesGenerator()->GetComponent<VIPPolesGenerator>();
  generator->GenerateRailings();
  Draw();
  // 18 of the 22 points, which leaves room for a few that fall between bars or on shaded parts.
  EXPECT_GE(RailingPixelsAlongTheEdges(), 18) << "the bars along both edges";

  AppController::SetLoadedLevelType(LevelType::LevelStandard);
  // Generating in a standard level clears the railings placed before, so the second picture must
  // have none left.
  generator->GenerateRailings();
  Draw();
  EXPECT_EQ(RailingPixelsAlongTheEdges(), 0);
}

// The key whose colour, scaled to its brightest channel, is nearest the pixel scaled the same way.
size_t NearestKey(const std::vector<WheelColorKey>& keys, engine::Color32 pixel) {
  // Dividing by the brightest channel removes the brightness of the light and leaves the hue. It
  // also makes pixels from 0 to 255 comparable with keys from 0 to 1: (120, 60, 0) becomes (1,
  // 0.5, 0). The small minimum avoids dividing by zero for black.
  auto scaled = [](float r, float g, float b) {
    const float m = std::max({r, g, b, 1e-3f});
    return engine::Vector3(r / m, g / m, b / m);
  };
  const engine::Vector3 shown = scaled(pixel.r, pixel.g, pixel.b);
  size_t best = 0;
  float bestDistance = 1e9f;
  // Leaves out the last key, which repeats segment 0's colour to close the turn, so the result is
  // always a segment index.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float d = engine::Vector3::Distance(shown, scaled(keys[i].color.r, keys[i].color.g, keys[i].color.b));
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

TEST_F(VipScreenshotTest, TheWheelsDiscShowsEachSegmentsColour) {
  GameObject* go = Main::Prefabs::CreateWheel();
  go->transform().SetPosition({0.0f, -4.4f, 10.0f});  // in the middle of the view
  auto* generator = go->GetComponent<WheelGenerator>();
  ASSERT_NE(generator->wheel, nullptr);
  Draw();
  const std::vector<WheelColorKey> keys = generator->wheel->ColorKeys();
  const engine::Transform& disc = generator->wheelMeshRenderer->transform();
  float start = keys.back().position - 1.0f;  // segment 0 straddles the seam
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    // The middle of the segment's share of the turn, in radians. A segment from 0.125 to 0.375
    // would give 0.25, a quarter turn, and so the point (-2.5, 0.3, 0) on the disc.
    const float angle = 0.5f * (start + keys[i].position) * 2.0f * 3.14159265f;
    start = keys[i].position;
    // The strip begins on the disc's -z side and runs towards -x, hence both minus signs. The
    // point lies 2.5 from the centre in the disc's own space, and TransformPoint then applies its
    // placement.
    const engine::Vector3 local(-std::sin(angle) * 2.5f, 0.3f, -std::cos(angle) * 2.5f);
    const engine::Color32 shown = PixelAt(disc.TransformPoint(local));
    // Lit, the pixel keeps its segment's hue: of the wheel's colours, its own is the nearest.
    EXPECT_EQ(NearestKey(keys, shown), i) << "segment " << i;
  }
}

}  // namespace
