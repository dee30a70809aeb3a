#include "commonlogic/Logic/Parser/QXWalletUserInfoParser.h"

#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletModelValues.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonlogic/Utils/NSDictionary+ClassType.h"
#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

using Result = QXWalletUserInfoParser::Result;

// The reading rules of the answer.

// A container is used only when it is a dictionary; anything else reads as absent.
px::Value dict(const px::Value& v) { return v.isDictionary() ? v : px::Value(); }
px::Value dictAt(const px::Value& v, const char* key) { return dict(v[key]); }
px::Value arrayAt(const px::Value& v, const char* key) {
    px::Value a = v[key];
    return a.isArray() ? a : px::Value();
}
bool isAbsent(const px::Value& v) { return v.isNil() || v.isNull(); }
// Numbers and texts by the platform's text-to-boolean rule; anything else NO.
bool flag(const px::Value& v) { return (v.isNumber() || v.isString()) && v.boolValue(); }
bool flagOrYes(const px::Value& v) { return isAbsent(v) ? true : flag(v); }
// NO only for the text "0".
bool notZeroText(const px::Value& v) { return !(v.isString() && v.string() == "0"); }
long long integer(const px::Value& v) { return (v.isNumber() || v.isString()) ? v.integerValue() : 0; }
px::String text(const px::Value& v) { return models::text(v); }
// The local decryption of an "_ec" value when it yields text, else `plain`.
px::String decrypted(const px::Value& cipher, const px::String& plain) {
    px::String clear = TulvanWalletEncrypt::safePayLocalDecrypt(cipher.isString() ? cipher.string() : px::String());
    return clear.isEmpty() ? plain : clear;
}

bool readable(const Result& r) { return r && r->resultCode == 0 && !r->resultDictionary.isNil(); }
px::Value contentOf(const Result& r) { return r->resultDictionary["content"]; }

// An answer the models can be read from: "content" is a dictionary, and its "user" and the way
// to the card list ("pay", "easypay", "bind_card_arr"), where present, have the right kinds.
bool answerReadable(const px::Value& answer) {
    const px::Value content = answer["content"];
    if (!content.isDictionary()) return false;
    const px::Value user = content["user"];
    if (!isAbsent(user) && !user.isDictionary()) return false;
    const px::Value pay = content["pay"];
    if (isAbsent(pay)) return true;
    if (!pay.isDictionary()) return false;
    const px::Value easypay = pay["easypay"];
    if (isAbsent(easypay)) return true;
    if (!easypay.isDictionary()) return false;
    const px::Value cards = easypay["bind_card_arr"];
    return isAbsent(cards) || cards.isArray();
}

Result newResult(const px::Value& answer) {
    auto r = QXWalletUserResultInfo::create();
    r->resultCode = 0;
    r->resultDictionary = answer;
    r->retMsg = px::String::empty();
    return r;
}

// The sections are read as they are; an answer that cannot be read is then a failure (code -1,
// the answer's message or the no-answer text), never an empty success.
Result judged(Result r) {
    if (!answerReadable(r->resultDictionary)) {
        r->resultCode = kTulvanWalletResultFailure;
        const px::String msg = text(r->resultDictionary["msg"]);
        r->retMsg = msg.isEmpty() ? px::String(kTulvanWalletNoAnswerMessage) : msg;
    }
    return r;
}

// The "content.user" table shared by both answers.
void fillUser(QXWalletUserInfo& u, const px::Value& user) {
    u.isLogin = flag(user["is_login"]);
    u.trueName = text(user["true_name"]);
    u.identityCode = decrypted(user["certificate_code_ec"], text(user["certificate_code"]));
    u.identityType = text(user["certificate_type"]);
    u.mobileNumber = text(user["mobile_number"]);
    if (!user["mobile_ec"].isNil()) u.mobileNumber = decrypted(user["mobile_ec"], u.mobileNumber);
    u.user_id = text(user["user_id"]);
    u.hasPassword = flag(user["has_mobile_password"]);
    px::Value balanceStatus = user["balance_support_status"];
    u.balance_support_status = flagOrYes(balanceStatus);
    if (!isAbsent(balanceStatus)) u.balance_unsupport_reason = text(user["balance_unsupport_reason"]);
    u.need_pay_password = flagOrYes(user["need_pay_password"]);
    u.enable_fingerprint = flag(user["enable_fingerprint"]);
    px::Value passfree = user["passfree_msg"];
    u.passfree_msg = passfree.isString() ? passfree.string() : px::String::empty();
    u.passfree_selected = flagOrYes(user["passfree_selected"]);
    if (px::Value display = dictAt(user, "display_flag")) {
        u.phoneDisPlayType = static_cast<unsigned long>(integer(display["mobile"]));
        u.identityCodePlayType = static_cast<unsigned long>(integer(display["certificate_code"]));
        u.nameDisPlayType = static_cast<unsigned long>(integer(display["true_name"]));
    }
}

