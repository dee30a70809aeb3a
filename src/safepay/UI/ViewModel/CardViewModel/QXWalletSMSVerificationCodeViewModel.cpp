/*
 * Holds the state of an SMS code page and turns it into what the page shows: the masked phone
 * number, the button title and error objects. The phone comes from a send's answer or else the
 * selected card, and the sum on the button from the pay manager's shared original amounts or else
 * the pay item. The sends rely on two helpers here: one lets a completion through a single time,
 * the other packs a text as the error's domain and a kind as its code.
 */
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

#include <cmath>
#include <px/base/Format.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"

namespace qxw {

std::shared_ptr<QXWalletSMSVerificationCodeViewModel> QXWalletSMSVerificationCodeViewModel::create() {
    auto vm = std::shared_ptr<QXWalletSMSVerificationCodeViewModel>(new QXWalletSMSVerificationCodeViewModel());
    vm->init();
    return vm;
}

void QXWalletSMSVerificationCodeViewModel::init() {
    sms_type = 1;
    firstInNeedSendSMS = false;
    verifyicationVCIntoType = 0;
}

void QXWalletSMSVerificationCodeViewModel::registerClass() {
    using C = QXWalletSMSVerificationCodeViewModel;
    px::rt::ClassBuilder<C>("QXWalletPayBaseViewModel").registerClass();
}

void QXWalletSMSVerificationCodeViewModel::clearSecrets() {
    vertifyCode = px::String();
    mobilePwd = px::String();
}

std::shared_ptr<QXWalletCardInfo> QXWalletSMSVerificationCodeViewModel::selectedCard() const {
    return payItem ? payItem->selectedBandCard : nullptr;
}

px::String QXWalletSMSVerificationCodeViewModel::getPhoneNumber() const {
    px::String phone;
    if (!send_sms_phone.isEmpty()) {
        phone = send_sms_phone;
    } else if (auto card = selectedCard(); card && !card->phone_number.isEmpty()) {
        phone = card->phone_number;
    } else {
        return px::String();
    }
    // Hides four characters after the first three: "12345678901" becomes "123****8901". A number
    // under eight characters, or one that already holds a star, is returned unchanged.
    if (phone.length() >= 8 && !phone.containsString("*")) {
        phone = phone.stringByReplacingCharactersInRange(px::Range(3, 4), "****");
    }
    return phone;
}

// The real name flow asks the auth manager's user, the other flows the current user. A missing
// user counts as no password, and password recovery answers false even if one is set.
bool QXWalletSMSVerificationCodeViewModel::isHasPayPassword() const {
    if (cardInfoType == kQXWalletCardRequestTypeRealName || verifyicationVCIntoType == kQXWalletSMSIntoTypeRealName) {
        auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
        return user && user->has_mobile_pwd.boolValue();
    }
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    return user && user->hasPassword && cardInfoType != kQXWalletCardRequestTypeFindPassword;
}

px::String QXWalletSMSVerificationCodeViewModel::getButtonTitle() const {
    if (cardInfoType == kQXWalletCardRequestTypeFindPassword || !isHasPayPassword() ||
        verifyicationVCIntoType == kQXWalletSMSIntoTypeRealName) {
        return "下一步";
    }
    if (cardInfoType == kQXWalletCardRequestTypeAddCardAndPay || cardInfoType == kQXWalletCardRequestTypePayWithCard) {
        double sum = 0;
        // The original amounts replace the pay item's as a pair; the two sources are not mixed.
        // With neither present the title shows 0.00.
        if (auto org = QXWalletPayMainManager::getInstance()->orgAoumtItem) {
            sum = org->balance_pay_amount.doubleValue() + org->easypay_amount.doubleValue();
        } else if (payItem && payItem->userConsumptionItem) {
            sum = payItem->userConsumptionItem->balance_pay_amount().doubleValue() +
                  payItem->userConsumptionItem->easypay_amount().doubleValue();
        }
        // Whole cents first, then yuan with two decimals.
        const double cents = px::String(px::format("%.f", sum)).doubleValue();
        // A sum of 1234.6 is first rounded to 1235 and then shown as 12.35.
        const px::String yuan = px::format("%0.2f", cents / 100);
        return px::format("%@%@元", px::String("确认并支付"), yuan);
    }
    return "确定";
}

px::ErrorRef QXWalletSMSVerificationCodeViewModel::getErrorWithErrorType(const px::String& message, long kind) const {
    return px::Error::create(message.isNil() ? px::String::empty() : message, kind);
}

QXWalletSMSVerificationCodeViewModel::Completion QXWalletSMSVerificationCodeViewModel::once(Completion completion) {
    auto called = std::make_shared<bool>(false);
    return [called, completion = std::move(completion)](const px::ErrorRef& error, bool flag) {
        // The flag is shared by copies of the returned function, so one call through any copy uses
        // it up. It is set before the call, so a nested call is dropped too.
        if (*called) return;
        *called = true;
        if (completion) completion(error, flag);
    };
}

void QXWalletSMSVerificationCodeViewModel::showNetworkToast(const px::String& text, long ms) {
    auto toast = QXWalletToast::makeText(text.isEmpty() ? px::String(kQXWalletNoNetworkText) : text);
    toast->setGravity(QXWalletToastGravityCenter);
    // Zero or a negative value leaves the toast's own duration in force.
    if (ms > 0) toast->setDuration(ms);
    toast->show();
}

}  // namespace qxw
