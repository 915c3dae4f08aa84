#pragma once
// Lines a VIP level's runway edges with railings wherever its pieces allow them, each time the level
// is built or, in the editor, packed again; standard levels get none.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"

namespace Main::CoreModule {

class Entity;
class Railing;

class VIPPolesGenerator : public engine::Behaviour {
 public:
  /// Index 0 the end piece after a run; index k (1 to 5) the railing covering k cells.
  std::vector<const engine::Prefab*> railings;
  std::vector<Railing*> railingsGenerated;

  /// The longest run one railing piece covers.
  static constexpr int LongestPiece = 5;
  static constexpr int LeftProbeX = -3;
  static constexpr int RightProbeX = 2;
  static constexpr float LeftRailingX = -3.2f;
  static constexpr float RightRailingX = 3.2f;

  VIPPolesGenerator();

  void GenerateRailings();
  void OnLevelUnpacked() { GenerateRailings(); }

 private:
  void SidePass(int probeX, bool Entity::*flag, float railingX);
  void Place(int piece, float x, int z);
};

}  // namespace Main::CoreModule
