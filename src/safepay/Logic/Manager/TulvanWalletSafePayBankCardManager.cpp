#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"

#include <px/base/Json.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePaySecureSend.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"
#include "safepay/Logic/Request/TulvanWalletBankInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletCardSignRequest.h"
#include "safepay/Logic/Request/TulvanWalletChannelBankListRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPasswordCheckVcodeRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPasswordGetVcodeRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPwdBankCardListRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayActiveCompleteRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayBindCardRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayGetCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Logic/Request/TulvanWalletRealnameVerifySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletRequestAuthAppleySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletSendSMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletTransferSendSMSRequest.h"

namespace qxw {

using namespace payparams;

namespace {

// Card request types that add a card: the card check asks for none of the completion flags.
constexpr int32_t kAddCardAndPay = 2;
constexpr int32_t kAddCardWithoutPay = 11;
constexpr int32_t kPayWithChosenCard = 3;

TulvanWalletNetworkClientRef client() { return TulvanWalletNetworkClient::shareNetworkClient(); }

using securesend::send;
using securesend::sendParsed;

void sendPlain(const TulvanWalletRequestRef& request, TulvanWalletSafePayBankCardManager::ErrorBlock block) {
    send(request, [block = std::move(block)](const px::ErrorRef& error, const px::Value&) {
        if (block) block(error);
    });
}

// Cancels the request's exchange and forgets the client's record of its URL.
template <class R>
void cancelAndClear(std::shared_ptr<R>& kept) {
    if (!kept) return;
    client()->cancelRequest(kept);
    kept.reset();
}

// A request's private copy of a card, once its form has gone out.
void forgetCardSecrets(const std::shared_ptr<QXWalletCardInfo>& card) {
    if (!card) return;
    card->mobile_pass = px::String();
    card->mobile_pass_confirm = px::String();
    card->cvv2 = px::String();
}

bool above0(const px::String& amount) { return !amount.isNil() && amount.longLongValue() > 0; }

px::String bulletsToMiddleDots(const px::String& name) {
    return name.isNil() ? name : name.stringByReplacingOccurrencesOfString("\u2022", "\u00B7");
}

// The running order's cash-desk session.
void putSession(px::String& sessionId, px::String& service, px::String& sessionContent) {
    auto order = QXWalletPayMainManager::getInstance()->orderInfo;
    auto session = order ? order->sessionItem : nullptr;
    if (!session) return;
    if (!session->session_id.isNil()) sessionId = session->session_id;
    if (!session->service.isNil()) service = session->service;
    if (session->session_content.count() > 0)
        sessionContent = px::JSONSerialization::stringWithJSONObject(session->session_content);
}

px::String easyPayPostService() {
    auto post = QXWalletPayMainManager::getInstance()->payPostInfoItem;
    return post ? post->easyPayPostInfo["service"].string() : px::String();
}

}  // namespace

std::shared_ptr<TulvanWalletSafePayBankCardManager> TulvanWalletSafePayBankCardManager::create() {
    auto m = std::shared_ptr<TulvanWalletSafePayBankCardManager>(new TulvanWalletSafePayBankCardManager());
    m->init();
    return m;
}

void TulvanWalletSafePayBankCardManager::init() {}

void TulvanWalletSafePayBankCardManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayBankCardManager>("NSObject").registerClass();
}

// ---- card check ------------------------------------------------------------------------------

int32_t TulvanWalletSafePayBankCardManager::checkCardInfoPayInfoBlock(
    const std::shared_ptr<QXWalletCardInfo>& cardInfo, const std::shared_ptr<QXWalletOrderInfo>& orderInfo,
    ResultBlock<QXWalletCheckCardInfoResult> block) {
    auto request = TulvanWalletPayCheckCardInfoRequest::create();
    createCheckCardInfoRequestElementsCardInfoOrderInfo(request, cardInfo, orderInfo);
    // The running check gives way: its answer reaches no block, and its URL record goes so
    // the new check is not taken for a repeat of it.
    cancelAndClear(checkCardInfoReq_);
    checkCardInfoReq_ = request;
    std::weak_ptr<TulvanWalletSafePayBankCardManager> weak = self<TulvanWalletSafePayBankCardManager>();
    send(request, [weak, request, block = std::move(block)](const px::ErrorRef& error, const px::Value& answer) {
        if (auto self = weak.lock())
            if (self->checkCardInfoReq_ == request) self->checkCardInfoReq_.reset();
        if (!block) return;
        if (error) block(error, TulvanWalletPayBankCardParser::parseCheckCardInfoError(error->userInfo()));
        else block(nullptr, TulvanWalletPayBankCardParser::parseCheckCardInfoResult(answer));
    });
    return request->resultCode();
}