// The result's own user info filled from "content.user"; nil when that is not a dictionary.
std::shared_ptr<QXWalletUserInfo> filledUser(const Result& r) {
    if (!readable(r)) return nullptr;
    px::Value user = dictAt(contentOf(r), "user");
    if (!user) return nullptr;
    auto u = r->userInfo ? r->userInfo : QXWalletUserInfo::create();
    fillUser(*u, user);
    return u;
}

void fillFlags(QXWalletUserInfo& u, const px::Value& holder) {
    u.can_bind_card_flag = notZeroText(holder["can_bind_card_flag"]);
    u.bank_card_detect_enabled = notZeroText(holder["bank_card_detect_enabled"]);
}

// One element of "bind_card_arr"; the keys both answers share.
std::shared_ptr<QXWalletCardInfo> commonCard(const px::Value& e) {
    auto c = QXWalletCardInfo::create();
    c->card_no = text(e["account_no"]);
    c->cardType = static_cast<int32_t>(integer(e["card_type"]));
    c->needComplete = flag(e["is_need_repaired"]);
    c->bankName = text(e["bank_name"]);
    c->bankCode = text(e["bank_code"]);
    c->bankImageUrl = text(e["bank_url"]);
    c->accountBankCode = text(e["account_bank_code"]);
    c->pay_need_sms_code = flag(e["pay_need_sms_code"]);
    c->trueName = text(e["true_name"]);
    c->phone_number = decrypted(e["mobile_ec"], text(e["mobile"]));
    c->identity_type = text(e["certificate_type"]);
    c->identity_code = decrypted(e["certificate_code_ec"], text(e["certificate_code"]));
    c->valid_date = text(e["valid_date"]);
    c->cvv2 = text(e["verify_code"]);
    c->channel_activity_id = text(e["channel_activity_id"]);
    px::Value findPwd = e["find_pwd_by_sms"];
    c->find_pwd_by_sms = isAbsent(findPwd) || (findPwd.isString() && findPwd.string().isEmpty()) || flag(findPwd);
    c->unsupport_find_pwd_msg = text(e["unsupport_find_pwd_msg"]);
    if (px::Value types = arrayAt(e, "certificate_type_info")) {
        auto list = px::MutableArray::create();
        for (const px::Value& t : types.array()) {
            if (auto item = QXWalletIdentityTypeItem::makeWithDictionary(t)) list->addObject(px::Value(item));
        }
        c->supportIdentityTypes = list;
    }
    return c;
}

void cashierCard(QXWalletCardInfo& c, const px::Value& e) {
    c.needCompleteIdentify = flag(e["need_identity_code"]);
    c.needCompleteIdentifyType = flag(e["need_identity_type"]);
    c.needCompleteName = flag(e["need_true_name"]);
    c.needCompletePhone = flag(e["need_phone_num"]);
    c.needCompleteCvv = flag(e["need_cvv2"]);
    c.needCompleteDate = flag(e["need_valid_date"]);
    px::Value state = e["card_state"];
    c.card_state = flagOrYes(state);
    if (!isAbsent(state)) c.bank_card_msg = text(e["bank_card_msg"]);
}

