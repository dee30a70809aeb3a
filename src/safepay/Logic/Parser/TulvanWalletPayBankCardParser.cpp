#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"

#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletModelValues.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

using models::text;

bool present(const px::Value& v) { return !v.isNil() && !v.isNull(); }

// "sms_type": -1 when missing or an empty text.
int64_t smsType(const px::Value& v) {
    if (!present(v) || (v.isString() && v.string().isEmpty())) return -1;
    return v.integerValue();
}

// The ids of the selected entries, each followed by ","; nil when the list is not an array.
px::String selectedIds(const px::Value& list) {
    if (!list.isArray()) return px::String();
    px::String ids = px::String::empty();
    for (const px::Value& entry : list.array()) {
        if (!entry.isDictionary() || entry["selected"].integerValue() == 0) continue;
        ids = ids + text(entry["id"]) + ",";
    }
    return ids;
}

// The running order's cash-desk session from an answer's "cashdesk" dictionary.
void takeCashDesk(const px::Value& cashdesk) {
    if (!cashdesk.isDictionary()) return;
    auto order = QXWalletPayMainManager::getInstance()->orderInfo;
    if (!order) return;
    if (!order->sessionItem) order->sessionItem = QXWalletSessionItem::create();
    order->sessionItem->service = text(cashdesk["service"]);
    order->sessionItem->session_id = text(cashdesk["session_id"]);
    order->sessionItem->session_content = cashdesk["session_content"].dictionary();
}

// The SMS entries shared by the SMS answers.
std::shared_ptr<QXWalletCheckCardInfoResult> smsResult(const px::Value& content) {
    auto result = QXWalletCheckCardInfoResult::create();
    if (!content.isDictionary()) return result;
    result->sms_length = content["sms_length"].integerValue();
    result->sms_type = smsType(content["sms_type"]);
    result->retMsg = text(content["retMsg"]);
    return result;
}

}  // namespace

std::shared_ptr<QXWalletOriginalAoumtItem> TulvanWalletPayBankCardParser::originalAmounts(const px::Value& err) {
    if (!err.isDictionary()) return nullptr;
    auto item = QXWalletOriginalAoumtItem::create();
    item->order_amount = text(err["order_amount"]);
    px::Value m = err["mkt_solution"];
    if (!m.isDictionary()) return item;
    item->amount_before_channel = text(m["amount_before_channel"]);
    item->easypay_amount = text(m["easypay_amount"]);
    item->ebank_amount = text(m["ebank_amount"]);
    item->balance_pay_amount = text(m["balance_amount"]);
    item->score_pay_amount = text(m["score_pay_amount"]);
    item->score_pay_fen = text(m["score_pay_fen"]);
    item->score_trans_amount = text(m["score_trans_amount"]);
    item->score_trans_fen = text(m["score_trans_fen"]);
    item->score_comment = text(m["score_comment"]);
    item->attended_bank_activity_list = text(m["attended_bank_activity_list"]);
    if (m["activity_list"].isArray()) item->activity_list = selectedIds(m["activity_list"]);
    if (m["coupon_list"].isArray()) item->coupon_list = selectedIds(m["coupon_list"]);
    item->channel_activity_desc = text(m["channel_activity_desc"]);
    item->balance_trans_amount = text(m["balance_trans_amount"]);
    item->easypay_least_amount = text(m["easypay_least_amount"]);
    item->balance_select_desc = text(m["balance_select_desc"]);
    item->score_select_desc = text(m["score_select_desc"]);
    item->easypay_select_desc = text(m["easypay_select_desc"]);
    return item;
}

std::shared_ptr<QXWalletCheckCardInfoResult> TulvanWalletPayBankCardParser::parseCheckCardInfoResult(
    const px::Value& answer) {
    auto result = QXWalletCheckCardInfoResult::create();
    px::Value content = answer["content"];
    if (present(content)) {
        auto card = QXWalletCardInfo::create();
        card->needCheckVcode = content["send_sms_by_vrp"].boolValue();
        result->cardInfo = card;
        result->sms_length = content["sms_length"].integerValue();
        result->sms_type = smsType(content["sms_type"]);
        result->retMsg = text(content["retMsg"]);
        result->send_sms_phone = text(content["send_sms_phone"]);
        takeCashDesk(content["cashdesk"]);
    }
    if (answer["errContent"].isDictionary()) result->errContent = answer["errContent"];
    return result;
}

