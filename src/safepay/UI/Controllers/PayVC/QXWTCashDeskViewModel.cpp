#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"

#include <px/base/Format.h>

#include <qxwallet/QXWalletPayResult.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/Utils/Public/QXWTLogicResultSend.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

using QXWalletPayAmount::centsOfText;
using QXWalletPayAmount::yuanTextOfCents;

std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

std::shared_ptr<QXWalletPayMainManager> mainManager() { return QXWalletPayMainManager::getInstance(); }

// "%@ %@ %@%@": bank, card kind, an empty text and the last four digits; nil for another kind.
px::String cardTitle(const std::shared_ptr<QXWalletCardInfo>& card) {
    if (!card) return px::String();
    const char* kind = card->cardType == 1 ? "信用卡" : card->cardType == 2 ? "储蓄卡" : nullptr;
    if (!kind) return px::String();
    const px::String& number = card->card_no;
    const uint64_t n = number.length();
    px::String tail = n > 4 ? number.substringFromIndex(n - 4) : number;
    return px::format("%@ %@ %@%@", card->bankName, px::String(kind), px::String::empty(), tail);
}

}  // namespace

std::shared_ptr<QXWTCashDeskViewModel> QXWTCashDeskViewModel::createWithPayItem(
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    auto vm = std::shared_ptr<QXWTCashDeskViewModel>(new QXWTCashDeskViewModel());
    vm->initWithPayItem(item);
    return vm;
}

std::shared_ptr<QXWTCashDeskViewModel> QXWTCashDeskViewModel::createWithBScanCItem(
    const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item) {
    auto vm = std::shared_ptr<QXWTCashDeskViewModel>(new QXWTCashDeskViewModel());
    vm->initWithBScanCItem(item);
    return vm;
}

QXWTCashDeskViewModel::~QXWTCashDeskViewModel() { clearPassword(); }

void QXWTCashDeskViewModel::initWithPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    payItem_ = item;
    payType_ = QXWalletPayLogicPulic::getCurrentPayType(item);
    commonInit();
}

void QXWTCashDeskViewModel::initWithBScanCItem(const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item) {
    bscItem_ = item;
    commonInit();
}

void QXWTCashDeskViewModel::commonInit() { orderInfoType_ = mainManager()->intoType; }

void QXWTCashDeskViewModel::setPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    if (item == payItem_) return;
    payItem_ = item;
    payType_ = QXWalletPayLogicPulic::getPayTypeChangedFromSelectPay(item);
}

void QXWTCashDeskViewModel::updateSelectCard() {
    if (!payItem_ || payItem_->selectedBandCard || !payItem_->bindCardArray) return;
    for (std::size_t i = 0; i < payItem_->bindCardArray->count(); ++i) {
        auto card = payItem_->bindCardArray->objectAtIndex(i).as<QXWalletCardInfo>();
        if (card && card->isSelected) {
            payItem_->selectedBandCard = card;
            return;
        }
    }
}

// ---- derived values ------------------------------------------------------------------------------

bool QXWTCashDeskViewModel::isInBSCanCLogicProcessing() const { return bscItem_ != nullptr; }

bool QXWTCashDeskViewModel::inDrawLogicProcessing() const { return orderInfoType_ == kQXWalletIntoTypeHostCashDesk; }

bool QXWTCashDeskViewModel::fingerPrintEnable() const {
    auto user = currentUser();
    return user && QXWalletFPSettingUtil::isOpenFingerPay() && user->enable_fingerprint && !user->need_pay_password &&
           mainManager()->intoType != kQXWalletIntoTypeHostCashDesk;
}

bool QXWTCashDeskViewModel::needCheckVCode() const {
    if (!payItem_ || payItem_->isSelectLunaro) return false;
    return payItem_->selectedBandCard && payItem_->selectedBandCard->pay_need_sms_code;
}

bool QXWTCashDeskViewModel::canToVcodePayWithResult(const std::shared_ptr<QXWalletPayResultInfo>& result) const {
    if (payType_ == kQXWalletPayTypeCredit || payType_ == kQXWalletPayTypeBalance) return false;
    return result && result->use_vcode_to_pay;
}

int64_t QXWTCashDeskViewModel::discountCents() const {
    auto split = payItem_ ? payItem_->userConsumptionItem : nullptr;
    return split && !split->total_discount_amount.isEmpty() ? centsOfText(split->total_discount_amount) : 0;
}

bool QXWTCashDeskViewModel::hasDiscount() const {
    if (discountCents() > 0) return true;
    return bscItem_ && centsOfText(bscItem_->money) > centsOfText(bscItem_->payAmount);
}

px::String QXWTCashDeskViewModel::titleDescText() const {
    return mainManager()->intoType == kQXWalletIntoTypeHostCashDesk ? px::String("余额提现") : px::String("需付款");
}

