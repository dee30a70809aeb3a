#include "safepay/Logic/Request/QXWalletBalanceWithdrawalsRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<QXWalletBalanceWithdrawalsRequest> QXWalletBalanceWithdrawalsRequest::create() {
    auto r = std::shared_ptr<QXWalletBalanceWithdrawalsRequest>(new QXWalletBalanceWithdrawalsRequest());
    r->init();
    return r;
}

void QXWalletBalanceWithdrawalsRequest::registerClass() {
    px::rt::ClassBuilder<QXWalletBalanceWithdrawalsRequest>("TulvanWalletPayRequest").registerClass();
}

px::String QXWalletBalanceWithdrawalsRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
           "_u/wireless/balance/withdraw_application";
}

px::Value QXWalletBalanceWithdrawalsRequest::requestParams() {
    px::Dictionary d;
    if (!payInfo) return d;
    d = payInfo->postInfoDic;
    px::String p = payInfo->userInfo ? payInfo->userInfo->mobilePassword : px::String();
    px::String seed = freshSeed();
    px::String password = p.isEmpty() ? px::String() : enc(saltedPasswordDigest(p, seed));
    auto card = payInfo->cardInfo;
    put(d, "bank_card_num", card ? enc(card->card_no) : px::String());
    put(d, "true_name", card ? card->trueName : px::String());
    if (card && !card->phone_number.isEmpty()) put(d, "phone", enc(card->phone_number));
    if (!password.isEmpty()) {
        put(d, "pay_password", password);
        put(d, "seed", enc(seed));
    }
    if (payInfo->orderInfo) putNotEmpty(d, "amount", payInfo->orderInfo->total_amount);
    return d;
}

}  // namespace qxw
