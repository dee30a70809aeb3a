#include "safepay/Logic/Request/TulvanWalletPayDoPayRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayDoPayRequest> TulvanWalletPayDoPayRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayDoPayRequest>(new TulvanWalletPayDoPayRequest());
    r->init();
    return r;
}

void TulvanWalletPayDoPayRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayDoPayRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayDoPayRequest::requestURL() {
    px::String p = path();
    return p.isNil() ? px::String() : TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + p;
}

px::Value TulvanWalletPayDoPayRequest::requestParams() {
    px::Dictionary d;
    if (!payInfo) return d;
    auto main = QXWalletPayMainManager::getInstance();
    auto split = payInfo->consumptionItem;
    if (!payInfo->postInfoDic.isEmpty()) {
        d = payInfo->postInfoDic;
    } else if (auto post = main->payPostInfoItem) {
        bool card = split && amount(split->easypay_amount()) > 0;
        d = card ? post->easyPayPostInfo : post->balancePostInfo;
    }
    passwordParams(d);
    auto card = payInfo->cardInfo ? payInfo->cardInfo : QXWalletCardInfo::create();
    auto user = payInfo->userInfo;
    if ((!user || user->mobilePassword.isEmpty()) && payInfo->use_vcode_to_pay) put(d, "use_vcode_to_pay", true);
    bool needPassword = user && user->need_pay_password && !user->passfree_msg.isEmpty();
    put(d, "need_open_passfree", needPassword ? (user->passfree_selected ? "1" : "2") : "0");
    put(d, "card_no", enc(card->card_no));
    px::String trueName = card->trueName;
    if (trueName.isEmpty()) {
        auto current = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
        trueName = current ? current->trueName : px::String();
    }
    put(d, "true_name", trueName);
    if (!card->identity_code.isEmpty()) {
        put(d, "identity_type", card->identity_type);
        put(d, "identity_code", enc(card->identity_code));
    }
    if (!card->phone_number.isEmpty()) put(d, "phone_number", enc(card->phone_number));
    putNotEmpty(d, "channel_no", card->channel_no);
    put(d, "valid_date", orEmpty(enc(card->valid_date)));
    put(d, "cvv2", orEmpty(enc(card->cvv2)));
    putNotEmpty(d, "message_vcode", payInfo->vcode);
    if (main->intoType == kQXWalletIntoTypeRecharge)
        put(d, "deposit_amount", split ? split->easypay_amount() : px::String());
    put(d, "card_type", px::format("%d", card->cardType));
    if (!payInfo->isBalancePay) {
        put(d, "bind_flag", card->bind_flag ? "1" : "0");
        put(d, "need_bind_card", payInfo->need_bind_card ? "1" : "0");
    }
    if (!card->phone_number.isEmpty()) put(d, "reser", enc(card->phone_number));
    put(d, "bank_code",
        !card->accountBankCode.isEmpty() ? card->accountBankCode
        : !card->channel_no.isEmpty()    ? card->channel_no
                                         : px::String::empty());
    putNotEmpty(d, "account_bank_code", card->accountBankCode);
    putPresent(d, "sub_bank_code", card->bankCode);
    const std::pair<const char*, const char*> fixed[] = {{"imei", ""},   {"imsi", ""},     {"mac", ""},
                                                         {"from", "JT"}, {"_ie", "utf-8"}, {"needCompress", "0"}};
    for (const auto& [key, value] : fixed) put(d, key, value);
    const std::pair<const char*, bool> needs[] = {{"need_identity_code", card->needCompleteIdentify},
                                                  {"need_identity_type", card->needCompleteIdentifyType},
                                                  {"need_true_name", card->needCompleteName},
                                                  {"need_phone_num", card->needCompletePhone},
                                                  {"need_cvv2", card->needCompleteCvv},
                                                  {"need_valid_date", card->needCompleteDate}};
    for (const auto& [key, need] : needs)
        if (need) put(d, key, "1");
    if (user) {
        putPresent(d, "f_serial_num", user->f_serial_num);
        putPresent(d, "f_token_code", user->f_token_code);
    }
    putPresent(d, "credit_rate", payInfo->credit_rate);
    putPresent(d, "stage_number", payInfo->stage_number);
    putPresent(d, "each_repayment", payInfo->each_repayment);
    splitParams(d, main->orgAoumtItem);
    return d;
}

