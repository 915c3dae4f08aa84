/*
 * Runs the store: two tabs of items, a random unlock for coins or a video, and a specific unlock
 * for a video. Opening it builds the content once, draws the buttons and notes the equipped items,
 * so that closing can tell whether the look changed. A video purchase spans several calls: the
 * item and its source are stored before the video starts, the completed callback sets a flag, and
 * the hidden callback awards the item. All unlocks end in AwardItem, which saves ownership and
 * shows the item. While the store is visible, a poll redraws it when video readiness changes.
 */
#include "game/screens/Store.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/helpers/CollectionsExtensions.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/helpers/PublishedInstance.h"
#include "game/screens/ItemUnlockedShowcase.h"
#include "game/screens/LockableButton.h"
#include "game/screens/StoreGlacettes.h"
#include "game/screens/StoreHands.h"
#include "game/screens/TimedReward.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::Game;
using CoreModule::ItemInfo;
using CoreModule::ItemType;
using CoreModule::PlayerInfo;
using CoreModule::RewardsInfo;

namespace {

/// What a cell's kind reads and writes in the player record, so treats and hands share one path.
struct ItemKind {
  int32_t (*equipped)();
  void (*equip)(int32_t);
  std::vector<int32_t> (*owned)();
  void (*setOwned)(const std::vector<int32_t>&);
  // Tells whether an item not yet owned may be unlocked by a video from its own cell.
  bool (*waitsForVideo)(int32_t);
  // Raised with the id after the player equips an item of this kind.
  engine::Event<int32_t>* selected;
};

const ItemKind& KindOf(ElementType type) {
  // Built once and returned by reference, so callers can hold on to the result.
  static const ItemKind glacettes{&PlayerInfo::GlacetteID,
                                  &PlayerInfo::SetGlacetteID,
                                  &PlayerInfo::UnlockedGlacettes,
                                  &PlayerInfo::SetUnlockedGlacettes,
                                  &CoreModule::GlacettesDataDistributor::IsGlacetteReadyToUnlockByRV,
                                  &Store::GlacetteSelected};
  static const ItemKind hands{&PlayerInfo::HandID,
                              &PlayerInfo::SetHandID,
                              &PlayerInfo::UnlockedHands,
                              &PlayerInfo::SetUnlockedHands,
                              &CoreModule::HandsDataDistributor::IsHandReadyToUnlockByRV,
                              &Store::HandSelected};
  return type == ElementType::Hand ? hands : glacettes;
}

ElementType ElementOf(ItemType type) { return type == ItemType::Hand ? ElementType::Hand : ElementType::Glacette; }

bool Owns(const ItemKind& kind, int32_t id) {
  const std::vector<int32_t> owned = kind.owned();
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

/// Runs f on the tab that shows that kind, when the store has it.
template <class F>
void OnTab(Store& store, ElementType type, F f) {
  if (type == ElementType::Hand) {
    if (store.storeHands) f(*store.storeHands);
  } else if (store.storeGlacettes) {
    f(*store.storeGlacettes);
  }
}

enum StoreConfiguration ConfigurationNow() {
  return AdsHandler::RewardedAdReady() ? StoreConfiguration::RewardedAdReady : StoreConfiguration::RewardedAdNotReady;
}

bool SomethingUnlockable() { return Game::TotalUnlockableItemsCount() > 0; }

}  // namespace

Store::Store() {
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &Store::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &Store::OnRewardedAdHidden);
  ListenWhileEnabled(CoreModule::TimedReward::RewardReady, &Store::OnTimedRewardReady);
}

void Store::Awake() {
  Instance = this;
  selectedGlacetteOnShow = PlayerInfo::GlacetteID();
  selectedHandOnShow = PlayerInfo::HandID();
}

void Store::OnDestroy() { ReleaseInstance(this, Instance); }

void Store::EnsureContent() {
  // The click listeners are added right after the build, since the buttons may not exist earlier.
  // Once content is set, later calls stop here and do not subscribe twice.
  if (content || !buildContent) return;
  buildContent(*this);
  if (unlockRVButton) ListenWhileEnabled(unlockRVButton->Clicked, &Store::OnUnlockRVClicked);
  if (unlockCoinsButton) ListenWhileEnabled(unlockCoinsButton->Clicked, &Store::OnUnlockCoinsClicked);
}

void Store::Update() {
  if (!content || !content->activeInHierarchy()) return;
  const float now = engine::Time::time();
  // Readiness is checked at most once per PollInterval, and the redraw below is skipped unless it
  // differs from what was last seen.
  if (now - pollAdReadyTimeStamp < PollInterval) return;
  pollAdReadyTimeStamp = now;
  const enum StoreConfiguration seen = ConfigurationNow();
  if (seen == storeConfiguration) return;
  storeConfiguration = seen;
  Refresh();
}

