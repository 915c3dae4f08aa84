/*
 * Runs buildContent while there is no content yet; without a callback nothing happens.
 */
#include "game/online/EOLLeaderboard.h"

namespace Main::UIModule {

void EOLLeaderboard::TryPopulate() {
  if (!content && buildContent) buildContent(*this);
}

}  // namespace Main::UIModule