void TulvanWalletSafePayBankCardManager::createCheckCardInfoRequestElementsCardInfoOrderInfo(
    const std::shared_ptr<TulvanWalletPayCheckCardInfoRequest>& request,
    const std::shared_ptr<QXWalletCardInfo>& cardInfo, const std::shared_ptr<QXWalletOrderInfo>& orderInfo) {
    if (!request) return;
    auto card = cardInfo ? cardInfo : QXWalletCardInfo::create();
    auto order = orderInfo ? orderInfo : QXWalletOrderInfo::create();
    auto main = QXWalletPayMainManager::getInstance();
    auto& r = *request;

    r.request_type = order->requestType;
    r.card_no = enc(orEmpty(card->card_no));
    r.true_name = bulletsToMiddleDots(card->trueName);
    if (card->needCompleteIdentifyType && !card->identity_type.isEmpty()) r.identity_type = card->identity_type;
    if (!card->identity_code.isNil() && card->needCompleteIdentify) r.identity_code = enc(card->identity_code);
    if (!card->phone_number.isNil() && card->needCompletePhone) r.phone_number = enc(card->phone_number);
    if (card->cardType != 0) r.card_type = decimal(card->cardType);
    r.valid_date = card->valid_date.isEmpty() ? px::String::empty() : enc(card->valid_date);
    if (!card->cvv2.isEmpty()) r.cvv2 = enc(card->cvv2);
    if (!card->channel_no.isEmpty()) r.channel_no = card->channel_no;
    r.without_pay = order->without_pay ? "1" : "0";
    if (order->requestType != kAddCardAndPay && order->requestType != kAddCardWithoutPay) {
        if (card->needCompleteCvv) r.need_cvv2 = "1";
        if (card->needCompletePhone) r.need_phone_num = "1";
        if (card->needCompleteDate) r.need_valid_date = "1";
    }
    if (!order->sp_no.isEmpty()) r.sp_no = order->sp_no;
    if (!order->order_no.isEmpty()) r.order_no = order->order_no;
    if (!order->total_amount.isEmpty()) r.total_amount = order->total_amount;
    if (!card->sub_bank_code.isNil()) r.sub_bank_code = card->sub_bank_code;

    // The split of the amount: the original amounts a failed check gave back, else the order's.
    px::String activity, coupon, easypay, balancePay;
    if (auto original = main->orgAoumtItem) {
        if (!original->balance_trans_amount.isNil()) r.balance_amount = original->balance_trans_amount;
        activity = original->activity_list;
        coupon = original->coupon_list;
        easypay = original->easypay_amount;
        balancePay = original->balance_pay_amount;
    } else if (auto consumer = order->consumer) {
        if (!consumer->balance_amount.isNil()) r.balance_amount = consumer->balance_amount;
        if (!consumer->activity_no.isEmpty()) activity = consumer->activity_no;
        if (!consumer->coupon_no.isEmpty()) coupon = consumer->coupon_no;
        easypay = consumer->easypay_amount();
        balancePay = consumer->balance_pay_amount();
    }
    if (main->orgAoumtItem || order->consumer) {
        if (!card->bankCode.isNil()) r.easypay_channel = card->bankCode;
        int parts = 0;
        if (!activity.isNil()) r.activity_id = activity, ++parts;
        if (!coupon.isEmpty()) r.coupon_id = coupon, ++parts;
        if (above0(easypay)) r.pay_amount = easypay, ++parts;
        if (above0(balancePay)) r.balance_pay_amount = balancePay, ++parts;
        if (parts >= 2) r.composite_flag = "1";
        if (above0(easypay) && main->payPostInfoItem) {
            px::String tag = main->payPostInfoItem->easyPayPostInfo["hd_tag"].string();
            if (!tag.isNil()) r.hd_tag = tag;
        }
    }
    if (!order->sp_no.isNil()) r.sp_no = order->sp_no;
    if (!order->order_no.isNil()) r.order_no = order->order_no;
    putSession(r.session_id, r.service, r.session_content);
    if (!card->cardNoBind.isNil()) r.card_no_bind = card->cardNoBind;
}