void Store::UpdateUnlockButtons() {
  // With nothing left to unlock, neither button has a purpose, so both are hidden.
  if (!SomethingUnlockable()) {
    if (unlockCoinsButton) unlockCoinsButton->Hide();
    if (unlockRVButton) unlockRVButton->Hide();
    return;
  }
  if (unlockCoinsButton) {
    unlockCoinsButton->Show();
    // Exactly the price is enough: with a cost of 300, 299 locks the button and 300 does not.
    unlockCoinsButton->Lock(PlayerInfo::Money() < Game::ItemUnlockCost());
  }
  if (unlockRVButton) {
    unlockRVButton->Show();
    const bool timerReady = CoreModule::TimedReward::Instance && CoreModule::TimedReward::Instance->IsRewardReady();
    const bool free = RewardsInfo::RandomItemsPurchasedWithRVCount() <= 0;
    // The first unlock needs neither video nor timer. After that both must be ready, so a loaded
    // video with the timer still running leaves the button locked.
    unlockRVButton->Lock(!free && !(AdsHandler::RewardedAdReady() && timerReady));
  }
}

void Store::RedrawActiveTab() {
  OnTab(*this, tab == StoreTab::Hands ? ElementType::Hand : ElementType::Glacette,
        [](auto& shown) { shown.ResetShowcaseElementsBackgrounds(); });
}

void Store::Refresh() {
  UpdateUnlockButtons();
  RedrawActiveTab();
}

void Store::ShowStore() {
  EnsureContent();
  SetShown(content, true);
  // Records what this drawing is based on, so the first poll does not redraw for a state already
  // shown.
  storeConfiguration = ConfigurationNow();
  Refresh();
  pollAdReadyTimeStamp = engine::Time::time();
  ShowGlacettesMenu();
  // The baseline for HideStore: switching to another item and back again counts as unchanged.
  selectedGlacetteOnShow = PlayerInfo::GlacetteID();
  selectedHandOnShow = PlayerInfo::HandID();
  isOpen = true;
  Open.Invoke();
  SendInteractionFeedback();
}

void Store::HideStore() {
  isOpen = false;
  SendInteractionFeedback();
  Close.Invoke();
  const bool unchanged =
      PlayerInfo::GlacetteID() == selectedGlacetteOnShow && PlayerInfo::HandID() == selectedHandOnShow;
  const bool won = CoreModule::GameController::Instance &&
                   CoreModule::GameController::Instance->State() == CoreModule::GameState::Win;
  // The new look only reaches the run through a fresh level; under the fade the store stays up.
  if (!unchanged && !won && CoreModule::TransitionsHandler::Instance) {
    CoreModule::TransitionsHandler::Instance->Transition(CoreModule::LevelType::LevelStandard);
    // Content stays active on this path, because loading the level replaces the scene under the
    // fade.
    return;
  }
  SetShown(content, false);
}

void Store::ShowGlacettesMenu() { ShowTab(StoreTab::Glacettes); }

void Store::ShowHandsMenu() { ShowTab(StoreTab::Hands); }

void Store::ShowTab(StoreTab shown) {
  const bool hands = shown == StoreTab::Hands;
  const std::vector<engine::Color>& colors = hands ? storeHandsBackground : storeGlacettesBackground;
  // Both gradient colors are needed, so a shorter list leaves the background as it is.
  if (backgroundImage && colors.size() >= 2) {
    engine::Material& material = backgroundImage->material();
    material.SetColor(TopColorProperty, colors[0]);
    material.SetColor(BottomColorProperty, colors[1]);
  }
  if (hands) {
    // The other tab is hidden before this one is reset and shown, so the two do not overlap.
    if (storeGlacettes) storeGlacettes->Hide();
    if (storeHands) storeHands->ResetAndShow();
  } else {
    if (storeHands) storeHands->Hide();
    if (storeGlacettes) storeGlacettes->ResetAndShow();
  }
  SetShown(glacettesTabOverlay, !hands);
  SetShown(handsTabOverlay, hands);
  if (showcaseStarburstImage)
    showcaseStarburstImage->SetColor(hands ? handShowcaseStarburstColor : glacetteShowcaseStarburstColor);
  // RedrawActiveTab relies on this to know which tab to refresh.
  tab = shown;
  UpdateUnlockButtons();
  SendInteractionFeedback();
}

// Needs at least one unlockable item, which the click handlers check first. From two items and the
// target, one of the two is drawn; if only the target is left, it is the result.
ItemInfo Store::GetRandomReward() const {
  const ItemInfo target = RewardsInfo::ProgressionReward();
  std::vector<ItemInfo> items = Game::GetAllUnlockableItems();
  // The progression bar's target is handed out only once nothing else is left.
  if (items.size() > 1) {
    auto found = std::find(items.begin(), items.end(), target);
    if (found != items.end()) items.erase(found);
  }
  return CollectionsExtensions::GetRandom(items);
}

void Store::AwardItem(ItemInfo item) {
  const ElementType type = ElementOf(item.ItemType);
  const ItemKind& kind = KindOf(type);
  std::vector<int32_t> owned = kind.owned();
  // An item already owned is not added again, but its tab and showcase still appear. The item is
  // not equipped here.
  if (std::find(owned.begin(), owned.end(), item.Value) == owned.end()) {
    owned.push_back(item.Value);
    kind.setOwned(owned);
  }
  if (type == ElementType::Hand) ShowHandsMenu();
  else ShowGlacettesMenu();
  // Comes after the tab switch, which resets the showcase and would otherwise undo the centering.
  OnTab(*this, type, [&](auto& shown) { shown.CenterShowcase(item.Value); });
  if (itemUnlockedShowcase) itemUnlockedShowcase->ShowcaseItem(item);
}