px::String QXWTCashDeskViewModel::cashBackLabelText() const {
    auto split = payItem_ ? payItem_->userConsumptionItem : nullptr;
    if (split && !split->cashback_desc.isEmpty()) return split->cashback_desc;
    auto misc = mainManager()->miscItem;
    return misc ? misc->cashback_desc : px::String();
}

px::String QXWTCashDeskViewModel::originalPriceText() const {
    if (!hasDiscount()) return px::String::empty();
    if (bscItem_) return yuanTextOfCents(centsOfText(bscItem_->money));
    auto order = mainManager()->orderInfo;
    return yuanTextOfCents(order ? centsOfText(order->total_amount) : 0);
}

px::String QXWTCashDeskViewModel::cellTailText() const {
    if (!hasDiscount() || bscItem_) return px::String::empty();
    return px::format("%@%@元", px::String("优惠"), yuanTextOfCents(discountCents()));
}

px::String QXWTCashDeskViewModel::payTypeDescText() const {
    px::String card = payItem_ ? cardTitle(payItem_->selectedBandCard) : px::String();
    return px::String("余额+") + (card.isNil() ? px::String::empty() : card);
}

px::String QXWTCashDeskViewModel::payMoneyDescText() const {
    if (bscItem_) return yuanTextOfCents(centsOfText(bscItem_->payAmount));
    auto split = payItem_ ? payItem_->userConsumptionItem : nullptr;
    if (!split) return yuanTextOfCents(0);
    const bool lunaro = payItem_->isSelectLunaro;
    if (!lunaro && mainManager()->intoType != kQXWalletIntoTypeHostCashDesk)
        return yuanTextOfCents(centsOfText(split->easypay_amount()) + centsOfText(split->balance_pay_amount()));
    return yuanTextOfCents(centsOfText(split->total_amount));
}

// ---- requests ------------------------------------------------------------------------------------

std::shared_ptr<QXWalletPayInfo> QXWTCashDeskViewModel::passwordPayInfoWithOpenPassFree(bool openPassFree) {
    auto mm = mainManager();
    auto user = currentUser();
    auto pay = QXWalletPayInfo::create();
    pay->userInfo->mobilePassword = mPass_;
    pay->userInfo->passfree_msg = user ? user->passfree_msg : px::String();
    pay->userInfo->passfree_selected = openPassFree;
    if (payItem_ && payItem_->isSelectLunaro) {
        auto credit = payItem_->payPostInfoItem ? payItem_->payPostInfoItem->credit_pay : nullptr;
        if (credit) {
            pay->postInfoDic = credit->post_info;
            auto plans = credit->credit_info ? credit->credit_info->instalment_plan : nullptr;
            if (plans && plans->count() > 0) {
                if (auto plan = plans->objectAtIndex(0).as<QXWalletCreditPlanItem>()) {
                    pay->credit_rate = plan->rate;
                    pay->stage_number = plan->instalment;
                    pay->each_repayment = plan->amount;
                }
            }
        }
        // The credit product pays without card, split or recharge fields.
        pay->cardInfo = nullptr;
    } else {
        pay->consumptionItem = payItem_ ? payItem_->userConsumptionItem : nullptr;
        auto selected = payItem_ ? payItem_->selectedBandCard : nullptr;
        pay->setCardInfo(selected ? selected : QXWalletCardInfo::create());
        pay->cardInfo->bankCode = px::String::empty();
        pay->cardInfo->bind_flag = true;
        pay->need_bind_card = false;
        if (orderInfoType_ == kQXWalletIntoTypeRecharge) {
            pay->orderInfo->deposit_amount = mm->orderInfo ? mm->orderInfo->total_amount : px::String();
            pay->isRecharge = true;
        }
        pay->isBalancePay = payType_ == kQXWalletPayTypeBalance;
        pay->userInfo->need_pay_password = user ? user->need_pay_password : true;
        pay->orderInfo->order_type = orderInfoType_;
        if (pay->cardInfo->identity_code.isEmpty() && user) pay->cardInfo->identity_code = user->identityCode;
        if (pay->userInfo->mobilePassword.isEmpty()) pay->use_vcode_to_pay = false;
        const bool discounted = mm->consumptionItem && !mm->consumptionItem->activity_no.isEmpty();
        pay->orderInfo->discount_flag = discounted ? "1" : "0";
    }
    if (fingerPrintEnable()) {
        fingerprintInfoIsExist();
        if (user) {
            pay->userInfo->f_token_code = user->f_token_code;
            pay->userInfo->f_serial_num = user->f_serial_num;
        }
    }
    return pay;
}