// ---- card info -------------------------------------------------------------------------------

void TulvanWalletSafePayBankCardManager::getCardInfoBlock(const std::shared_ptr<QXWalletPayInfo>& payInfo,
                                                          ResultBlock<QXWalletGetCardInfoResult> block) {
    auto request = TulvanWalletPayGetCardInfoRequest::create();
    buildGetCardInfoRequestPayInfo(request, payInfo);
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parseGetCardInfoResult);
}

void TulvanWalletSafePayBankCardManager::buildGetCardInfoRequestPayInfo(
    const std::shared_ptr<TulvanWalletPayGetCardInfoRequest>& request,
    const std::shared_ptr<QXWalletPayInfo>& payInfo) {
    if (!request || !payInfo) return;
    auto order = payInfo->orderInfo ? payInfo->orderInfo : QXWalletOrderInfo::create();
    auto card = payInfo->cardInfo ? payInfo->cardInfo : QXWalletCardInfo::create();
    auto& r = *request;

    r.request_type = order->requestType;
    if (!card->card_no.isEmpty()) r.card_no = enc(card->card_no);
    if (!card->cardNoBind.isNil()) r.card_no_bind = card->cardNoBind;
    r.is_transfer = order->isRecharge ? px::String("2") : decimal(order->is_transfer ? 1 : 0);
    r.source_flag = "3";
    r.first_sp_id_tpl = payInfo->first_sp_id_tpl;
    r.sp_no = payInfo->sp_no;
    r.sp_uno = payInfo->sp_uno;
    r.trans_need_to_pay = payInfo->trans_need_to_pay;
    r.seller_user_id = payInfo->seller_user_id;
    r.total_amount = payInfo->total_amount;
    r.easypay_amount = payInfo->easypay_amount;
    if (order->consumer) r.balance_amount = order->consumer->balance_amount;
    r.couponDictionary = getActivityAndCouponToJson(payInfo);

    px::String service = easyPayPostService();
    if (service.isNil()) {
        switch (order->requestType) {
        case 11:
            service = "bind_card";
            break;
        case 4:
            service = "find_password";
            break;
        case 6:
            service = "repair_card_info";
            break;
        case 12:
            service = "easypay_auth";
            break;
        default:
            break;
        }
    }
    r.service = service;
    if (!card->sub_bank_code.isNil()) r.sub_bank_code = card->sub_bank_code;
    r.use_check_algo = card->use_check_algo ? "1" : "0";
    if (order->requestType == kPayWithChosenCard && !card->channel_activity_id.isEmpty() && !card->bankCode.isEmpty()) {
        r.channel_activity_id = card->channel_activity_id;
        r.easypay_channel = card->bankCode;
    }
    if (!order->sp_no.isNil()) r.sp_no = order->sp_no;
    if (!order->order_no.isNil()) r.order_no = order->order_no;
    putSession(r.session_id, r.service, r.session_content);
}

px::Dictionary TulvanWalletSafePayBankCardManager::getActivityAndCouponToJson(
    const std::shared_ptr<QXWalletPayInfo>& payInfo) {
    px::Array activities, coupons;
    if (payInfo && payInfo->composite) {
        for (const px::Value& v : payInfo->composite->array()) {
            auto item = std::dynamic_pointer_cast<CompositeCouponItem>(v.object());
            if (!item) continue;
            px::Dictionary entry{{"id", item->id_}, {"selected", item->selected ? "1" : "0"}};
            (item->compositeType == 1 ? activities : coupons).addObject(entry);
        }
    }
    px::Dictionary out;
    const std::pair<const char*, const px::Array*> lists[] = {{"activity_list", &activities},
                                                              {"coupon_list", &coupons}};
    for (const auto& [key, list] : lists) {
        px::String text = px::JSONSerialization::stringWithJSONObject(*list, px::JSONSerialization::PrettyPrinted);
        text = text.isNil() ? text : text.stringByReplacingOccurrencesOfString("\n", "");
        if (text.length() >= 3) out.setObjectForKey(text, key);
    }
    return out;
}

// ---- bind, repair, BIN, SMS -------------------------------------------------------------------

