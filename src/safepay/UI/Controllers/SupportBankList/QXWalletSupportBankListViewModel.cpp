/*
 * Fetches the banks of the current order's merchant number and keeps them as two lists, of which
 * the selected card type shows one. Row count, name, picture and code are all read from that shown
 * list, so the type has to be set before the table reloads. A tap comes back as a row, is turned
 * into a bank code and goes to the pick callback, if there is one.
 */
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewModel.h"

#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"

namespace qxw {

namespace {
// A missing list gives an empty one, and entries that are not bank items are dropped, so later
// code never meets a null bank.
std::vector<std::shared_ptr<QXWalletBankItem>> banksOf(const std::shared_ptr<px::MutableArray>& list) {
    std::vector<std::shared_ptr<QXWalletBankItem>> out;
    if (!list) return out;
    for (const px::Value& v : list->array())
        if (auto bank = std::dynamic_pointer_cast<QXWalletBankItem>(v.object())) out.push_back(bank);
    return out;
}
}  // namespace

std::shared_ptr<QXWalletSupportBankListViewModel> QXWalletSupportBankListViewModel::create() {
    return std::shared_ptr<QXWalletSupportBankListViewModel>(new QXWalletSupportBankListViewModel());
}

void QXWalletSupportBankListViewModel::queryBankList(std::function<void(const px::ErrorRef& error)> completion) {
    auto payInfo = QXWalletPayInfo::create();
    auto main = QXWalletPayMainManager::getInstance();
    // Without a running order the request goes out with sp_no as a new pay info has it.
    if (main->orderInfo) payInfo->sp_no = main->orderInfo->sp_no;
    payInfo->requestType = cardInfoRequestType;
    // Held weakly, so the request does not keep the view model alive. If it has gone, the lists
    // are dropped but the completion still runs.
    std::weak_ptr<QXWalletSupportBankListViewModel> weak = self<QXWalletSupportBankListViewModel>();
    TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->queryChannelBankListWithBlock(
        payInfo,
        [weak, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletChannelBankListResult>& r) {
            auto me = weak.lock();
            auto credit = r ? banksOf(r->creditList) : std::vector<std::shared_ptr<QXWalletBankItem>>();
            auto debit = r ? banksOf(r->debitList) : std::vector<std::shared_ptr<QXWalletBankItem>>();
            // One filled list is enough: no credit and three debit banks count as success, both
            // lists empty as failure.
            if (!error && r && (!credit.empty() || !debit.empty())) {
                if (me) {
                    // Stored before the completion runs, because the page reads the lists inside
                    // it.
                    me->creditCardBankList = std::move(credit);
                    me->savingCardBankList = std::move(debit);
                }
                if (completion) completion(nullptr);
                return;
            }
            if (completion) completion(px::Error::create(px::String::empty(), -1));
        });
}

void QXWalletSupportBankListViewModel::cancelBankListQuery() {
    TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->cancelBankListRequest();
}

// False when both lists are empty, so the page then falls back to the credit tab.
bool QXWalletSupportBankListViewModel::shouldSwitchToSavingCard() const {
    return creditCardBankList.empty() && !savingCardBankList.empty();
}

long QXWalletSupportBankListViewModel::numberOfRowsInSection() const { return static_cast<long>(shownList().size()); }

std::shared_ptr<QXWalletBankItem> QXWalletSupportBankListViewModel::bankItemAtIndexPath(
    const px::ui::IndexPath& ip) const {
    const auto& list = shownList();
    // The sign is tested before the cast, since -1 as a size_t would be a huge number. In a list
    // of three, rows 0 to 2 give a bank; -1 and 3 give null.
    if (ip.row < 0 || static_cast<size_t>(ip.row) >= list.size()) return nullptr;
    return list[static_cast<size_t>(ip.row)];
}

px::String QXWalletSupportBankListViewModel::bankImageUrlAtIndexPath(const px::ui::IndexPath& ip) const {
    auto bank = bankItemAtIndexPath(ip);
    return bank ? bank->bankUrl : px::String();
}

px::String QXWalletSupportBankListViewModel::banknameAtIndexPath(const px::ui::IndexPath& ip) const {
    auto bank = bankItemAtIndexPath(ip);
    return bank ? bank->bankName : px::String();
}

// Hands the pick over as a side effect and returns whether the page should close. Without a
// callback nothing happens; with one, a row outside the list passes a nil code and still closes
// the page.
bool QXWalletSupportBankListViewModel::shouldPopViewController(const px::ui::IndexPath& ip) {
    if (!selectBankBlock) return false;
    auto bank = bankItemAtIndexPath(ip);
    selectBankBlock(bank ? bank->bankCode : px::String());
    return true;
}

}  // namespace qxw