px::String TulvanWalletPayDoPayRequest::path() const {
    int32_t type = payInfo && payInfo->orderInfo ? payInfo->orderInfo->order_type : -1;
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
        return "_u/cashdesk/wireless_pay";
    default:
        return px::String();
    }
}

int64_t TulvanWalletPayDoPayRequest::amount(const px::String& text) { return text.isNil() ? 0 : text.longLongValue(); }

void TulvanWalletPayDoPayRequest::passwordParams(px::Dictionary& d) const {
    px::String p = payInfo->userInfo ? payInfo->userInfo->mobilePassword : px::String();
    if (p.isEmpty()) return;
    px::String seed = freshSeed();
    px::String salted = enc(saltedPasswordDigest(p, seed));
    if (!salted.isEmpty()) {
        put(d, "mobilepwd", salted);
        put(d, "seed", enc(seed));
    }
    if (payInfo->passwordType != 1) return;
    px::String unsaltedDigest = enc(passwordDigest(p));
    if (unsaltedDigest.isEmpty()) return;
    px::String confirm = payInfo->passwordInfo ? payInfo->passwordInfo->mobile_pass_confirm : px::String();
    put(d, "mobilepwd", unsaltedDigest);
    put(d, "confirm_mobilepwd", enc(saltedPasswordDigest(confirm, seed)));
    put(d, "seed", enc(seed));
    put(d, "mobile_pwd_psp", enc(pspPasswordDigest(confirm)));
}

void TulvanWalletPayDoPayRequest::splitParams(px::Dictionary& d,
                                              const std::shared_ptr<QXWalletOriginalAoumtItem>& original) const {
    int parts = 0;
    if (original) {
        putNotEmpty(d, "activity_no", original->activity_list);
        putNotEmpty(d, "coupon_no", original->coupon_list);
        if (!original->activity_list.isNil()) {
            put(d, "activity_id", original->activity_list);
            parts = 1;
        }
        if (!original->coupon_list.isEmpty()) {
            put(d, "coupon_id", original->coupon_list);
            ++parts;
        }
        const std::pair<const char*, px::String> amounts[] = {{"pay_amount", original->easypay_amount},
                                                              {"score_amount", original->score_pay_amount},
                                                              {"balance_pay_amount", original->balance_pay_amount}};
        for (const auto& [key, value] : amounts)
            if (amount(value) > 0) {
                put(d, key, value);
                ++parts;
            }
        if (parts >= 2) put(d, "composite_flag", "1");
        return;
    }
    auto split = payInfo->consumptionItem;
    if (!split) return;
    putNotEmpty(d, "activity_no", split->activity_no);
    putNotEmpty(d, "coupon_no", split->coupon_no);
    if (!split->activity_no.isEmpty()) {
        put(d, "activity_id", split->activity_no);
        parts = 1;
    }
    if (!split->coupon_no.isEmpty()) {
        put(d, "coupon_id", split->coupon_no);
        ++parts;
    }
    const std::pair<const char*, px::String> amounts[] = {{"pay_amount", split->easypay_amount()},
                                                          {"score_amount", split->score_pay_amount()},
                                                          {"balance_pay_amount", split->balance_pay_amount()}};
    for (const auto& [key, value] : amounts)
        if (amount(value) > 0) {
            put(d, key, value);
            ++parts;
        }
    put(d, "composite_flag", parts >= 2 ? "1" : "0");
}

}  // namespace qxw
