/*
 * Publishes the provider through three static pointers, its own and those of two interfaces, for
 * as long as it lives, and answers whether a tournament is still running or has results pending.
 */
#include "game/online/NakamaServiceProvider.h"

#include "engine/core/DateTime.h"
#include "engine/scene/GameObject.h"
#include "game/helpers/PublishedInstance.h"
#include "game/online/TournamentPreferences.h"

namespace Main {

bool NakamaServiceProvider::IsTournamentActive(const Tournament& tournament) {
  return engine::DateTime::UtcNow().ToUnixTimeSeconds() < tournament.endActive;
}

bool NakamaServiceProvider::ResultsPending() const { return TournamentPreferences::TournamentResultsPending(); }

void NakamaServiceProvider::Awake() {
  // A duplicate leaves here, before it could take over the two interface pointers.
  if (!ClaimServiceInstance(this, Instance)) return;
  CoreModule::ITournamentScore::Current = this;
  UIModule::ITournamentStatus::Current = this;
}

void NakamaServiceProvider::OnDestroy() {
  // Destroying a duplicate changes none of the three, as they point to the live provider.
  ReleaseInstance(this, Instance);
  ReleaseInstance(this, CoreModule::ITournamentScore::Current);
  ReleaseInstance(this, UIModule::ITournamentStatus::Current);
}

}  // namespace Main