void verifyCard(QXWalletCardInfo& c, const px::Value& e) {
    c.cardNoBind = c.card_no;
    px::Value items = dictAt(e, "required_card_items");
    auto needs = [&](const char* key) { return items ? flag(items[key]) : true; };
    c.needCompleteIdentify = needs("certificate_code");
    c.needCompleteIdentifyType = needs("certificate_type");
    c.needCompleteName = needs("true_name");
    c.needCompletePhone = needs("mobile");
    c.needCompleteCvv = needs("valid_code");
    c.needCompleteDate = needs("valid_date");
    px::Value status = e["status"];
    c.card_state = flagOrYes(status);
    if (!isAbsent(status)) c.bank_card_msg = text(e["disabled_msg"]);
    c.type_name = text(e["type_name"]);
}

// The card list of "content.pay.easypay.bind_card_arr"; the first card is selected.
std::shared_ptr<px::MutableArray> cardList(const Result& r, void (*variant)(QXWalletCardInfo&, const px::Value&)) {
    if (!readable(r)) return nullptr;
    px::Value content = contentOf(r);
    px::Value pay = content["pay"];
    px::Value easypay = pay["easypay"];
    px::Value cards = easypay["bind_card_arr"];
    if (content.isNull() || pay.isNull() || easypay.isNull() || cards.isNull()) return nullptr;
    auto list = px::MutableArray::create();
    if (!dict(content) || !dict(pay) || !dict(easypay) || !cards.isArray()) return list;
    for (const px::Value& e : cards.array()) {
        if (!e.isDictionary()) continue;
        auto card = commonCard(e);
        variant(*card, e);
        card->isSelected = list->count() == 0;
        list->addObject(px::Value(card));
    }
    return list;
}

std::shared_ptr<px::MutableArray> couponList(const px::Value& composite) {
    auto list = px::MutableArray::create();
    auto add = [&](const char* key, int32_t type) {
        px::Value elements = arrayAt(composite, key);
        for (const px::Value& e : elements.array()) {
            if (!e.isDictionary()) continue;
            auto item = CompositeCouponItem::create();
            item->compositeType = type;
            item->description_ = text(e["description"]);
            item->discount_amount = text(e["discount_amount"]);
            item->id_ = text(e["id"]);
            item->select_state_desc = text(e["select_state_desc"]);
            item->icon_url = text(e["icon_url"]);
            item->selectable = integer(e["selectable"]) != 0;
            item->selected = integer(e["selected"]) != 0;
            list->addObject(px::Value(item));
        }
    };
    add("activity_list", 1);
    add("coupon_list", 2);
    return list;
}

}  // namespace

Result QXWalletUserInfoParser::parserFetchUserInfo(const px::Value& answer) {
    Result r = newResult(answer);
    r->userInfo = resolveUserInfoFromRespones(r);
    r->miscItem = resolveMiscInfoFromRespones(answer);
    if (r->userInfo) r->userInfo->detainmentDesc = getDetainmentDesc(r);

    auto order = QXWalletOrderInfo::create();
    order->payPostInfoItem = payPostInfoItem(r);
    order->spInfo = spInfo(r);
    order->sp_company = sp_company(r);
    order->promotion_txt = promotion_txt(r);
    order->consumer = consumerWithItem(r, parseBalanceTransAmountWith(nullptr, r));
    parseBindSpInfoWithOrder(r, order);
    r->orderInfo = order;
    return judged(r);
}

Result QXWalletUserInfoParser::parserFetchVifyCardUserInfo(const px::Value& answer) {
    Result r = newResult(answer);
    r->userInfo = resolveVifyCardUserInfoFromRespones(r);
    auto order = QXWalletOrderInfo::create();
    order->sessionItem = resolveSessionItem(r);
    r->orderInfo = order;
    return judged(r);
}

Result QXWalletUserInfoParser::parserErrorConten(const Result& result) {
    if (!result || result->resultDictionary.isNil()) return result;
    auto order = QXWalletOrderInfo::create();
    px::Value err = ClassType::safeObjectForKeyWithClass(result->resultDictionary, "errContent", "NSDictionary");
    if (err) order->h5CashDeskUrl = text(ClassType::safeObjectForKey(err, "order_url"));
    result->orderInfo = order;
    return result;
}