std::shared_ptr<QXWalletCheckCardInfoResult> TulvanWalletPayBankCardParser::parseCheckCardInfoError(
    const px::Value& userInfo) {
    if (userInfo.isNil()) return nullptr;
    auto result = QXWalletCheckCardInfoResult::create();
    result->orgAoumtItem = originalAmounts(userInfo["errContent"]);
    return result;
}

std::shared_ptr<QXWalletGetCardInfoResult> TulvanWalletPayBankCardParser::parseGetCardInfoResult(
    const px::Value& answer) {
    auto result = QXWalletGetCardInfoResult::create();
    auto card = QXWalletCardInfo::create();
    px::Value content = answer["content"];
    if (present(content)) {
        px::Value info = content["card_info"];
        if (present(info)) {
            card->cardType = info["card_type"].intValue();
            card->bankCode = text(info["bank_no"]);
            card->bankName = text(info["bank_name"]);
            card->bankImageUrl = text(info["bank_logourl"]);
            card->must_bank_sms = info["must_bank_sms"].boolValue();
            card->amount_before_channel = text(info["amount_before_channel"]);
            if (auto split = QXWalletPayMainManager::getInstance()->consumptionItem) {
                bool activity = present(info["activity_id"]);
                split->setChannel_activity_id(activity ? text(info["activity_id"]) : px::String());
                split->amount_before_channel = activity ? text(info["amount_before_channel"]) : px::String();
                split->bankCode = activity ? text(info["bank_no"]) : px::String();
                split->channel_activity_desc = activity ? text(info["desc"]) : px::String();
            }
        }
        px::Value channel = content["channel_info"];
        if (present(channel)) {
            card->channel_no = text(channel["channel_no"]);
            px::Value req = channel["card_item_required"];
            bool all = !req.isDictionary();
            card->needCompleteName = all || req["true_name"].boolValue();
            card->needCompletePhone = all || req["mobile"].boolValue();
            card->needCompleteIdentify = all || req["certificate_code"].boolValue();
            card->needCompleteIdentifyType = all || req["certificate_type"].boolValue();
            card->needCompleteCvv = all || req["valid_code"].boolValue();
            card->needCompleteDate = all || req["valid_date"].boolValue();
            if (present(content["protocol_info"]))
                card->protocolInfo = QXWalletBankCardProtocolInfo::create(content["protocol_info"]);
            // A number or a text; any other kind leaves the flag as it is.
            px::Value oneCent = content["need_pay_one_cent"];
            if (oneCent.isNumber() || oneCent.isString()) card->needOneCentBind = oneCent.boolValue();
            if (content["need_pay_one_cent_desc"].isString())
                card->oneCentBindDesc = content["need_pay_one_cent_desc"].string();
            if (content["certificate_type_info"].isArray()) {
                auto types = px::MutableArray::create();
                for (const px::Value& entry : content["certificate_type_info"].array())
                    if (auto type = QXWalletIdentityTypeItem::makeWithDictionary(entry)) types->addObject(type);
                card->supportIdentityTypes = types;
            }
        }
        if (content["bind_card_info"].isDictionary())
            result->initiativeBindCardDesp = text(content["bind_card_info"]["bind_card_desc"]);
        takeCashDesk(content["cashdesk"]);
    }
    result->cardInfo = card;
    if (content.isDictionary() && present(content["algorithm_check_info"])) {
        px::Value check = content["algorithm_check_info"];
        if (present(check["code"])) card->card_algorithm_check = text(check["code"]);
        if (present(check["msg"])) card->card_algorithm_check_msg = text(check["msg"]);
    }
    result->desc = text(content["card_info"]["desc"]);
    result->easypay_amount = text(content["card_info"]["easypay_amount"]);
    return result;
}