void TulvanWalletSafePayBankCardManager::bindCardRequestTypeBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo,
                                                                  uint32_t requestType,
                                                                  ResultBlock<QXWalletBindResult> block) {
    auto request = TulvanWalletPayBindCardRequest::create();
    // The request reads its own copy of the card (the form is built on the client's queue while
    // the screens keep the original); the copy's password and card secrets go with the answer.
    auto card = cardInfo ? cardInfo->copy() : nullptr;
    request->cardInfo = card;
    request->request_type = static_cast<int32_t>(requestType);
    send(request, [card, block = std::move(block)](const px::ErrorRef& error, const px::Value& answer) {
        forgetCardSecrets(card);
        if (!block) return;
        if (error) block(error, nullptr);
        else block(nullptr, TulvanWalletPayBankCardParser::parseBindResult(answer));
    });
}

void TulvanWalletSafePayBankCardManager::activeCompleteBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo,
                                                             ErrorBlock block) {
    auto request = TulvanWalletPayActiveCompleteRequest::create();
    auto card = cardInfo ? cardInfo->copy() : nullptr;
    request->cardInfo = card;
    send(request, [card, block = std::move(block)](const px::ErrorRef& error, const px::Value&) {
        forgetCardSecrets(card);
        if (block) block(error);
    });
}

void TulvanWalletSafePayBankCardManager::queryCardBinByCardNOWithBlock(const px::String& cardNo,
                                                                       ResultBlock<QXWalletBankItem> block) {
    auto request = TulvanWalletBankInfoRequest::create();
    request->cardNo = enc(cardNo);
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parseBankItemByResponse);
}

void TulvanWalletSafePayBankCardManager::sendSMSTokenBlock(const std::shared_ptr<QXWalletCardInfo>& cardInfo,
                                                           const px::String& token,
                                                           ResultBlock<QXWalletCheckCardInfoResult> block) {
    auto request = TulvanWalletSendSMSRequest::create();
    if (cardInfo) {
        request->card_no = enc(cardInfo->card_no);
        request->phone_number = enc(cardInfo->phone_number);
    }
    request->token = token;
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parseCheckCardInfoResult);
}

void TulvanWalletSafePayBankCardManager::transferSendSMSWithNumWithTokenBlock(
    const px::String& idt, const px::String& recvCardNum, const px::String& token,
    ResultBlock<QXWalletCheckCardInfoResult> block) {
    auto request = TulvanWalletTransferSendSMSRequest::create();
    request->idt = idt;
    request->recv_card_num = recvCardNum;
    request->token = token;
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parserTradeSMS);
}

// ---- supported banks ---------------------------------------------------------------------------

void TulvanWalletSafePayBankCardManager::queryChannelBankListWithBlock(
    const std::shared_ptr<QXWalletPayInfo>& payInfo, ResultBlock<QXWalletChannelBankListResult> block) {
    auto request = TulvanWalletChannelBankListRequest::create();
    request->paramsString = requestGetParamsString(payInfo);
    if (payInfo) {
        if (payInfo->requestType != kAddCardWithoutPay && !payInfo->sp_no.isEmpty()) request->sp_no = payInfo->sp_no;
        if (payInfo->requestType != 0) request->request_type = payInfo->requestType;
    }
    cancelAndClear(bankListReq_);
    bankListReq_ = request;
    std::weak_ptr<TulvanWalletSafePayBankCardManager> weak = self<TulvanWalletSafePayBankCardManager>();
    send(request, [weak, request, block = std::move(block)](const px::ErrorRef& error, const px::Value& answer) {
        if (auto self = weak.lock())
            if (self->bankListReq_ == request) self->bankListReq_.reset();
        if (!block) return;
        if (error) block(error, nullptr);
        else block(nullptr, TulvanWalletPayBankCardParser::parseChannelBankListResult(answer));
    });
}

px::String TulvanWalletSafePayBankCardManager::requestGetParamsString(const std::shared_ptr<QXWalletPayInfo>& payInfo) {
    auto main = QXWalletPayMainManager::getInstance();
    const int32_t requestType = payInfo ? payInfo->requestType : 0;
    px::Dictionary d;
    if (payInfo && (payInfo->intoType == 2 || payInfo->intoType == 3)) put(d, "debit_only", "1");
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    put(d, "buyer_user_id", orEmpty(user ? user->user_id : px::String()));
    put(d, "source_flag", "3");
    put(d, "seller_user_id", orEmpty(main->spItem ? main->spItem->seller_user_id : px::String()));
    put(d, "trans_need_to_pay",
        orEmpty(main->payPostInfoItem ? main->payPostInfoItem->trans_need_to_pay : px::String()));
    putNotEmpty(d, "service", easyPayPostService());
    if (main->orderInfo) putNotEmpty(d, "sp_no", main->orderInfo->sp_no);
    if (requestType != kAddCardWithoutPay)
        put(d, "total_amount", orEmpty(main->orderInfo ? main->orderInfo->total_amount : px::String()));
    put(d, "request_type", decimal(requestType));

    // Values are escaped: a merchant's text must not add or change query parameters.
    px::String text = px::String::empty();
    bool first = true;
    for (const auto& [key, value] : d) {
        text = text +
               px::format(first ? "?%@=%@" : "&%@=%@", px::String(key), TulvanWalletRequest::encodeURL(value.string()));
        first = false;
    }
    return text;
}