std::shared_ptr<QXWalletUserInfo> QXWalletUserInfoParser::resolveUserInfoFromRespones(const Result& r) {
    auto u = filledUser(r);
    if (!u) return nullptr;
    fillFlags(*u, contentOf(r));
    u->composite = composite(r);
    u->bandCardArray = resolveBanksInfoFromRespones(r);
    u->account = resolveAccount(r);
    return u;
}

std::shared_ptr<QXWalletUserInfo> QXWalletUserInfoParser::resolveVifyCardUserInfoFromRespones(const Result& r) {
    auto u = filledUser(r);
    if (!u) return nullptr;
    if (px::Value easypay = dictAt(dictAt(contentOf(r), "pay"), "easypay")) fillFlags(*u, easypay);
    u->bandCardArray = resolveVifyCardBanksInfoFromRespones(r);
    return u;
}

std::shared_ptr<px::MutableArray> QXWalletUserInfoParser::resolveBanksInfoFromRespones(const Result& r) {
    return cardList(r, cashierCard);
}

std::shared_ptr<px::MutableArray> QXWalletUserInfoParser::resolveVifyCardBanksInfoFromRespones(const Result& r) {
    return cardList(r, verifyCard);
}

std::shared_ptr<QXWalletAccountInfo> QXWalletUserInfoParser::resolveAccount(const Result& r) {
    if (!readable(r)) return nullptr;
    px::Value user = dictAt(dict(contentOf(r)), "user");
    if (!user) return nullptr;
    auto account = QXWalletAccountInfo::create();
    account->can_amount = text(dictAt(user, "account")["can_amount"]);
    return account;
}

std::shared_ptr<px::MutableArray> QXWalletUserInfoParser::composite(const Result& r) {
    if (!readable(r)) return nullptr;
    px::Value composite = dictAt(dictAt(contentOf(r), "pay"), "composite");
    return composite ? couponList(composite) : nullptr;
}

std::shared_ptr<PayPostInfoItem> QXWalletUserInfoParser::payPostInfoItem(const Result& r) {
    if (!readable(r)) return nullptr;
    px::Value content = contentOf(r);
    px::Value pay = content["pay"];
    if (content.isNull() || pay.isNull()) return nullptr;
    pay = dict(dict(content)["pay"]);
    auto item = PayPostInfoItem::create();
    item->easyPayPostInfo = easypay(pay).dictionary();
    item->balancePostInfo = balancepay(pay).dictionary();
    item->credit_pay = credit_pay(pay);
    item->trans_need_to_pay = text(dictAt(pay, "composite")["trans_need_to_pay"]);
    if (item->trans_need_to_pay.isNil()) item->trans_need_to_pay = text(easypay(pay)["trans_need_to_pay"]);
    item->default_pay_type_display = text(pay["default_pay_type_display"]);
    return item;
}

std::shared_ptr<SpItem> QXWalletUserInfoParser::spInfo(const Result& r) {
    if (!readable(r)) return nullptr;
    px::Value content = contentOf(r);
    if (content.isNull()) return nullptr;
    px::Value sp = dictAt(dict(content), "sp");
    auto item = SpItem::create();
    item->goods_name = text(sp["goods_name"]);
    item->sp_company = text(sp["sp_company"]);
    item->seller_user_id = text(sp["seller_user_id"]);
    return item;
}

px::String QXWalletUserInfoParser::sp_company(const Result& r) {
    if (!readable(r)) return px::String();
    return text(dictAt(dict(contentOf(r)), "sp")["sp_company"]);
}

px::String QXWalletUserInfoParser::promotion_txt(const Result& r) {
    if (!readable(r)) return px::String();
    px::Value pay = dictAt(dict(contentOf(r)), "pay");
    px::Value composite = pay["composite"];
    if (!isAbsent(composite)) return text(dictAt(dict(composite), "discount_remark")["promotion_txt"]);
    return text(dictAt(dictAt(pay, "coupon"), "coupon_remark")["promotion_txt"]);
}

px::String QXWalletUserInfoParser::getDetainmentDesc(const Result& r) {
    if (!readable(r)) return px::String();
    return text(dictAt(dictAt(dict(contentOf(r)), "pay"), "detainment")["desc"]);
}

