/*
 * Builds the table that ties each entity id to a C++ class, a template path and a function that
 * attaches that class to a game object. Row makes one entry from a class, an id and a short name,
 * and RegisterEntityKinds hands the finished list to EntitiesInfo in a single call. Entity::ID
 * later finds its id through the class recorded here, so the table has to be registered before ids
 * are asked for.
 */
#include "game/entities/EntityKinds.h"

#include "engine/scene/GameObject.h"
#include "game/content/registry/EntitiesInfo.h"
#include "game/entities/carriers/CollectableCarriers.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/channels/Lever.h"
#include "game/entities/channels/PerpendicularRunway.h"
#include "game/entities/channels/Receivers.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/finish/FinishLine.h"
#include "game/entities/obstacles/Obstacles.h"
#include "game/entities/obstacles/SpikesGate.h"
#include "game/entities/pickups/Pickups.h"
#include "game/entities/pinatas/Pinatas.h"
#include "game/entities/runway/RunwayPieces.h"
#include "game/entities/stations/DecorStations.h"
#include "game/entities/stations/Dispensers.h"
#include "game/entities/stations/FinishingStations.h"
#include "game/entities/stations/SauceStations.h"

namespace Main::CoreModule {

namespace {

// T must derive from Entity, because the component it adds is returned as an Entity*. Only the
// last part of the path is passed in: Row<Runway>(0, "runway") yields
// "Prefabs/Core/Entities/runway".
template <class T>
EntitiesInfo::EntityData Row(int32_t id, const char* name) {
  // The type index names exactly T, and Entity::ID searches with the object's own run-time class,
  // so a subclass needs its own row and is not found under its base. The lambda captures nothing,
  // since T is already fixed by the instantiation.
  return EntitiesInfo::EntityData(id, std::type_index(typeid(T)), std::string("Prefabs/Core/Entities/") + name,
                                  [](engine::GameObject& go) -> Entity* { return go.AddComponent<T>(); });
}

}  // namespace

void RegisterEntityKinds() {
  // Ids are written out rather than taken from the position in the list, so a row can be inserted
  // in a gap without renumbering the others. Keep each id and each class to one row, or a lookup
  // by either would be ambiguous.
  EntitiesInfo::RegisterRows({
      Row<Runway>(0, "runway"),
      Row<RunwayHalf>(1, "runway-half"),
      Row<RunwayNarrowSide>(2, "runway-narrow-side"),
      Row<RunwayNarrowCenter>(3, "runway-narrow-center"),
      Row<RunwayCenterHole>(4, "runway-center-hole"),
      Row<JuiceDispenser>(100, "juice-dispenser"),
      Row<IceCreamDispenser>(101, "ice-cream-dispenser"),
      Row<ChocolateIceCreamDispenser>(102, "ice-cream-chocolate-dispenser"),
      Row<FrozenYogurtDispenser>(110, "frozen-yogurt-dispenser"),
      Row<CollectableMold>(200, "mold"),
      Row<CustomCollectableMold>(201, "custom-mold"),
      Row<CollectableIceCreamCone>(205, "ice-cream-cone"),
      Row<CollectableFlexIceCreamCone>(206, "flex-icecream-cone"),
      Row<CollectableSundae>(207, "sundae"),
      Row<CollectableFrozenYogurt>(210, "frozen-yogurt"),
      Row<CollectableMoldsRotator>(230, "molds-rotator"),
      Row<MoldsTrack>(240, "molds-track"),
      Row<ItemsDispenser>(241, "items-dispenser"),
      Row<Pinata>(250, "pinata"),
      Row<GoldenPinata>(251, "golden-pinata"),
      Row<TextureBombSpawner>(300, "texture-bomb-spawner"),
      Row<CollectableCoin>(350, "coin"),
      Row<ToppingDispenser>(400, "topping-dispenser"),
      Row<SauceDispenser>(430, "sauce-dispenser"),
      Row<GlitterSpray>(435, "glitter-spray"),
      Row<OrnamentInserter>(440, "ornament-inserter"),
      Row<FruitsKitchen>(450, "fruits-kitchen"),
      Row<DippingPoolHalf>(461, "dipping-pool-half"),
      Row<ShakeStation>(470, "shake-station"),
      Row<PowerUpDispenser>(490, "power-up-dispenser"),
      Row<FreezerWhole>(500, "freezer-whole"),
      Row<FreezerHalf>(501, "freezer-half"),
      Row<ObstacleSpike>(600, "spike"),
      Row<SpikesRotator>(630, "spikes-rotator"),
      Row<SpikesSlider>(635, "spikes-slider"),
      Row<SpikesGate>(640, "spikes-gate"),
      Row<Flamethrower>(660, "flamethrower"),
      Row<AlternatingFlamethrowers>(661, "flamethrowers-alternating"),
      Row<TriggerButton>(800, "trigger-button"),
      Row<LeverEmitter>(801, "lever-emitter"),
      Row<MoldsPlatformTriggerReceiver>(805, "molds-platform-trigger-receiver"),
      Row<PowerUpPlatformTriggerReceiver>(806, "power-up-platform-trigger-receiver"),
      Row<BridgeTriggerReceiver>(810, "bridge-trigger-receiver"),
      Row<PerpendicularRunwayLeverReceiver>(815, "perpendicular-runway-lever-receiver"),
      Row<FinishLine>(900, "finish-line"),
  });
}

}  // namespace Main::CoreModule
