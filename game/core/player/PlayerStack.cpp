/*
 * Keeps the stack of treats: index 0 is next to the hand and the back of glacettes is the front on
 * the runway. Each add runs BeginAdd, an initialisation for its kind and FinishAdding, while
 * removals work from the front inwards. A second list, glacettesForRevival, keeps treats that have
 * left the stack so that a revive can reattach them. Texture bombs and scale waves travel along
 * the same order.
 */
#include "game/core/player/Player.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacettesDistributor.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/player/RunnerTuning.h"

namespace Main::CoreModule {

using engine::Vector3;
using namespace RunnerTuning;

// An empty stack starts at the runner itself; otherwise the new treat goes one gap ahead, so a
// front treat at z 12.0 gives 12.6.
Vector3 Player::SpawnPoint() const {
  if (glacettes.empty()) return transform().position();
  return glacettes.back()->transform().position() + Vector3(0.0f, 0.0f, Spacing);
}

void Player::FinishAdding(Glacette* glacette) {
  glacettes.push_back(glacette);
  // A treat that joins after a Grow was not in the stack when the level was handed out, so it gets
  // the current level here.
  glacette->SetGrowthLevel(growthLevel);
  // Removal does not touch this list, which is how a revive can bring back treats lost along the
  // way.
  glacettesForRevival.push_back(glacette);
}

// Steps 1 to 4 of every add: a pooled treat made of this data at the front of the stack, on the stack layer.
Glacette* Player::BeginAdd(const GlacetteData* glacetteData) {
  const Vector3 spawn = SpawnPoint();
  if (!GlacettesDistributor::Instance) {
    engine::Log::Error("Player: no treat pool in the scene; the treat is not added");
    return nullptr;
  }
  Glacette* glacette = GlacettesDistributor::Instance->GetGlacette();
  // On null the callers skip FinishAdding, so neither list changes.
  if (!glacette) return nullptr;
  glacette->SetGlacetteData(glacetteData);
  glacette->transform().SetPosition(spawn);
  glacette->gameObject().SetLayer(PhysicsLayers::Stack);
  return glacette;
}

void Player::AddGlacette(const GlacetteData* glacetteData) {
  if (Glacette* glacette = BeginAdd(glacetteData)) {
    glacette->Initialize(GlacetteType::Glacette);
    FinishAdding(glacette);
  }
}

void Player::AddIceCreamCone(int32_t rank) {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    // Rank 0 gives the first cone and any other value the second.
    glacette->Initialize(rank == 0 ? GlacetteType::IceCreamConeRank1 : GlacetteType::IceCreamConeRank2);
    FinishAdding(glacette);
  }
}

void Player::AddFlexIceCream(const ColorProfile* colorProfile) {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->Initialize(GlacetteType::FlexIceCream, colorProfile);
    FinishAdding(glacette);
  }
}

void Player::AddFrozenYogurt(CoreModule::FrozenYogurt frozenYogurt) {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->InitializeAsFrozenYogurt(frozenYogurt);
    FinishAdding(glacette);
  }
}

void Player::AddSundae() {
  if (Glacette* glacette = BeginAdd(GlacettesDataDistributor::DefaultGlacette())) {
    glacette->Initialize(GlacetteType::Sundae);
    FinishAdding(glacette);
  }
}

void Player::AddStartingGlacette() {
  const Level* level = LevelMapper::Instance ? LevelMapper::Instance->Level().get() : nullptr;
  if (!level) {
    engine::Log::Error("Player: no level to read the starting treat from; starting with the equipped treat");
    AddGlacette(GlacettesDataDistributor::EquippedGlacette());
    return;
  }
  // One number with a meaning per type: it picks a colour profile, is cast to a frozen yogurt or
  // picks a custom treat. The other types ignore it.
  const int32_t flex = level->StartingGlacetteFlex;
  switch (level->StartingGlacetteType) {
    case GlacetteType::Glacette: AddGlacette(GlacettesDataDistributor::EquippedGlacette()); break;
    case GlacetteType::IceCreamConeRank1: AddIceCreamCone(0); break;
    case GlacetteType::IceCreamConeRank2: AddIceCreamCone(1); break;
    case GlacetteType::FlexIceCream: AddFlexIceCream(GameContentDistributor::GetFlexIcecreamColorProfile(flex)); break;
    case GlacetteType::FrozenYogurt: AddFrozenYogurt(static_cast<CoreModule::FrozenYogurt>(flex)); break;
    case GlacetteType::CustomGlacette: AddGlacette(GameContentDistributor::GetCustomGlacette(flex)); break;
    case GlacetteType::Sundae: AddSundae(); break;
  }
}