std::shared_ptr<QXWalletSessionItem> QXWalletUserInfoParser::resolveSessionItem(const Result& r) {
    if (!readable(r)) return nullptr;
    auto item = QXWalletSessionItem::create();
    if (px::Value cashdesk = dictAt(dict(contentOf(r)), "cashdesk")) {
        item->service = text(cashdesk["service"]);
        item->session_id = text(cashdesk["session_id"]);
        item->session_content = cashdesk["session_content"].dictionary();
    }
    return item;
}

std::shared_ptr<QXWalletMiscItem> QXWalletUserInfoParser::resolveMiscInfoFromRespones(const px::Value& answer) {
    px::Value misc = dictAt(dictAt(answer, "content"), "misc");
    if (!misc) return nullptr;
    auto item = QXWalletMiscItem::create();
    item->nopass_msg = text(misc["nopass_msg"]);
    item->cashback_desc = text(misc["cashback_desc"]);
    return item;
}

px::Value QXWalletUserInfoParser::easypay(const px::Value& pay) {
    return dictAt(dictAt(dict(pay), "easypay"), "post_info");
}

px::Value QXWalletUserInfoParser::balancepay(const px::Value& pay) {
    return dictAt(dictAt(dict(pay), "balance"), "post_info");
}

std::shared_ptr<QXWalletCreditPayItem> QXWalletUserInfoParser::credit_pay(const px::Value& pay) {
    px::Value credit = dictAt(dict(pay), "credit_pay");
    if (!credit) return nullptr;
    auto item = QXWalletCreditPayItem::create();
    item->status = text(credit["status"]);
    item->disable_msg = text(credit["disable_msg"]);
    item->display_name = text(credit["display_name"]);
    item->need_pay_password = text(credit["need_pay_password"]);
    item->post_info = credit["post_info"].dictionary();
    item->total_amount = text(credit["total_amount"]);
    if (px::Value info = dictAt(credit, "credit_info")) {
        auto infoItem = QXWalletCreditPayInfoItem::create();
        infoItem->available_credit = text(info["available_credit"]);
        if (px::Value plans = arrayAt(info, "instalment_plan")) {
            auto list = px::MutableArray::create();
            for (const px::Value& p : plans.array()) {
                if (!p.isDictionary()) continue;
                auto plan = QXWalletCreditPlanItem::create();
                plan->instalment = text(p["instalment"]);
                plan->rate = text(p["rate"]);
                plan->amount = text(p["amount"]);
                list->addObject(px::Value(plan));
            }
            infoItem->instalment_plan = list;
        }
        item->credit_info = infoItem;
    }
    return item;
}

std::shared_ptr<UserConsumptionInfoItem> QXWalletUserInfoParser::parseBalanceTransAmountWith(
    std::shared_ptr<UserConsumptionInfoItem> item, const Result& r) {
    if (!readable(r)) return item;
    px::Value pay = dictAt(dict(contentOf(r)), "pay");
    if (!pay || pay["balance"].isNull()) return item;
    if (!item) item = UserConsumptionInfoItem::create();
    item->balance_trans_amount = text(dictAt(pay, "balance")["balance_trans_amount"]);
    return item;
}

std::shared_ptr<UserConsumptionInfoItem> QXWalletUserInfoParser::consumerWithItem(
    const Result& r, std::shared_ptr<UserConsumptionInfoItem> item) {
    if (!readable(r)) return item;
    px::Value composite = dictAt(dictAt(dict(contentOf(r)), "pay"), "composite");
    if (!item && !composite) return item;
    if (!item) item = UserConsumptionInfoItem::create();
    item->setBalance_pay_amount(text(composite["balance_amount"]));
    item->setEasypay_amount(text(composite["easypay_amount"]));
    item->total_discount_amount = text(composite["total_discount_amount"]);
    return item;
}

void QXWalletUserInfoParser::parseBindSpInfoWithOrder(const Result& r,
                                                      const std::shared_ptr<QXWalletOrderInfo>& order) {
    if (!readable(r) || !order) return;
    if (px::Value spinfo = dictAt(dict(contentOf(r)), "spinfo")) {
        order->sp_no = text(spinfo["sp_no"]);
        order->order_no = text(spinfo["order_no"]);
    }
}

}  // namespace qxw
