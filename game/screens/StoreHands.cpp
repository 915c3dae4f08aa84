/*
 * Supplies the shared tab with the hand catalogue and the player's hands, and shows a hand by
 * passing its id to the preview. Unlike the treats tab, it does no work on the model once it is
 * made.
 */
#include "game/screens/StoreHands.h"

#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/screens/ItemPreview.h"
#include "game/screens/Store.h"

namespace Main::UIModule {

using CoreModule::HandsDataDistributor;

ElementType StoreHands::Kind() const { return ElementType::Hand; }
int32_t StoreHands::ItemsCount() const { return HandsDataDistributor::HandsCount(); }
int32_t StoreHands::EquippedId() const { return CoreModule::PlayerInfo::HandID(); }
std::vector<int32_t> StoreHands::OwnedIds() const { return CoreModule::PlayerInfo::UnlockedHands(); }
bool StoreHands::IsWaiting(int32_t id) const { return HandsDataDistributor::IsHandReadyToUnlockByRV(id); }

// The preview instances the hand's template on its stage, on the layer only its camera draws.
void StoreHands::ShowcaseHand(int32_t id) {
  if (preview) preview->Show({CoreModule::ItemType::Hand, id});
}

// Asks the preview each time, so this class keeps no pointer that could outlive the instance.
engine::GameObject* StoreHands::MainShowcaseObject() const { return preview ? preview->ShowcaseObject() : nullptr; }

}  // namespace Main::UIModule