// ---- find password ------------------------------------------------------------------------------

void TulvanWalletSafePayBankCardManager::getFindPasswordVerificationCodeWithBlock(
    const std::shared_ptr<QXWalletCardInfo>& cardInfo, ResultBlock<QXWalletCheckCardInfoResult> block) {
    auto request = TulvanWalletFindPasswordGetVcodeRequest::create();
    if (cardInfo) {
        request->card_no = cardInfo->card_no;
        request->accounBankCode = cardInfo->accountBankCode;
    }
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parseGetFindPasswrodVerificationCode);
}

void TulvanWalletSafePayBankCardManager::checkFindPasswordVerificationCodeWithBlock(
    const std::shared_ptr<QXWalletCardInfo>& cardInfo, TextBlock block) {
    auto request = TulvanWalletFindPasswordCheckVcodeRequest::create();
    if (cardInfo) {
        request->card_no = cardInfo->card_no;
        request->sms_vcode = cardInfo->vertifyCode;
    }
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parseFindPasswordCheckVcode);
}

void TulvanWalletSafePayBankCardManager::queryBandCardArrayForFindPwdWithBlock(ResultBlock<px::MutableArray> block) {
    cancelAndClear(findPwdBankListReq_);
    auto request = TulvanWalletFindPwdBankCardListRequest::create();
    findPwdBankListReq_ = request;
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parserFindPasswordBankCardList);
}

// ---- real name, card sign -------------------------------------------------------------------------

void TulvanWalletSafePayBankCardManager::realnameSendSmswithRequestWithBlock(
    const std::shared_ptr<TulvanWalletRequestAuthAppleySMSRequest>& request, ErrorBlock block) {
    if (request) sendPlain(request, std::move(block));
}

void TulvanWalletSafePayBankCardManager::realnameVerifySmsWithRequestWithBlock(
    const std::shared_ptr<TulvanWalletRealnameVerifySMSRequest>& request, ErrorBlock block) {
    if (request) sendPlain(request, std::move(block));
}

void TulvanWalletSafePayBankCardManager::cardSignWithRequestWithBlock(
    const std::shared_ptr<TulvanWalletCardSignRequest>& request, ValueBlock block) {
    if (!request) return;
    cardSignRequest_ = request;
    sendParsed(request, std::move(block), &TulvanWalletPayBankCardParser::parseCardSignResult);
}

// ---- cancels ------------------------------------------------------------------------------------------

void TulvanWalletSafePayBankCardManager::cancelCheckCardInfo() {
    client()->cancelRequest(TulvanWalletPayCheckCardInfoRequest::create());
    cancelAndClear(checkCardInfoReq_);
}

void TulvanWalletSafePayBankCardManager::cancelGetCardInfoRequest() {
    client()->cancelRequest(TulvanWalletPayGetCardInfoRequest::create());
    cancelAndClear(getCardInfoReq_);
}

void TulvanWalletSafePayBankCardManager::cancelBankListRequest() { cancelAndClear(bankListReq_); }
void TulvanWalletSafePayBankCardManager::cancelCardSignRequest() { cancelAndClear(cardSignRequest_); }
void TulvanWalletSafePayBankCardManager::cancelFindPwdBankListRequest() { cancelAndClear(findPwdBankListReq_); }

void TulvanWalletSafePayBankCardManager::cancelSendSMS() {
    client()->cancelRequest(TulvanWalletSendSMSRequest::create());
}

void TulvanWalletSafePayBankCardManager::cancelRealnameSendSms() {
    client()->cancelRequest(TulvanWalletRequestAuthAppleySMSRequest::create());
}

void TulvanWalletSafePayBankCardManager::cancelRealNameVerifySms() {
    client()->cancelRequest(TulvanWalletRealnameVerifySMSRequest::create());
}

}  // namespace qxw
