/*
 * Carries a won level to the next one in a single coroutine: a delay, the payout of the run's
 * money, a progression reward, the tournament board, then the transition to a standard level. The
 * payout, reward and board each have a condition and are passed over when it fails. A tournament
 * lookup runs alongside and reports only through a flag, read once the payout and reward are over.
 * The video events likewise only set flags, which the payout polls each frame.
 */
#include "game/screens/AdsSequencer.h"
#include "game/helpers/GameObjectExtensions.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Task.h"
#include "game/content/economy/ProgressionRewardUtils.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/camera/CameraController.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/screens/EndOfLevelTournament.h"
#include "game/screens/Money.h"
#include "game/screens/MoneyTransfer.h"
#include "game/screens/ProgressionReward.h"
#include "game/screens/RVMeter.h"
#include "game/services/AdsHandler.h"
#include "game/services/GDPRHelper.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::GameController;
using CoreModule::GameState;
using CoreModule::PlayerInfo;

namespace {

// Read afresh at each use: the run's money no longer grows once the level is won.
int32_t RunMoney() {
  return CoreModule::MoneyTracker::Instance ? CoreModule::MoneyTracker::Instance->MoneyEarned() : 0;
}

// The balance is written first; the flight only animates the counter toward it.
void Credit(int32_t amount, MoneyTransferSource flow) {
  PlayerInfo::SetMoney(PlayerInfo::Money() + amount);
  if (MoneyTransfer::Instance) MoneyTransfer::Instance->TransferMoney(amount, flow);
}

void HideMoneyCounter() {
  if (Money::Instance) SetShown(Money::Instance->content, false);
}

// Either state ends the payout's wait: Selected leads to the video, Passed to the plain amount.
bool MeterDecided(const RVMeter& meter) {
  return meter.State() == RVMeterState::Selected || meter.State() == RVMeterState::Passed;
}
}  // namespace

AdsSequencer::AdsSequencer() {
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &AdsSequencer::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &AdsSequencer::OnRewardedAdHidden);
  ListenWhileEnabled(GameController::StateUpdated, &AdsSequencer::OnGameStateUpdated);
}

void AdsSequencer::OnGameStateUpdated(GameState state) {
  if (state == GameState::Win) StartCoroutine(EndOfLevel());
}

void AdsSequencer::OnRewardedAdCompleted() {
  // The facade's events also fire for videos started elsewhere; the flag limits this to the one
  // the payout started.
  if (processingAdsCallbacks) rewardedAdCompleted = true;
}

void AdsSequencer::OnRewardedAdHidden() {
  if (!processingAdsCallbacks) return;
  // This closes the window, so a completion counts only if it is reported before the hide.
  processingAdsCallbacks = false;
  rewardedAdHidden = true;
}

// A routine of this component, so an answer that comes after the level was replaced touches nothing.
engine::Routine AdsSequencer::SetTryShowTournamentAsync() {
  ITournamentStatus* status = ITournamentStatus::Current;
  if (!status) co_return;
  try {
    const engine::Task<std::optional<Tournament>> lookup = status->GetLastTournamentJoined();
    const std::optional<Tournament> joined = co_await lookup;
    // The client may have gone while the call ran.
    if (ITournamentStatus::Current != status) co_return;
    // A tournament that is no longer active still earns the board while its results are pending.
    if (joined && (status->IsActive(*joined) || status->ResultsPending())) tryShowTournament = true;
  } catch (...) {
    // A failed server call leaves the board unasked for.
  }
}

engine::Routine AdsSequencer::EndOfLevel() {
  // Started before the delay so the server call overlaps the waits; an answer that comes after the
  // board check below shows no board.
  StartCoroutine(SetTryShowTournamentAsync());
  co_await engine::WaitForSeconds(FinishDelay);
  while (GDPRHelper::GDPRPromptActive()) co_await engine::NextFrame();

  SequenceBegin();
  SetShown(content, true);
  if (CoreModule::CameraController::Instance) CoreModule::CameraController::Instance->DisableMainCamera();
  if (eolLeaderboard) eolLeaderboard->TryPopulate();

  if (RunMoney() >= 1 && rvMeter) {
    engine::Routine payout = Payout();
    co_await std::move(payout);
  }

  if (CoreModule::ProgressionRewardUtils::IsRewardAvailable() && progressionReward) {
    HideMoneyCounter();
    SetShown(raycastBlocker, false);
    if (rvMeter) rvMeter->Hide();
    progressionReward->Show();
    while (progressionReward->State() != ProgressionRewardState::Complete) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(AfterProgressionDelay);
  }

  if (tryShowTournament && eolLeaderboard && eolLeaderboard->IsPopulated()) {
    engine::Routine board = ShowTournamentBoard();
    co_await std::move(board);
  }

  if (CoreModule::TransitionsHandler::Instance)
    CoreModule::TransitionsHandler::Instance->Transition(CoreModule::LevelType::LevelStandard);
}

engine::Routine AdsSequencer::Payout() {
  rvMeter->Show();
  while (!MeterDecided(*rvMeter)) co_await engine::NextFrame();
  SetShown(raycastBlocker, true);

  if (rvMeter->State() == RVMeterState::Passed) {
    const int32_t money = RunMoney();
    ClickedSkip(money);
    Credit(money, MoneyTransferSource::SkipRVFlow);
    co_await engine::WaitForSeconds(PayoutDelay);
    co_return;
  }

  // With a multiplier of 3 and 40 earned, a completed video credits 120 in total; an uncompleted
  // one credits the plain 40.
  const int32_t multiplier = rvMeter->MultiplierValue();
  ClickedMultiplier(multiplier, multiplier * RunMoney());
  co_await engine::WaitForSeconds(MultiplierVideoDelay);
  // With no video ready, both flags stay false and the run falls through to the plain credit.
  if (AdsHandler::RewardedAdReady()) {
    // Raised before the call, because a hide reported while it is down is ignored and the loop
    // below would then never end.
    processingAdsCallbacks = true;
    AdsHandler::Instance->ShowRewardedAd(Placement);
    while (!rewardedAdHidden) co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(AfterVideoDelay);
  if (rewardedAdCompleted) {
    const int32_t coins = multiplier * RunMoney();
    Credit(coins, MoneyTransferSource::CommitRVFlow);
    CoinsMultiplierGranted(multiplier, coins);
  } else {
    Credit(RunMoney(), MoneyTransferSource::SkipRVFlow);
  }
  co_await engine::WaitForSeconds(PayoutDelay);
}

engine::Routine AdsSequencer::ShowTournamentBoard() {
  // Left up, the payout's blocker and the meter would lie over the board's continue button.
  SetShown(raycastBlocker, false);
  if (rvMeter) rvMeter->Hide();
  HideMoneyCounter();
  if (progressionReward) progressionReward->Hide();
  // Set before the board appears, so that a continue can only come after it; the wait lasts until
  // the flag is cleared from outside this coroutine.
  awaitingEOLLeaderboardContinue = true;
  SetShown(eolLeaderboard->content, true);
  while (awaitingEOLLeaderboardContinue) co_await engine::NextFrame();
}

}  // namespace Main::UIModule
