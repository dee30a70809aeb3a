// Order intake and routing: the order string is parsed, the user's payment state fetched and
// the first pay screen chosen.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "safepay/Logic/Manager/QXWalletOrderString.h"
#include <px/rt/Hooks.h>

#include <px/base/Format.h>
#include <px/base/URL.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"

namespace qxw {

namespace {

using QXWalletStringAdditions::textOf;

bool isBlank(const px::Value& v) { return v.isNil() || v.isNull() || (v.isString() && v.string().isEmpty()); }

// The uid and name of a scheme-pay user, read by key.
px::String schemeUserText(const px::ObjectRef& user, const char* key) {
    return user ? user->valueForKey(key).string() : px::String();
}

}  // namespace

// ---- entries -----------------------------------------------------------------------------------

bool QXWalletPayMainManager::qxWalletPayMainEnterWithOrderInfo(const px::String& order) {
    PX_HOOK_POINT(this, kClassName, "qxWalletPayMainEnterWithOrderInfo:", order);
    trackerPayEventMark();
    orderInfoEncode = order;
    if (isSchemePaying) {
        auto root = sdkRootController();
        if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(root)) {
            previousNavigationBarHidden = nav->isNavigationBarHidden();
        }
        startpage = QXWalletMiniStartpageViewController::create();
        startpage->setDelegate(self<QXWalletPayMainManager>());
        QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(root, startpage, false);
        return true;
    }
    return qxWalletPayWithOrderInfo(order);
}

void QXWalletPayMainManager::miniStartPageDopay() { qxWalletPayWithOrderInfo(orderInfoEncode); }

bool QXWalletPayMainManager::qxWalletPayWithOrderInfo(const px::String& order) {
    resetData();
    cashierPageMark();
    isDoPay = true;
    if (bindWithoutPay) {
        showProgressWithAnimated(true);
        startUserInfoRequest(nullptr);
        return true;
    }
    auto parsed = QXWalletOrderInfo::create();
    if (!order.isNil() && !order.isEmpty()) {
        fillOrderInfoFromOrderString(parsed, order);
        orderInfo = parsed;
        setMoney(QXWalletPayAmount::yuanTextOfCents(QXWalletPayAmount::centsOfText(parsed->total_amount)));
    }
    if (!delegate() || money().isNil() || money().isEmpty()) return false;
    ensureRootController();
    showProgressWithAnimated(true);
    startUserInfoRequest(parsed);
    return true;
}

bool QXWalletPayMainManager::qxWalletPayMainEnterWithPreOrderInfoUserResultInfo(
    const px::String& order, const std::shared_ptr<QXWalletUserResultInfo>& info) {
    PX_HOOK_POINT(this, kClassName, "qxWalletPayMainEnterWithPreOrderInfo:userResultInfo:", order, info);
    orderInfoEncode = order;
    resetData();
    cashierPageMark();
    trackerPayEventMark();
    isDoPay = true;
    if (!order.isNil() && !order.isEmpty()) {
        auto parsed = QXWalletOrderInfo::create();
        fillOrderInfoFromOrderString(parsed, order);
        orderInfo = parsed;
    }
    if (!info) {
        // Nothing fetched: the pay ends as a failed answer would end it.
        auto failed = QXWalletUserResultInfo::create();
        failed->resultCode = -1;
        afterUserInfoRequest(failed);
        return true;
    }
    if (info->userInfo) QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(info->userInfo);
    afterUserInfoRequest(info);
    return true;
}

void QXWalletPayMainManager::fillOrderInfoFromOrderString(const std::shared_ptr<QXWalletOrderInfo>& order,
                                                          const px::String& orderString) {
    const px::Dictionary table = QXWalletParseOrderString(orderString);
    auto cache = QXWalletMemoryCache::defaultCache();
    order->order_no = textOf(table.objectForKey("order_no"));
    cache->setObjectForKey(order->order_no, kQXWalletPageOrderNoKey);
    order->sp_no = textOf(table.objectForKey("sp_no"));
    cache->setObjectForKey(order->sp_no, kQXWalletPageSpNoKey);
    order->total_amount = textOf(table.objectForKey("total_amount"));
    order->goodsDesc = textOf(table.objectForKey("goods_desc"));
    order->notify = textOf(table.objectForKey("sign"));
    order->cashdesk_code = textOf(table.objectForKey("cashdesk_code"));
    const bool hasCashierType = table.contains("cashier_type");
    order->cashierType = textOf(table.objectForKey("cashier_type"));
    if (hasCashierType) intoType = kQXWalletIntoTypeCashier;
    order->goods_category = textOf(table.objectForKey("goods_category"));
    order->orderInfo = orderString;

    switch (intoType) {
    case kQXWalletIntoTypePay:
    case kQXWalletIntoTypeQuietFailure:
        order->goodsName = textOf(table.objectForKey("goods_name"));
        break;
    case kQXWalletIntoTypeCashier:
        if (hasCashierType) {
            const px::Value name = table.objectForKey("goods_name");
            order->goodsName = isBlank(name) ? textOf(table.objectForKey("goods_desc")) : name.string();
        } else {
            order->goodsName = "转账";
        }
        break;
    default:
        break;
    }
}