void Store::OnUnlockCoinsClicked() {
  if (!SomethingUnlockable()) return;
  // Read once, so the check, the charge and the event agree: 500 coins at a price of 300 leave 200
  // and report -300.
  const int32_t price = Game::ItemUnlockCost();
  if (PlayerInfo::Money() < price) return;
  PlayerInfo::SetMoney(PlayerInfo::Money() - price);
  const ItemInfo item = GetRandomReward();
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(RewardsInfo::RandomItemsPurchasedWithCoinsCount() + 1);
  AwardItem(item);
  CoinsSpentViaStore.Invoke(-price);
  RandomItemUnlockedWithCoins.Invoke(item);
}

void Store::OnUnlockRVClicked() {
  // The timer is not tested in this handler; it acts through the lock, since a locked button does
  // not raise Clicked.
  if (!SomethingUnlockable()) return;
  if (RewardsInfo::RandomItemsPurchasedWithRVCount() <= 0) {
    // The first video unlock is a gift: no video, but it starts the cooldown like any other.
    RewardsInfo::SetRandomItemsPurchasedWithRVCount(1);
    const ItemInfo item = GetRandomReward();
    AwardItem(item);
    RandomItemUnlockedWithRV.Invoke(item);
    storeConfiguration = ConfigurationNow();
    // The count has just become 1, so the button now follows the video and timer rule.
    Refresh();
    return;
  }
  if (!AdsHandler::RewardedAdReady()) return;
  // Blocks other presses until the hidden callback, so the stored item and source cannot be
  // replaced during the video.
  SetShown(raycastBlockerOverlay, true);
  awaitingAdCallback = true;
  // Drawn before the video, so the item paid for is the one the player was offered.
  rvUnlockedItem = GetRandomReward();
  rewardedAdSource = RewardedAdSource::Random;
  AdsHandler::Instance->ShowRewardedAd(RandomItemPlacement);
}

void Store::OnElementSelected(ElementType type, int32_t id) {
  const ItemKind& kind = KindOf(type);
  const bool owned = Owns(kind, id);
  // Pressing the item already equipped falls through to the next test and does nothing. Another
  // owned item is equipped at once, and an item not owned can lead to a video.
  if (owned && id != kind.equipped()) {
    kind.equip(id);
    OnTab(*this, type, [](auto& shown) {
      shown.ResetMainShowcase();
      shown.ResetShowcaseElementsBackgrounds();
    });
    kind.selected->Invoke(id);
    SendInteractionFeedback();
    return;
  }
  // An item that is not open to a video unlock, or a press with no video ready, ends here without
  // feedback.
  if (owned || !kind.waitsForVideo(id) || !AdsHandler::RewardedAdReady()) return;
  rvUnlockedItem = {type == ElementType::Hand ? ItemType::Hand : ItemType::Glacette, id};
  SetShown(raycastBlockerOverlay, true);
  // The source decides later which event is raised and whether the count of random unlocks goes
  // up; a specific unlock leaves that count alone.
  rewardedAdSource = RewardedAdSource::Specific;
  awaitingAdCallback = true;
  SendInteractionFeedback();
  AdsHandler::Instance->ShowRewardedAd(SpecificItemPlacement);
}

void Store::OnRewardedAdCompleted() {
  // Completions of videos started by other screens are ignored.
  if (awaitingAdCallback) rewardedAdCompleted = true;
}

void Store::OnRewardedAdHidden() {
  if (!awaitingAdCallback) return;
  // Cleared before the award, so a repeated hidden event cannot grant the item again.
  awaitingAdCallback = false;
  if (rewardedAdCompleted) {
    // Reset for the next purchase; otherwise a later video closed early would still count as
    // completed.
    rewardedAdCompleted = false;
    const bool random = rewardedAdSource == RewardedAdSource::Random;
    // Counted before the award and the refresh, so the buttons are redrawn with the new count.
    if (random) RewardsInfo::SetRandomItemsPurchasedWithRVCount(RewardsInfo::RandomItemsPurchasedWithRVCount() + 1);
    AwardItem(rvUnlockedItem);
    (random ? RandomItemUnlockedWithRV : SpecificItemUnlockedWithRV).Invoke(rvUnlockedItem);
  }
  // The next poll finds out whether another video is ready.
  storeConfiguration = StoreConfiguration::RewardedAdNotReady;
  Refresh();
  // Lifted whether or not the video was completed, so the store can be used again.
  SetShown(raycastBlockerOverlay, false);
}

// The timer affects only the lock of the video button, so the item cells need no redraw.
void Store::OnTimedRewardReady() { UpdateUnlockButtons(); }

}  // namespace Main::UIModule