std::shared_ptr<QXWalletCheckCardInfoResult> TulvanWalletPayBankCardParser::parseGetFindPasswrodVerificationCode(
    const px::Value& answer) {
    px::Value content = answer["content"];
    auto result = smsResult(content);
    px::String mobile = text(content["mobile_ec"]);
    if (!mobile.isEmpty()) {
        px::String phone = TulvanWalletEncrypt::safePayLocalDecrypt(mobile);
        if (!phone.isEmpty()) result->send_sms_phone = phone;
    }
    return result;
}

std::shared_ptr<QXWalletCheckCardInfoResult> TulvanWalletPayBankCardParser::parserTradeSMS(const px::Value& answer) {
    return smsResult(answer["content"]);
}

std::shared_ptr<QXWalletBindResult> TulvanWalletPayBankCardParser::parseBindResult(const px::Value& answer) {
    px::Value content = answer["content"];
    if (!content.isDictionary()) return nullptr;
    auto result = QXWalletBindResult::create();
    result->activity_desc = text(content["activity_desc"]);
    result->notify = text(content["notify"]);
    return result;
}

std::shared_ptr<QXWalletBankItem> TulvanWalletPayBankCardParser::parseBankItemByResponse(const px::Value& answer) {
    px::Value info = answer["content"]["card_info"];
    if (!answer.isDictionary() || !info.isDictionary()) return nullptr;
    auto item = QXWalletBankItem::create();
    item->bankCode = text(info["front_bank_code"]);
    item->bankName = text(info["bank_name"]);
    item->bankUrl = text(info["bank_logourl"]);
    item->cardNoLength = info["card_no_length"].integerValue();
    item->cardType = info["card_type"].intValue();
    return item;
}

std::shared_ptr<QXWalletChannelBankListResult> TulvanWalletPayBankCardParser::parseChannelBankListResult(
    const px::Value& answer) {
    auto result = QXWalletChannelBankListResult::create();
    px::Value content = answer["content"];
    auto fill = [](const px::Value& list, const std::shared_ptr<px::MutableArray>& into) {
        if (!list.isArray()) return;
        for (const px::Value& entry : list.array()) {
            if (!entry.isDictionary()) continue;
            auto bank = QXWalletBankItem::create();
            bank->bankCode = text(entry["bank_code"]);
            bank->bankName = text(entry["bank_name"]);
            bank->bankUrl = text(entry["bank_url"]);
            into->addObject(bank);
        }
    };
    fill(content["arr_credit"], result->creditList);
    fill(content["arr_debit"], result->debitList);
    return result;
}

std::shared_ptr<px::MutableArray> TulvanWalletPayBankCardParser::parserFindPasswordBankCardList(
    const px::Value& answer) {
    auto cards = px::MutableArray::create();
    px::Value list = answer["content"]["bind_card_arr"];
    if (!list.isArray()) return cards;
    for (const px::Value& entry : list.array()) {
        if (!entry.isDictionary()) continue;
        auto card = QXWalletCardInfo::create();
        card->cardType = entry["card_type"].intValue();
        card->bankCode = text(entry["bank_code"]);
        card->bankName = text(entry["bank_name"]);
        card->bankImageUrl = text(entry["bank_url"]);
        card->card_no = text(entry["account_no"]);
        px::String mobile = text(entry["mobile_ec"]);
        if (!mobile.isEmpty()) card->phone_number = TulvanWalletEncrypt::safePayLocalDecrypt(mobile);
        card->find_pwd_by_sms = entry["find_pwd_by_sms"].boolValue();
        card->unsupport_find_pwd_msg = text(entry["unsupport_find_pwd_msg"]);
        cards->addObject(card);
    }
    return cards;
}

px::String TulvanWalletPayBankCardParser::parseFindPasswordCheckVcode(const px::Value& answer) {
    return text(answer["content"]["sms_token"]);
}

px::Value TulvanWalletPayBankCardParser::parseCardSignResult(const px::Value& answer) {
    px::Value content = answer["content"];
    if (!answer.isDictionary() || !content.isDictionary()) return px::Value();
    takeCashDesk(content["cashdesk"]);
    return content;
}

void TulvanWalletPayBankCardParser::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayBankCardParser>("NSObject").registerClass();
}

}  // namespace qxw
