// Writes the first standard and VIP levels from the runway pieces and collectables into assets/Levels.
// Each level is a fixed sequence of stretches, so running it again gives the same files. Collectables
// lie on the runway stretches along the middle of the track; a straight run falls into every hole
// in the middle (the centre-hole pieces).
//   make_first_levels [ASSET_DIR]

#include <iostream>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "game/content/levels/Level.h"

using namespace Main::CoreModule;
using engine::Vector2Int;

namespace {

// Kind ids of the runway pieces in the entity registry.
enum Piece : int32_t { Runway = 0, Half = 1, NarrowSide = 2, NarrowCenter = 3, CenterHole = 4 };
// Kind ids of the collectables.
enum Item : int32_t {
  Mold = 200,
  Cone = 205,
  FlexCone = 206,
  Sundae = 207,
  FrozenYogurt = 210,
  TextureBombSpawner = 300,
  Coin = 350,
  PowerUpDispenser = 490,
};
constexpr int32_t FinishLine = 900;

struct Collectable {
  Item item;
  Vector2Int cell;
  FlexDataList flex;
};

struct Stretch {
  Piece piece;
  int length;
  // Half: which side stands (-1 left, 1 right, 0 both); narrow side: 1 mirrors it.
  int side = 0;
};

class LevelBuilder {
 public:
  void Add(const Stretch& s) {
    if (s.piece == Half) {
      if (s.side <= 0) Place(Half, {-3, y_}, {3, s.length}, false);
      if (s.side >= 0) Place(Half, {0, y_}, {3, s.length}, true);
    } else {
      Place(s.piece, {-3, y_}, {6, s.length}, s.piece == NarrowSide && s.side == 1);
    }
    y_ += s.length;
  }
  /// The finish line across the track at the end of the runway; its own floor carries the steps.
  void AddFinishLine() { Place(FinishLine, {-3, y_}, {6, 1}, false); }
  /// Continues the runway by a stretch and returns the first row it covers.
  int AddAt(const Stretch& s) {
    const int first = y_;
    Add(s);
    return first;
  }
  void Put(const Collectable& c) {
    EntityRepresentation rep(c.cell, {1, 1}, c.item, MapLayer::SurfaceLayer, false,
                             std::make_shared<FlexDataList>(c.flex));
    level_.SurfaceLevelMap.emplace_back(c.cell, rep);
  }
  Level Finish(std::vector<engine::Color> juice, std::vector<engine::Color> glitter) {
    level_.JuiceColors = std::move(juice);
    level_.GlitterColors = std::move(glitter);
    return level_;
  }

 private:
  // One map entry per covered cell, column by column, as the grid writes them back.
  void Place(int32_t piece, Vector2Int origin, Vector2Int size, bool flipped) {
    EntityRepresentation rep(origin, size, piece, MapLayer::RunwayLayer, flipped);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) level_.RunwayLevelMap.emplace_back(Vector2Int{origin.x + x, origin.y + y}, rep);
  }
  Level level_;
  int y_ = 0;
};

// Stretches of level n (1-based): a longer start, then obstacles of the track that grow in number.
std::vector<Stretch> StretchesFor(int n, bool vip) {
  std::vector<Stretch> out{{Runway, 8}};
  const Stretch menu[] = {{Half, 3, -1},      {Runway, 5},     {NarrowCenter, 3}, {Runway, 4},        {Half, 4, 1},
                          {Runway, 5},        {CenterHole, 3}, {Runway, 4},       {NarrowSide, 3, 0}, {Runway, 5},
                          {NarrowSide, 3, 1}, {Runway, 4},     {Half, 3, 0},      {Runway, 6}};
  const int count = 4 + 2 * n + (vip ? 6 : 0);
  const int offset = (n * 3) % 14;
  for (int i = 0; i < count; ++i) out.push_back(menu[(offset + i) % 14]);
  // Long enough that the stack is over plain runway when the finish line pulls the runner to the middle.
  out.push_back({Runway, 20});
  return out;
}