void Player::PlayScaleWave() {
  float delay = 0.0f;
  // The wave runs from the front back to the hand. A dead treat is skipped but still uses its
  // step: with the middle one of three dead, the delays are 0 and 0.06 s.
  for (auto it = glacettes.rbegin(); it != glacettes.rend(); ++it, delay += ScaleWaveStep)
    if (!(*it)->IsDead()) (*it)->AnimateScale(delay);
}

// Changes only the treat; the caller must take it out of glacettes.
void Player::KnockOff(Glacette* glacette) {
  glacette->Kickback();
  glacette->gameObject().SetLayer(PhysicsLayers::KnockedOff);
}

void Player::RemoveGlacette(Glacette* glacette) {
  auto it = std::find(glacettes.begin(), glacettes.end(), glacette);
  if (it == glacettes.end()) return;
  const size_t index = static_cast<size_t>(it - glacettes.begin());
  // With five treats and index 2 removed, 4 and then 3 are knocked off, 2 is taken out below, and
  // 0 and 1 stay.
  while (glacettes.size() > index + 1) {
    Glacette* front = glacettes.back();
    KnockOff(front);
    glacettes.pop_back();
  }
  // The treat itself gets no kickback here, so its caller decides what becomes of it; Deliver has
  // already sent it to its target.
  glacettes.pop_back();
  // Starts the grace time that Kill checks, only when this removal empties the stack.
  if (glacettes.empty()) invBeginTimeStamp = engine::Time::time();
}

void Player::RemoveAllGlacettes() {
  // Without this return, a call on an empty stack would restart the grace time and put off Kill
  // again.
  if (glacettes.empty()) return;
  while (!glacettes.empty()) {
    KnockOff(glacettes.back());
    glacettes.pop_back();
  }
  invBeginTimeStamp = engine::Time::time();
}

// Leaves glacettesForRevival alone: ReviveRoutine is looping over that list when it calls this,
// and growing it would break the loop and duplicate treats.
void Player::ReattachGlacette(Glacette* glacette) {
  glacettes.push_back(glacette);
  glacette->gameObject().SetLayer(PhysicsLayers::Stack);
  if (glacettes.size() == 1) {
    glacette->transform().SetPosition(transform().position());
  } else {
    // The new treat is already counted, so its neighbour towards the hand is at size - 2.
    const Vector3 before = glacettes[glacettes.size() - 2]->transform().position();
    glacette->transform().SetPosition(before + Vector3(0.0f, 0.0f, Spacing));
  }
}

void Player::PropagateTextureBomb(Glacette* sourceGlacette, TextureBomb textureBomb) {
  if (state_ != PlayerState::Moving) return;
  // The routine works out its pairs from the source's index, so the source must be in the stack.
  if (std::find(glacettes.begin(), glacettes.end(), sourceGlacette) == glacettes.end()) return;
  const TextureBombData* data = TextureBombsDataDistributor::GetTextureBombData(textureBomb);
  if (!data) return;  // logged by the catalogue
  StartCoroutine(PropagateTextureBombRoutine(sourceGlacette, data->Texture()));
}

engine::Routine Player::PropagateTextureBombRoutine(Glacette* source, std::shared_ptr<engine::Texture2D> texture) {
  // The pairs are fixed now; a treat destroyed meanwhile is skipped through its reference.
  const int32_t s = static_cast<int32_t>(std::find(glacettes.begin(), glacettes.end(), source) - glacettes.begin());
  const int32_t n = GlacettesCount();
  std::vector<std::pair<engine::Ref<Glacette>, engine::Ref<Glacette>>> pairs;
  // Runs until both sides are used up, with null where one side has ended. For source 1 of 5
  // treats the pairs are (0, 2), (null, 3) and (null, 4).
  for (int32_t k = 1; s - k >= 0 || s + k < n; ++k)
    pairs.emplace_back(s - k >= 0 ? glacettes[static_cast<size_t>(s - k)] : nullptr,
                       s + k < n ? glacettes[static_cast<size_t>(s + k)] : nullptr);
  source->AddBombTexture(texture);
  for (auto& [behind, ahead] : pairs) {
    // The source is textured at once and the pairs follow one step apart, so the third pair waits
    // about 0.18 s.
    co_await engine::WaitForSeconds(TextureBombStep);
    if (behind) behind->AddBombTexture(texture);
    if (ahead) ahead->AddBombTexture(texture);
  }
}

}  // namespace Main::CoreModule