void QXWTCashDeskViewModel::doPasswordPayRequestWithOpenPassFreeResult(bool openPassFree, PayCompletion completion) {
    auto pay = passwordPayInfoWithOpenPassFree(openPassFree);
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->payBlock(
        pay, [pay, completion](const std::shared_ptr<QXWalletPayResultInfo>& result) {
            // The typed password leaves the payload once the server has answered.
            if (pay->userInfo) pay->userInfo->mobilePassword = px::String();
            if (!completion) return;
            QXWTLogicRunOnMain([&] { completion(result, pay); });
        });
}

std::shared_ptr<QXWalletBSCPayInfo> QXWTCashDeskViewModel::bscPayInfo() {
    auto info = QXWalletBSCPayInfo::create();
    if (bscItem_) {
        info->sp_no = bscItem_->spNo;
        info->order_no = bscItem_->orderNo;
        info->pay_code = bscItem_->paycode;
        info->isBalancePay = bscItem_->isBalancePay;
        info->imei = bscItem_->imei;
    }
    const px::String seed = QXWalletPaySDKPublic::safePaySeed();
    const px::String value = QXWalletPaySDKPublic::saltedDigest(QXWalletPaySDKPublic::passwordDigest(mPass_), seed);
    info->mobile_pwd = TulvanWalletEncrypt::safePayEncrypt(value);
    info->seed = TulvanWalletEncrypt::safePayEncrypt(seed);
    return info;
}

void QXWTCashDeskViewModel::doBSCPasswordPayRequest(BSCPayCompletion completion) {
    auto info = bscPayInfo();
    // Kept before the request forgets its secrets: the order number the result text names.
    const px::String orderNo = info->order_no;
    auto weakSelf = std::weak_ptr<QXWTCashDeskViewModel>(self<QXWTCashDeskViewModel>());
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->bscPayBlock(
        info, [weakSelf, info, orderNo, completion](const std::shared_ptr<QXWalletPayResultInfo>& result) {
            QXWTLogicSimpleResultSend(completion, result);
            auto me = weakSelf.lock();
            auto screen = me ? me->envViewController() : nullptr;
            if (!screen) return;
            const int32_t code = result ? result->resultCode : kTulvanWalletResultFailure;
            if (code == 0) {
                screen->paySuccessWithResutPayInfo(result, info);
            } else if (code == kTulvanWalletPayResultStillUnknown) {
                screen->gotoResultVCWithCodeReturnMsgResultInfoPayInfo(
                    1, px::format(kQXWalletPayResultDescFormat, 1, orderNo, px::String::empty()), result, info);
            } else {
                screen->payFailWithResultInfo(result);
            }
        });
}

std::shared_ptr<QXWalletPayInfo> QXWTCashDeskViewModel::withdrawPayInfo() {
    auto pay = QXWalletPayInfo::create();
    auto split = payItem_ ? payItem_->userConsumptionItem : nullptr;
    pay->orderInfo->total_amount = split ? split->total_amount : px::String();
    // A copy of the current user carries the typed password: the shared user never holds it.
    auto user = currentUser();
    pay->userInfo = user ? user->copy() : QXWalletUserInfo::create();
    pay->userInfo->mobilePassword = mPass_;
    pay->cardInfo = payItem_ ? payItem_->selectedBandCard : nullptr;
    return pay;
}

void QXWTCashDeskViewModel::doPayWithDraw(WithdrawCompletion completion) {
    std::shared_ptr<QXWalletPayInfo> pay;
    auto self = this->self<QXWTCashDeskViewModel>();
    // Built and sent on the main thread (the pay manager's rule); the caller may be anywhere.
    QXWTLogicRunOnMain([&] {
        pay = self->withdrawPayInfo();
        TulvanWalletSafePayLogic::sharedLogic()->payManager()->doWithdrawBlock(
            pay, [pay, completion](const std::shared_ptr<QXWalletWithdrawInfo>& result, const px::ErrorRef& error) {
                if (pay->userInfo) pay->userInfo->mobilePassword = px::String();
                if (error) {
                    QXWTLogicResultSendFailed(completion, error);
                } else {
                    QXWTLogicResultSendSuccessObject(completion, result);
                }
            });
    });
}

void QXWTCashDeskViewModel::fingerprintInfoIsExist() {
    QXWalletFPSettingUtil::fingerprintInfoIsExist([](const px::Value& info) {
        auto user = currentUser();
        if (!user) return;
        if (info.isDictionary() && !info.dictionary().isEmpty()) {
            user->f_token_code = info["tokenCode"].string();
            user->f_serial_num = info["serialNum"].string();
            user->need_pay_password = false;
        } else {
            user->need_pay_password = true;
            user->f_token_code = px::String();
            user->f_serial_num = px::String();
        }
    });
}

void QXWTCashDeskViewModel::registerClass() { px::rt::ClassBuilder<QXWTCashDeskViewModel>("NSObject").registerClass(); }

}  // namespace qxw
