#include "CashDeskUser.h"

#include <memory>
#include <vector>

#include <px/base/Format.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

namespace demo {

using namespace qxw;

namespace {

constexpr int32_t kDebitCard = 2;

std::shared_ptr<QXWalletCashDeskViewController> deskOf(const px::ui::ViewControllerRef& vc) {
    return std::dynamic_pointer_cast<QXWalletCashDeskViewController>(vc);
}

// The first card of the desk's offer that pays with the password alone: usable, complete, a
// debit card without an SMS step.
std::shared_ptr<QXWalletCardInfo> payingCard(const std::shared_ptr<QXWalletCashDeskViewController>& desk) {
    auto item = desk && desk->viewModel() ? desk->viewModel()->payItem() : nullptr;
    if (!item || !item->bindCardArray) return nullptr;
    for (std::size_t i = 0; i < item->bindCardArray->count(); ++i) {
        auto card = item->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>();
        if (card && card->card_state && !card->needComplete && card->cardType == kDebitCard && !card->pay_need_sms_code)
            return card;
    }
    return nullptr;
}

}  // namespace

px::ui::ViewControllerRef findCashDesk(const px::ui::ViewControllerRef& vc) {
    if (!vc) return nullptr;
    if (deskOf(vc)) return vc;
    std::vector<px::ui::ViewControllerRef> next = vc->childViewControllers();
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(vc))
        next.insert(next.end(), nav->viewControllers().begin(), nav->viewControllers().end());
    next.push_back(vc->presentedViewController());
    if (auto stackRoot = std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(vc);
        stackRoot && stackRoot->loader())
        next.push_back(stackRoot->loader()->navigationController());
    for (const auto& c : next) {
        if (auto found = findCashDesk(c)) return found;
    }
    return nullptr;
}

px::String cashDeskCardText(const px::ui::ViewControllerRef& desk) {
    auto card = payingCard(deskOf(desk));
    return card ? px::format("%@ %@", card->bankName, card->card_no) : px::String();
}

void payAtCashDesk(const px::ui::ViewControllerRef& screen, const px::String& password,
                   std::function<void(bool paid, const px::String& message)> done) {
    auto mm = QXWalletPayMainManager::getInstance();
    auto card = payingCard(deskOf(screen));
    if (!card || !mm->orderInfo) {
        done(false, "the cash desk offers no card to pay with");
        return;
    }
    auto info = QXWalletPayInfo::create();
    info->orderInfo = mm->orderInfo;
    info->userInfo = QXWalletUserInfo::create();
    info->userInfo->mobilePassword = password;
    info->setCardInfo(card);
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->payBlock(
        info, [info, done = std::move(done)](const std::shared_ptr<QXWalletPayResultInfo>& result) {
            info->userInfo->mobilePassword = px::String();
            auto mm = QXWalletPayMainManager::getInstance();
            if (!result || result->resultCode != 0 || !mm->orderInfo) {
                done(false, result ? result->retMsg : px::String("no answer"));
                return;
            }
            // The result screen's announcement of a settled pay.
            QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
                0, px::format(kQXWalletPayResultDescFormat, 0, mm->orderInfo->order_no, mm->orderInfo->notify),
                nullptr);
            done(true, px::String());
        });
}

}  // namespace demo
