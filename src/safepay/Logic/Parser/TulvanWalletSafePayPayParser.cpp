/*
 * Maps the answers of pay requests onto models in two ways. Pay, pay-state and B-scan-C answers
 * get a fresh result from newResult, whose show item is filled by showLines; calculation answers
 * are instead written into the split and coupon objects the caller already holds. Content that is
 * not a dictionary is tolerated: a fresh result then keeps its starting values. The amounts under
 * "errContent" are read by the bank-card parser, so both parsers interpret them alike.
 */
#include "safepay/Logic/Parser/TulvanWalletSafePayPayParser.h"

#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/QXWalletModelValues.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletVcodeResultInfo.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"

namespace qxw {

namespace {

using models::text;

// A missing key reads as nil and an explicit JSON null as null; both have to be ruled out.
bool present(const px::Value& v) { return !v.isNil() && !v.isNull(); }

// A non-empty text, else nil.
px::String nonEmptyText(const px::Value& v) {
    return v.isString() && !v.string().isEmpty() ? v.string() : px::String();
}

// Each entry is itself an array of description and amount: ["Card", "100"] fills both fields,
// ["Card"] leaves the amount unset. A malformed or empty entry still adds a blank line, so the
// lines keep the positions of the answer's list. The returned array is never null.
std::shared_ptr<px::MutableArray> payTypeLines(const px::Value& list) {
    auto lines = px::MutableArray::create();
    if (!list.isArray()) return lines;
    for (const px::Value& entry : list.array()) {
        auto line = QXWalletPayResultPayInfoItem::create();
        if (entry.isArray() && entry.count() > 0) {
            line->desc = text(entry[0]);
            if (entry.count() >= 2) line->amount = text(entry[1]);
        }
        lines->addObject(line);
    }
    return lines;
}

// Gives at most two lines, the order total before the discount. Only a missing amount drops its
// line; a discount of "0" is present and is still listed.
std::shared_ptr<px::MutableArray> orderLines(const px::Value& total, const px::Value& discount) {
    auto lines = px::MutableArray::create();
    auto add = [&](const char* desc, const px::Value& amount) {
        if (!present(amount)) return;
        auto line = QXWalletPayResultPayInfoItem::create();
        line->desc = desc;
        line->amount = text(amount);
        lines->addObject(line);
    };
    add("订单金额", total);
    add("优惠金额", discount);
    return lines;
}

// The show-item entries the pay, the pay-state and the B-scan-C answers share.
void showLines(const std::shared_ptr<QXWalletPayResultShowInfoItem>& show, const px::Value& c) {
    show->coupon_msg = text(c["coupon_msg"]);
    show->coupon_find_prompt = text(c["coupon_find_prompt"]);
    // Both line lists are new arrays on every call, possibly empty but never null, and replace
    // whatever the show item held.
    show->paytype_info = payTypeLines(c["paytype_info"]);
    show->order_info = orderLines(c["total_amount"], c["discount_amount"]);
    show->pay_detail_info = text(c["pay_detail_info"]);
    show->cash_amount = text(c["cash_amount"]);
}

// R needs a create() and the four members set here. The show item exists from the start, so
// payResult and parseBSCPayResult can fill it without a null check, and the whole answer stays
// reachable through resultDictionary.
template <class R>
std::shared_ptr<R> newResult(const px::Value& answer) {
    auto result = R::create();
    result->payResultShowInfoItem = QXWalletPayResultShowInfoItem::create();
    result->resultCode = 0;
    result->resultDictionary = answer;
    result->retMsg = px::String::empty();
    return result;
}

// Pay and pay-state answers; `poll` reads the pay-state differences.
std::shared_ptr<QXWalletPayResultInfo> payResult(const px::Value& answer, bool poll) {
    auto result = newResult<QXWalletPayResultInfo>(answer);
    // A nil answer still returns the prepared result with code 0 and an empty show item, not null.
    if (answer.isNil()) return result;
    px::Value c = answer["content"];
    auto show = result->payResultShowInfoItem;
    if (c.isDictionary()) {
        // Score and notify are read only from a pay-state answer, order and bank number only from
        // a pay answer. The fields of the other kind are left as create() made them.
        if (poll) {
            result->score = text(c["score_tip"]);
            result->notify = nonEmptyText(c["notify"]);
        } else {
            result->order_no = text(c["order_no"]);
            result->bank_no = text(c["bank_no"]);
        }
        result->payTypeDesc = text(c["paytype_desc"]);
        result->redirect_sp_succpage_remain_time = text(c["redirect_sp_succpage_remain_time"]);
        // businessItem is assigned only when the answer has the dictionary, so its absence can be
        // told from empty texts.
        if (c["business"].isDictionary()) {
            auto business = QXWalletPayResultBusinessResultItem::create();
            business->expected_time = text(c["business"]["expected_time"]);
            if (poll) business->stream_recharge_msg = text(c["business"]["stream_recharge_msg"]);
            show->businessItem = business;
        }
        showLines(show, c);
        px::Value cash = c["cashback_dialog_detail"];
        // The dictionary's presence alone switches the dialog on; no flag is read from the answer.
        if (cash.isDictionary()) {
            auto item = QXWalletCashBackDialogDetailItem::create();
            item->showCashBackDialog = true;
            item->amount = text(cash["amount"]);
            item->amount_desc = text(cash["amount_desc"]);
            item->total_amount = text(cash["total_amount"]);
            item->total_amount_desc = text(cash["total_amount_desc"]);
            item->title_desc = text(cash["title_desc"]);
            item->background_pic_url = text(cash["background_pic_url"]);
            show->cashBackDetailItem = item;
        }
    }
    // This sits outside the content check, so a pay answer without usable content still delivers
    // its "errContent" and the amounts in it.
    if (!poll) {
        if (present(answer["errContent"])) result->errContent = answer["errContent"];
        result->orgAoumtItem = TulvanWalletSafePayPayParser::parserPayInfoErrorConten(answer);
    }
    return result;
}

}  // namespace

std::shared_ptr<QXWalletVcodeResultInfo> TulvanWalletSafePayPayParser::parseSendVcodeResult(const px::Value& answer) {
    // Built by hand instead of through newResult because this model gets no show item. Nothing is
    // read from "content"; callers find the answer in resultDictionary.
    auto result = QXWalletVcodeResultInfo::create();
    result->resultCode = 0;
    result->resultDictionary = answer.dictionary();
    result->retMsg = px::String::empty();
    return result;
}

std::shared_ptr<QXWalletPayResultInfo> TulvanWalletSafePayPayParser::parsePayResult(const px::Value& answer) {
    return payResult(answer, false);
}

std::shared_ptr<QXWalletPayResultInfo> TulvanWalletSafePayPayParser::parsePostPayResult(const px::Value& answer) {
    return payResult(answer, true);
}

std::shared_ptr<QXWalletBSCPayResultInfo> TulvanWalletSafePayPayParser::parseBSCPayResult(const px::Value& answer) {
    auto result = newResult<QXWalletBSCPayResultInfo>(answer);
    px::Value c = answer["content"];
    if (answer.isNil() || !c.isDictionary()) return result;
    result->score_tip = text(c["score_tip"]);
    result->bank_no = text(c["bank_no"]);
    result->bank_send_trans_no = text(c["bank_send_trans_no"]);
    result->payTypeDesc = text(c["paytype_desc"]);
    result->notify = nonEmptyText(c["notify"]);
    // The shared entries are nested one level deeper here, under "pay_result", whereas payResult
    // reads them directly from the content.
    if (c["pay_result"].isDictionary()) showLines(result->payResultShowInfoItem, c["pay_result"]);
    return result;
}

std::shared_ptr<QXWalletOriginalAoumtItem> TulvanWalletSafePayPayParser::parserPayInfoErrorConten(
    const px::Value& answer) {
    return TulvanWalletPayBankCardParser::originalAmounts(answer["errContent"]);
}

std::shared_ptr<QXWalletPayResultInfo> TulvanWalletSafePayPayParser::parseUseVcodeToPayWithDic(
    const std::shared_ptr<QXWalletPayResultInfo>& result, const px::Value& answer) {
    // Only a non-empty string changes the flag; a number or a missing entry leaves the result's
    // earlier value. payResult does not read this entry, so a caller that needs it passes the
    // result through here afterwards. A null result comes back as null.
    px::Value flag = answer["errContent"]["use_vcode_to_pay"];
    if (result && answer["errContent"].isDictionary() && flag.isString() && !flag.string().isEmpty())
        result->use_vcode_to_pay = flag.string().boolValue();
    return result;
}

std::shared_ptr<QXWalletCalculatingMoneyResult> TulvanWalletSafePayPayParser::parseCalculatingMoneyResult(
    const px::Value& answer, const std::shared_ptr<QXWalletPayInfo>& payInfo) {
    auto result = QXWalletCalculatingMoneyResult::create();
    if (!payInfo) return result;
    // Both fields end up pointing at the pay info's own objects, so everything that holds the pay
    // info sees the new amounts too. For a null content the split is null while the coupon array
    // still comes back unchanged.
    result->userConsumptionInfo =
        userConsumptionInfoDicWithIsChannel(payInfo->consumptionItem, answer, payInfo->isBankChannel);
    result->composite = compositeDic(payInfo->composite, answer);
    return result;
}

std::shared_ptr<UserConsumptionInfoItem> TulvanWalletSafePayPayParser::userConsumptionInfoDicWithIsChannel(
    const std::shared_ptr<UserConsumptionInfoItem>& item, const px::Value& answer, bool isChannel) {
    // All refusals come before the first write, so a null return means that the item was not
    // changed.
    if (!item || answer.isNil() || answer["content"].isNull()) return nullptr;
    px::Value c = answer["content"];
    // Content of another type is swapped for a nil value; the lookups below then run against nil
    // and still assign the item's fields.
    if (!c.isDictionary()) c = px::Value();
    item->setEasypay_amount(text(c["easypay_amount"]));
    item->setBalance_pay_amount(text(c["balance_amount"]));
    item->easypay_least_amount = text(c["easypay_least_amount"]);
    // Outside a bank channel the activity fields keep what the item already had.
    if (isChannel) {
        item->setChannel_activity_id(text(c["attended_bank_activity_list_id"]));
        item->channel_activity_desc = text(c["channel_activity_desc"]);
    }
    item->amount_before_channel = text(c["amount_before_channel"]);
    item->balance_select_desc = text(c["balance_select_desc"]);
    item->easypay_select_desc = text(c["easypay_select_desc"]);
    item->total_discount_amount = text(c["total_discount_amount"]);
    // The amount before the channel discount is kept only when it says something new: it is
    // cleared when it is zero or equals the card amount. With "10000" before and "9500" by card it
    // stays; with "10000" for both it becomes nil. If the card amount is missing, only the zero
    // test applies.
    px::String before = item->amount_before_channel;
    if (!before.isNil()) {
        px::String card = text(c["easypay_amount"]);
        long long value = before.longLongValue();
        if (value == 0 || (!card.isNil() && value == card.longLongValue())) item->amount_before_channel = px::String();
    }
    item->cashback_desc = text(c["cashback_desc"]);
    return item;
}

std::shared_ptr<px::MutableArray> TulvanWalletSafePayPayParser::compositeDic(
    const std::shared_ptr<px::MutableArray>& items, const px::Value& answer) {
    if (!items || answer.isNil() || answer["content"].isNull()) return items;
    px::Value c = answer["content"];
    // Updates every item whose type and id both match an entry. The type is compared as well
    // because activities and coupons share one array and could carry the same id. Entries without
    // an id match nothing, and items the answer does not mention keep their state.
    auto apply = [&](const px::Value& list, int32_t type) {
        if (!list.isArray()) return;
        for (const px::Value& entry : list.array()) {
            if (!entry.isDictionary()) continue;
            px::String id = text(entry["id"]);
            for (const px::Value& v : items->array()) {
                auto item = v.as<CompositeCouponItem>();
                if (!item || item->compositeType != type || id.isNil() || item->id_ != id) continue;
                item->selectable = entry["selectable"].integerValue() != 0;
                item->selected = entry["selected"].integerValue() != 0;
                item->select_state_desc = text(entry["select_state_desc"]);
                item->description_ = text(entry["description"]);
                item->discount_amount = text(entry["discount_amount"]);
                item->icon_url = text(entry["icon_url"]);
            }
        }
    };
    // Type 1 marks activities and 2 coupons, the same numbers by which checkCouponWithComposite
    // separates the selected ids.
    apply(c["activity_list"], 1);
    apply(c["coupon_list"], 2);
    return items;
}

std::shared_ptr<QXWalletWithdrawInfo> TulvanWalletSafePayPayParser::parseWithdrawResult(const px::Value& answer) {
    auto result = QXWalletWithdrawInfo::create();
    px::Value c = answer["content"];
    // The info object is returned even without content, with its two texts unset.
    if (c.isDictionary()) {
        result->estimated_msg = text(c["estimated_msg"]);
        result->cash_amount = text(c["cash_amount"]);
    }
    return result;
}

void TulvanWalletSafePayPayParser::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayPayParser>("NSObject").registerClass();
}

}  // namespace qxw