void QXWalletPayMainManager::startUserInfoRequest(const std::shared_ptr<QXWalletOrderInfo>& order) {
    if (order && !bindWithoutPay) {
        // An order without a string sends no query of its own.
        if (!order->orderInfo.isNil() && !order->orderInfo.isEmpty())
            order->orderInfo = px::format("?%@", order->orderInfo);
        order->order_type = order->cashdesk_code.isNil() ? intoType : 5;
    }
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    auto fetchOrder = bindWithoutPay ? nullptr : order;
    // The user-info manager works on the main thread; the request itself goes out on the
    // network client's queue, and the entry returns before it is sent.
    px::dispatch::Queue::main()->async([weakSelf, fetchOrder] {
        auto done = [weakSelf](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            if (auto me = weakSelf.lock()) me->afterUserInfoRequest(result);
        };
        if (fetchOrder && TulvanWalletUserInfoRequest::pathForOrderType(fetchOrder).isNil()) {
            // No pay address serves this kind of order: the pay ends with a clear failure.
            auto failed = QXWalletUserResultInfo::create();
            failed->resultCode = -1;
            failed->retMsg = "暂不支持该订单类型";
            done(failed);
            return;
        }
        QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(fetchOrder, done);
    });
}

// ---- the user-info answer ---------------------------------------------------------------------

void QXWalletPayMainManager::afterUserInfoRequest(const std::shared_ptr<QXWalletUserResultInfo>& result) {
    hideProgressWithAnimated(true);
    if (!result) return;
    switch (result->resultCode) {
    case 0:
        break;
    case 100035:
    case 100036:
        pushAccountPageIfAsked(result, true);
        return;
    case 65015:
        if (result->orderInfo && !result->orderInfo->h5CashDeskUrl.isNil() &&
            !result->orderInfo->h5CashDeskUrl.isEmpty()) {
            openWebCashier(result->orderInfo->h5CashDeskUrl);
        } else {
            orderErrorHandle(result);
        }
        return;
    default: {
        auto failure = payResultDictionary(result->resultCode);
        showCenterToast(result->retMsg);
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(kQXWalletPayFailedNotification, failure);
        return;
    }
    }

    auto users = QXWalletUserInfoManager::shareUserInfoManager();
    if (auto current = users->currentUserInfo(); current && result->userInfo) {
        current->bandCardArray = result->userInfo->bandCardArray;
    }
    auto answerOrder = result->orderInfo;
    payPostInfoItem = answerOrder ? answerOrder->payPostInfoItem : nullptr;
    QXWalletMemoryCache::defaultCache()->setObjectForKey(
        payPostInfoItem ? payPostInfoItem->trans_need_to_pay : px::String(), kQXWalletPageTransIdKey);
    spItem = answerOrder ? answerOrder->spInfo : nullptr;
    consumptionItem = answerOrder ? answerOrder->consumer : nullptr;
    promotionText = answerOrder ? answerOrder->promotion_txt : px::String();
    miscItem = result->miscItem;
    if (spItem && !spItem->goods_name.isNil() && !spItem->goods_name.isEmpty() && orderInfo) {
        orderInfo->goodsName = spItem->goods_name;
    }
    if (bindWithoutPay) {
        consumptionItem = nullptr;
        QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
            kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, nullptr, nullptr);
        return;
    }
    showConfirmViewControllerIfNeed();
}

// ---- scheme-pay confirm page ------------------------------------------------------------------

void QXWalletPayMainManager::showConfirmViewControllerIfNeed() {
    if (!isSchemePaying) {
        payEntranceLogic(nullptr);
        return;
    }
    auto confirm = QXConfirmPayViewController::create();
    confirm->setDelegate(self<QXWalletPayMainManager>());
    confirm->money = orderInfo ? orderInfo->total_amount : px::String();
    confirm->payOrderLayouts = confirmOrderInfos();
    confirm->needAddCard = payLogicNeedAddCard();
    pushWalletViewControllerWithRootVC(confirm, nullptr);
}

px::Array QXWalletPayMainManager::confirmOrderInfos() {
    px::Array rows;
    rows.addObject(QXInfoModelLayout::createWithTitleDetail("商户", spItem ? spItem->sp_company : px::String()));
    rows.addObject(QXInfoModelLayout::createWithTitleDetail("商品", orderInfo ? orderInfo->goodsName : px::String()));
    const px::String schemeUid = schemeUserText(currentSchemeUserInfo, "uid");
    const px::String originUid = schemeUserText(originAppUserInfo, "uid");
    if (!schemeUid.isNil() && !originUid.isNil() && schemeUid != originUid) {
        rows.addObject(QXInfoModelLayout::createWithTitleDetail("下单账号", schemeUserText(originAppUserInfo, "name")));
        rows.addObject(QXInfoModelLayout::createWithTitleDetail(
            "支付账号", px::format("%@", schemeUserText(currentSchemeUserInfo, "name"))));
        rows.addObject(
            QXInfoAdditionLayout::createWithTitleDetail("(支付相关信息请在支付账号中查询)", px::String::empty()));
    }
    return rows;
}

