// The entries that pay without an order string: a balance recharge and the B-scan-C pays.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include <px/rt/Hooks.h>

#include <px/rt/Responds.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletBScanCSmallAmoutItem.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"

namespace qxw {

// ---- balance recharge --------------------------------------------------------------------------

void QXWalletPayMainManager::qxWalletRechargeEnterWithOrderInfo(const px::String& amountInYuan) {
    PX_HOOK_POINT(this, kClassName, "qxWalletRechargeEnterWithOrderInfo:", amountInYuan);
    cashierPageMark();
    trackerPayEventMark();
    ensureRootController();
    orderInfoEncode = px::String();
    resetData();
    showProgressWithAnimated(true);
    isDoPay = true;
    auto order = QXWalletOrderInfo::create();
    const int64_t cents = QXWalletPayAmount::centsOfYuanText(amountInYuan);
    if (!amountInYuan.isEmpty()) order->total_amount = QXWalletPayAmount::centsText(cents);
    order->order_type = kQXWalletIntoTypeRecharge;
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        order, [weakSelf, order, amountInYuan, cents](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            auto me = weakSelf.lock();
            if (!me) return;
            me->hideProgressWithAnimated(true);
            if (!result || result->resultCode != 0) {
                const int32_t code = result ? result->resultCode : -1;
                showCenterToast(result ? result->retMsg : px::String());
                // The host hears of the failed recharge as of a failed pay.
                if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletPayFailed>(me->delegate())) {
                    d->QXWalletPayFailed(px::Value(me->payResultDictionary(code)));
                }
                return;
            }
            me->miscItem = result->miscItem;
            auto recharge = QXWalletOrderInfo::create();
            recharge->goodsName = "余额充值";
            recharge->total_amount = order->total_amount;
            me->orderInfo = recharge;
            me->setMoney(amountInYuan);
            auto answered = result->orderInfo;
            me->payPostInfoItem = answered ? answered->payPostInfoItem : nullptr;
            me->spItem = answered ? answered->spInfo : nullptr;
            me->consumptionItem =
                answered && answered->consumer ? answered->consumer : UserConsumptionInfoItem::create();
            auto user = currentUser();
            me->consumptionItem->balance_amount = user && user->account ? user->account->can_amount : px::String();
            me->consumptionItem->total_amount = recharge->total_amount;
            me->consumptionItem->setEasypay_amount(QXWalletPayAmount::centsText(cents));
            me->promotionText = answered ? answered->promotion_txt : px::String();
            me->deposit_amount = amountInYuan;
            me->payEntranceLogic(nullptr);
        });
}

// ---- B-scan-C ----------------------------------------------------------------------------------

bool QXWalletPayMainManager::qxWalletBSCPayMainEnterWithBigAmountItem(
    const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item) {
    PX_HOOK_POINT(this, kClassName, "qxWalletBSCPayMainEnterWithBigAmountItem:", item);
    cashierPageMark();
    trackerPayEventMark();
    intoType = kQXWalletIntoTypePay;
    applyFingerprintPayRule();
    cashDeskVC = QXWalletCashDeskViewController::createWithViewModel(QXWTCashDeskViewModel::createWithBScanCItem(item));
    pushWalletViewController(cashDeskVC);
    return true;
}

bool QXWalletPayMainManager::qxWalletBSCPayMainEnterSuccessWithSmallAmountItem(
    const std::shared_ptr<QXWalletBScanCSmallAmoutItem>& item) {
    PX_HOOK_POINT(this, kClassName, "qxWalletBSCPayMainEnterSuccessWithSmallAmountItem:", item);
    cashierPageMark();
    trackerPayEventMark();
    intoType = kQXWalletIntoTypePay;
    ensureRootController();
    auto show = QXWalletPayResultShowInfoItem::create();
    show->order_info = px::MutableArray::create();
    show->paytype_info = px::MutableArray::create();
    if (item) {
        show->pay_detail_info = item->pay_detail_info;
        show->coupon_msg = item->coupon_msg;
        show->coupon_find_prompt = item->coupon_find_prompt;
        show->cash_amount = item->res_pay_amount;
        auto line = [](const char* desc, const px::String& amount) {
            auto info = QXWalletPayResultPayInfoItem::create();
            info->desc = desc;
            info->amount = amount;
            return info;
        };
        if (!item->res_total_amount.isNil()) show->order_info->addObject(line("订单金额", item->res_total_amount));
        if (!item->discount_amount.isNil()) show->order_info->addObject(line("优惠金额", item->discount_amount));
        if (item->paytype_info) {
            for (const auto& entry : item->paytype_info->array()) {
                auto info = QXWalletPayResultPayInfoItem::create();
                if (entry.isArray() && !entry.array().isEmpty()) {
                    info->desc = entry[0].string();
                    info->amount = entry[1].string();
                }
                show->paytype_info->addObject(info);
            }
        }
    }
    auto vm = QXWTResultViewModel::createWithTypeShowInfosDesc(kQXWTResultTypeSuccess, show,
                                                               item ? item->notify : px::String());
    vm->isBSC = true;
    if (auto nav = configedRootNavigationControllerWithController(sdkRootController())) {
        nav->pushViewControllerAnimated(QXWalletPaymentResultViewController::createWithVM(vm), true);
    }
    return true;
}

}  // namespace qxw
