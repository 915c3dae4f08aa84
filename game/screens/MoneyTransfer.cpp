#include "game/screens/MoneyTransfer.h"

#include "game/helpers/PublishedInstance.h"

namespace Main::UIModule {

void MoneyTransfer::Awake() { Instance = this; }

void MoneyTransfer::OnDestroy() { ReleaseInstance(this, Instance); }

void MoneyTransfer::TransferMoney(int32_t, MoneyTransferSource) {}

std::vector<int32_t> MoneyTransfer::SplitIntoStacks(int32_t, int32_t, int) { return {}; }

int32_t MoneyTransfer::CoinsPerStack(int32_t) { return 0; }

engine::Routine MoneyTransfer::Flight(engine::RectTransform*, int32_t, MoneyTransferSource) { co_return; }

}  // namespace Main::UIModule