// Every piece but the half-width ones keeps the line x = -0.5 (cell -1) on the runway, and every
// collectable, coin and pickup lies on it: a run dragged there at the start collects everything and
// passes every hole.

// The kinds in turn, so every level shows several of them.
Collectable NthCollectable(int k, Vector2Int cell) {
  switch (k % 6) {
    case 0: return {Mold, cell, {}};
    case 1: return {Cone, cell, {(k / 6) % 2}};
    case 2: return {Mold, cell, {}};
    case 3: return {FrozenYogurt, cell, {(k / 6) % 3}};
    case 4: return {FlexCone, cell, {(k / 6) % 3}};
    default: return {Sundae, cell, {}};
  }
}

Level BuildLevel(int n, bool vip, const std::vector<engine::Color>& juice, const std::vector<engine::Color>& glitter) {
  LevelBuilder builder;
  int k = n;
  int plain = 0;
  for (const Stretch& s : StretchesFor(n, vip)) {
    const int first = builder.AddAt(s);
    if (s.piece != Runway) continue;
    // One collectable every three rows of a plain stretch, skipping its first row, coins between them.
    for (int row = first + 2; row < first + s.length; row += 3) {
      builder.Put(NthCollectable(k++, {-1, row}));
      if (row + 1 < first + s.length) builder.Put({Coin, {-1, row + 1}, {}});
    }
    // The first plain stretch holds a power-up, the second a texture bomb.
    if (plain == 0) builder.Put({PowerUpDispenser, {-1, first + 1}, {n % 3}});
    if (plain == 1) builder.Put({TextureBombSpawner, {-1, first + 1}, {n % 13}});
    ++plain;
  }
  builder.AddFinishLine();
  return builder.Finish(juice, glitter);
}

// The first level: a straight start that collects, the five runway pieces, a hole in the middle that a
// run steered to the right passes, and more collectables on the right.
Level BuildFirstLevel(const std::vector<engine::Color>& juice, const std::vector<engine::Color>& glitter) {
  LevelBuilder b;
  b.Add({Runway, 4});
  b.Add({NarrowCenter, 2});
  b.Add({Runway, 10});
  for (int row : {7, 9}) b.Put({Mold, {-1, row}, {}});
  b.Put({Sundae, {-1, 11}, {}});
  b.Put({FrozenYogurt, {-1, 13}, {1}});
  b.Add({Half, 3, 0});
  b.Add({NarrowSide, 3, 1});
  b.Put({Cone, {1, 20}, {0}});
  b.Add({CenterHole, 3});
  b.Put({FlexCone, {1, 23}, {1}});
  b.Add({Runway, 20});
  for (int row : {27, 30, 33, 36}) b.Put({Mold, {1, row}, {}});
  for (int row = 38; row < 44; ++row) b.Put({Coin, {1, row}, {}});
  b.AddFinishLine();
  return b.Finish(juice, glitter);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) engine::Resources::SetAssetRoot(argv[1]);
  const std::vector<engine::Color> juice{{1.0f, 0.4f, 0.5f, 1.0f}, {0.2f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}};
  const std::vector<engine::Color> glitter{{1.0f, 0.85f, 0.1f, 1.0f}, {0.8f, 0.9f, 1.0f, 1.0f}};
  struct Job {
    std::string name;
    int n;
    bool vip;
  };
  std::vector<Job> jobs;
  for (int n = 1; n <= 10; ++n)
    jobs.push_back({"level-" + std::string(n < 10 ? "00" : "0") + std::to_string(n), n, false});
  jobs.push_back({"vip-001", 1, true});
  jobs.push_back({"vip-002", 2, true});
  int failures = 0;
  for (const Job& job : jobs) {
    const Level level =
        job.name == "level-001" ? BuildFirstLevel(juice, glitter) : BuildLevel(job.n, job.vip, juice, glitter);
    if (!WriteLevelFile(level, job.name)) ++failures;
    else std::cout << "wrote " << job.name << "\n";
  }
  return failures == 0 ? 0 : 1;
}