void QXWalletPayMainManager::confirmPayViewControllerUserAgree(const px::Value& sender) {
    payEntranceLogic(std::dynamic_pointer_cast<px::ui::ViewController>(sender.object()));
}

// ---- routing -----------------------------------------------------------------------------------

bool QXWalletPayMainManager::payLogicNeedAddCard() {
    if (needCashDesk() || needCompositePay()) return false;
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (user && user->hasPassword) return false;
    return !user || !user->bandCardArray || user->bandCardArray->count() == 0;
}

void QXWalletPayMainManager::payEntranceLogic(const px::ui::ViewControllerRef& root) {
    consumptionItem = QXWalletPayLogicPulic::updateBalanceWithOldItem(consumptionItem);
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    QXWalletPayLogicPulic::checkCouponWithComposite(consumptionItem, user ? user->composite : nullptr);
    if (needCashDesk()) {
        createCashDeskWithRootVC(nullptr, root);
    } else if (needCompositePay()) {
        createCompositePay(root);
    } else {
        cardListOrAddCardLogic(root);
    }
}

bool QXWalletPayMainManager::needCashDesk() {
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (!user || !user->hasPassword) return false;
    // A cashier order (a transfer) is not paid by credit card: only a usable saving card counts.
    const bool allowCredit = intoType != kQXWalletIntoTypeCashier;
    if (user->bandCardArray && user->bandCardArray->count() > 0 &&
        QXWalletPayLogicPulic::firstAvailableCards(allowCredit)) {
        return true;
    }
    const bool coupon = QXWalletPayLogicPulic::isUserCoupon(user->composite);
    // Without a consumption item both amounts read as 0, so the balance covers the pay.
    const int64_t total = consumptionItem ? QXWalletPayAmount::centsOfText(consumptionItem->total_amount) : 0;
    const int64_t balance = consumptionItem ? QXWalletPayAmount::centsOfText(consumptionItem->balance_trans_amount) : 0;
    if (!coupon && user->balance_support_status && total <= balance) return true;
    if (payPostInfoItem && payPostInfoItem->credit_pay && payPostInfoItem->credit_pay->status == "1") return !coupon;
    return false;
}

bool QXWalletPayMainManager::needCompositePay() {
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    return user && user->hasPassword;
}

void QXWalletPayMainManager::cardListOrAddCardLogic(const px::ui::ViewControllerRef& root) { cardListOrAddCard(root); }

void QXWalletPayMainManager::cardListOrAddCard(const px::ui::ViewControllerRef& root) {
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (!user || !user->bandCardArray || user->bandCardArray->count() == 0) {
        addCardAndPayWithMethodsOfPayItemWithRootVC(getPayItem(), root);
    } else {
        createCardListVC(root);
    }
}

void QXWalletPayMainManager::createCardListVC(const px::ui::ViewControllerRef& root) {
    const int32_t type = isDoPay                 ? kQXWalletCardRequestTypePayWithCard
                         : isExternalSetPassword ? kQXWalletCardRequestTypeCompleteCard
                                                 : kQXWalletCardRequestTypeAddCardWithoutPay;
    QXWalletPayLogicPulic::enterCardListByCardRequestTypeCardInfoWithRootVC(type, getPayItem(), root);
}

void QXWalletPayMainManager::addCardAndPayWithMethodsOfPayItemWithRootVC(
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item, const px::ui::ViewControllerRef& root) {
    QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        kQXWalletCardRequestTypeAddCardAndPay, nullptr, root, item);
}

void QXWalletPayMainManager::createCashDeskWithRootVC(const std::shared_ptr<QXWalletMethodsOfPayItem>& given,
                                                      const px::ui::ViewControllerRef& root) {
    applyFingerprintPayRule();
    auto item = given ? given : getPayItem();
    cashDeskVC = QXWalletCashDeskViewController::createWithViewModel(QXWTCashDeskViewModel::createWithPayItem(item));
    if (intoType != kQXWalletIntoTypeHostCashDesk) QXWalletPayLogicPulic::getCurrentPayType(item);
    pushWalletViewControllerWithRootVC(cashDeskVC, root);
}

void QXWalletPayMainManager::applyFingerprintPayRule() {
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (user && isSupportFingerprintPay() && user->enable_fingerprint) user->need_pay_password = false;
}

void QXWalletPayMainManager::createCompositePay(const px::ui::ViewControllerRef& root) {
    compositePayVC = QXWalletCompositePayViewController::create();
    auto item = getPayItem();
    QXWalletPayLogicPulic::getCurrentPayType(item);
    compositePayVC->viewModel()->setInterfaceType(kQXWalletCompositeInterfaceFromPayMain);
    compositePayVC->viewModel()->setPayItem(item);
    pushWalletViewControllerWithRootVC(compositePayVC, root);
}

}  // namespace qxw
