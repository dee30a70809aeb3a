/*
 * Turns the password entries, codes and card held in the model's fields into requests to the
 * password, bank card and pay managers, and reports each outcome through the caller's completion,
 * where a null error means success. The fields are read when a method is called, so they must be
 * filled before it. A password change takes two calls in order, because the check of the old
 * password yields the session key that the change request sends. Bind and pay replies are brought
 * to the main queue; the other completions run on whatever queue the manager calls back on.
 */
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"

#include <px/base/Format.h>
#include <px/dispatch/Queue.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/Logic/Request/TulvanWalletRealnameCheckPasswordRequest.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

std::shared_ptr<TulvanWalletSafePayLogic> logic() { return TulvanWalletSafePayLogic::sharedLogic(); }
// May be null, so callers test the result before they read from it.
std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

// Stands in for the message when a user info or pay reply is null, or when a failed pay has no
// text.
constexpr const char* kUnknownError = "未知错误";

// Runs the block on the main queue: at once when already there, else synchronously.
void onMain(const std::function<void()>& fn) {
    // The check is needed because a synchronous dispatch from the main queue to itself would wait
    // forever. Since both branches return only after the block has run, callers can capture their
    // locals by reference.
    if (px::dispatch::isMainThread()) {
        fn();
    } else {
        px::dispatch::Queue::main()->sync(fn);
    }
}

}  // namespace

std::shared_ptr<QXWalletPaymentPasswordViewModel> QXWalletPaymentPasswordViewModel::create() {
    auto vm = std::shared_ptr<QXWalletPaymentPasswordViewModel>(new QXWalletPaymentPasswordViewModel());
    vm->init();
    return vm;
}

// Records the entry type as it stands at creation. doActiveBindCard later picks its result form
// from this stored value, not from the manager's current intoType.
void QXWalletPaymentPasswordViewModel::init() { orderInfoType_ = QXWalletPayMainManager::getInstance()->intoType; }

void QXWalletPaymentPasswordViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentPasswordViewModel>("NSObject").registerClass();
}

// Resets both entries, the session key and the codes to nil strings. Requests already started are
// not affected: their callbacks hold their own copy of the password and can still cache it on
// success. A password change after this needs a new check of the old password, because sessKey is
// gone.
void QXWalletPaymentPasswordViewModel::clearSecrets() {
    firstPassword = px::String();
    secondPassword = px::String();
    sessKey = px::String();
    vertifyCode = px::String();
    sms_token = px::String();
}

void QXWalletPaymentPasswordViewModel::cachePassword(const px::String& password) {
    // A nil or empty password is skipped, so it can't replace a seed cached earlier.
    if (!password.isEmpty()) QXWalletPaySDKPublic::CachePwdSeed(password);
}

bool QXWalletPaymentPasswordViewModel::shouldToPaymentResultVCAfterDoPay() const {
    // Only the exact text "0" gives false. A value of "3" gives true, and so does nil, as when no
    // pay has finished or the reply left the field out.
    return rediret_sp_succpage_remain_time != px::String("0");
}

// ---- the password requests ---------------------------------------------------------------------

void QXWalletPaymentPasswordViewModel::verificationPasswordCheck(ErrorCompletion completion) {
    auto info = ModifyMobilePasswordInfo::create();
    info->mobile_pass = firstPassword;
    // Copied so that the callback caches the password that was verified, even if the field is
    // cleared or retyped before the reply.
    const px::String password = firstPassword;
    logic()->passwordManager()->verifyMobilePasswordBlock(
        info, [password, completion](const px::ErrorRef& error, const px::Value&) {
            if (!error) cachePassword(password);
            if (completion) completion(error);
        });
}

// Here firstPassword is the old password. On success the key is stored before the completion runs,
// so the completion may go straight on to modifyPasswordRequest. A failed check leaves sessKey as
// it was.
void QXWalletPaymentPasswordViewModel::modifyPasswordFirstCheckOld(ErrorCompletion completion) {
    auto info = ModifyMobilePasswordInfo::create();
    info->mobile_pass = firstPassword;
    auto me = self<QXWalletPaymentPasswordViewModel>();
    logic()->passwordManager()->checkMobilePasswordBlock(
        info, [me, completion](const px::ErrorRef& error, const std::shared_ptr<ModifyMobilePasswordInfo>& result) {
            if (!error) me->sessKey = result ? result->sess_key : px::String();
            if (completion) completion(error);
        });
}

// By now the fields must hold the new password and its repeat. With 111111 as the old password and
// 222222 as the new one, the check sends firstPassword = 111111, and this request sends 222222 in
// both fields with the key from that check. The new password is not cached here.
void QXWalletPaymentPasswordViewModel::modifyPasswordRequest(ErrorCompletion completion) {
    auto info = ModifyMobilePasswordInfo::create();
    info->mobile_pass = firstPassword;
    info->mobile_pass_confirm = secondPassword;
    info->sess_key = sessKey;
    logic()->passwordManager()->modifyMobilePasswordBlock(info,
                                                          [completion](const px::ErrorRef& error, const px::Value&) {
                                                              if (completion) completion(error);
                                                          });
}

void QXWalletPaymentPasswordViewModel::beginUserInfoRequest(ErrorCompletion completion) {
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        nullptr, [completion](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            // Stays null only for a result with code 0. A missing result becomes error -1, and any
            // other code is passed on with the reply's message.
            px::ErrorRef error;
            if (!result) {
                error = px::Error::withDescription(kUnknownError, -1, kUnknownError);
            } else if (result->resultCode != 0) {
                error = px::Error::withDescription(result->retMsg.isNil() ? px::String::empty() : result->retMsg,
                                                   result->resultCode, px::format("%@", result->retMsg));
            }
            if (completion) completion(error);
        });
}

namespace {

// Never returns null: without an item or a selected card it gives a blank card, so callers write
// to it unchecked. Working on a copy keeps the codes and passwords they add off the card selected
// in payItem.
std::shared_ptr<QXWalletCardInfo> cardCopy(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    auto card = item ? item->selectedBandCard : nullptr;
    return card ? card->copy() : QXWalletCardInfo::create();
}

}  // namespace

// Resets the password with both the card's verification code and the SMS token, so vertifyCode and
// sms_token must be set first. The second entry is what gets cached, and only on success.
void QXWalletPaymentPasswordViewModel::doFindPasswordBySMS(ErrorCompletion completion) {
    auto info = ModifyMobilePasswordInfo::create();
    info->cardInfo = cardCopy(payItem);
    info->cardInfo->vertifyCode = vertifyCode;
    info->mobile_pass = firstPassword;
    info->mobile_pass_confirm = secondPassword;
    info->sms_token = sms_token;
    const px::String password = secondPassword;
    logic()->passwordManager()->resetMobileBySMSPasswordBlock(
        info, [password, completion](const px::ErrorRef& error, const px::Value&) {
            if (!error) cachePassword(password);
            if (completion) completion(error);
        });
}

// Differs from the SMS reset in that it sends no sms_token and goes through another manager call;
// the card copy and its code are the proof here.
void QXWalletPaymentPasswordViewModel::doFindPasswordByBindCard(ErrorCompletion completion) {
    auto info = ModifyMobilePasswordInfo::create();
    info->cardInfo = cardCopy(payItem);
    info->cardInfo->vertifyCode = vertifyCode;
    info->mobile_pass = firstPassword;
    info->mobile_pass_confirm = secondPassword;
    const px::String password = secondPassword;
    logic()->passwordManager()->resetMobilePasswordBlock(
        info, [password, completion](const px::ErrorRef& error, const px::Value&) {
            if (!error) cachePassword(password);
            if (completion) completion(error);
        });
}

// The passwords travel on the card copy itself, not in a ModifyMobilePasswordInfo. The password is
// cached and the user info updated before the completion runs.
void QXWalletPaymentPasswordViewModel::doActiveComplete(ErrorCompletion completion) {
    auto card = cardCopy(payItem);
    card->mobile_pass = firstPassword;
    card->mobile_pass_confirm = secondPassword;
    const px::String password = secondPassword;
    logic()->bankCardManager()->activeCompleteBlock(card, [password, completion](const px::ErrorRef& error) {
        if (!error) {
            cachePassword(password);
            QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
        }
        if (completion) completion(error);
    });
}

// Builds the dictionary for a bind that has succeeded, which is why icode is fixed at 0. A null
// result is accepted and gives an empty toastMsg and a nil pay_detail_info.
px::Value QXWalletPaymentPasswordViewModel::bindCardResultPageInfo(const std::shared_ptr<QXWalletBindResult>& result) {
    auto show = QXWalletPayResultShowInfoItem::create();
    show->pay_detail_info = result ? result->activity_desc : px::String();
    auto dict = px::MutableDictionary::create();
    dict->setObjectForKey(px::Value(0), "icode");
    dict->setObjectForKey(px::Value(result ? result->notify : px::String::empty()), "toastMsg");
    dict->setObjectForKey(px::Value(std::static_pointer_cast<px::Object>(show)), "showInfoItem");
    return px::Value(std::static_pointer_cast<px::Object>(dict));
}

void QXWalletPaymentPasswordViewModel::doActiveBindCard(BindCompletion completion) {
    auto card = cardCopy(payItem);
    card->vertifyCode = vertifyCode;
    card->mobile_pass = firstPassword;
    card->mobile_pass_confirm = secondPassword;
    auto mm = QXWalletPayMainManager::getInstance();
    // Order numbers are added only when the manager's current entry type is card binding and an
    // order exists; otherwise the card keeps the values it was copied with.
    if (mm->intoType == kQXWalletIntoTypeBindCard && mm->orderInfo) {
        card->sp_no = mm->orderInfo->sp_no;
        card->order_no = mm->orderInfo->order_no;
    }
    const px::String password = secondPassword;
    // Decided before the request is sent, so a later change of the model can't alter the form of
    // the answer.
    const bool hostBind = orderInfoType_ == kQXWalletIntoTypeBindCard;
    logic()->bankCardManager()->bindCardRequestTypeBlock(
        card, static_cast<uint32_t>(cardInfoType),
        [password, hostBind, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletBindResult>& result) {
            // All three exits below run on the main queue. They are a null value with the error, a
            // null value without one for a bind inside another flow, and the result dictionary
            // when binding was the entry type.
            onMain([&] {
                if (error) {
                    if (completion) completion(px::Value(), error);
                    return;
                }
                cachePassword(password);
                QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
                if (!hostBind) {
                    if (completion) completion(px::Value(), nullptr);
                    return;
                }
                if (completion) completion(bindCardResultPageInfo(result), nullptr);
            });
        });
}

void QXWalletPaymentPasswordViewModel::realNameAuthApple(ErrorCompletion completion) {
    auto request = TulvanWalletRealnameCheckPasswordRequest::create();
    request->vcode = vertifyCode;
    // When creating a password both entries are sent. When checking an existing one, the single
    // entry goes into confirm_mobile_pwd and mobile_pwd is left unset. Any other type sends
    // neither.
    if (passwordType == kQXWalletPasswordTypeCreate) {
        request->mobile_pwd = firstPassword;
        request->confirm_mobile_pwd = secondPassword;
    } else if (passwordType == kQXWalletPasswordTypeCheck) {
        request->confirm_mobile_pwd = firstPassword;
    }
    // Without a current real-name user the request still goes out, but with no name or certificate
    // code.
    if (auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel()) {
        request->true_name = user->true_name;
        request->certificate_code = user->certificate_code_ec;
    }
    logic()->passwordManager()->realnameCheckPasswordwithRequestWithBlock(request,
                                                                          [completion](const px::ErrorRef& error) {
                                                                              if (completion) completion(error);
                                                                          });
}

// ---- the pay with a new password ---------------------------------------------------------------

void QXWalletPaymentPasswordViewModel::doPasswordPayWithSecondPWDCheckResult(bool, PayCompletion completion) {
    auto mm = QXWalletPayMainManager::getInstance();
    auto selected = payItem ? payItem->selectedBandCard : nullptr;
    auto pay = QXWalletPayInfo::create();
    // Without an order these fields keep their defaults, while order_type below is set in either
    // case.
    if (mm->orderInfo) {
        pay->postInfoDic = mm->orderInfo->postInfoDic;
        pay->orderInfo->sp_no = mm->orderInfo->sp_no;
        pay->orderInfo->order_no = mm->orderInfo->order_no;
        pay->orderInfo->total_amount = mm->orderInfo->total_amount;
    }
    pay->orderInfo->order_type = mm->intoType;
    pay->setCardInfo(selected ? selected : QXWalletCardInfo::create());
    if (selected) pay->userInfo->mobileNumber = selected->phone_number;
    auto user = currentUser();
    // Adding a card while paying always counts as not bound. Paying with a card counts as not
    // bound only if the user is missing or has no password: with hasPassword true, bind_flag is
    // true and need_bind_card false; with it false, both flip. Every other request type counts as
    // bound.
    const bool notYetBound = cardInfoType == kQXWalletCardRequestTypeAddCardAndPay ||
                             (cardInfoType == kQXWalletCardRequestTypePayWithCard && !(user && user->hasPassword));
    pay->cardInfo->bind_flag = !notYetBound;
    pay->need_bind_card = !pay->cardInfo->bind_flag;
    // The order's discount is said by the running activity; the pay request reads it from the
    // consumption item it carries.
    if (pay->cardInfo->sub_bank_code.isEmpty() && selected) pay->cardInfo->sub_bank_code = selected->bankCode;
    pay->consumptionItem = payItem ? payItem->userConsumptionItem : nullptr;
    // The fallback comes after sub_bank_code is filled, so sub_bank_code takes the selected card's
    // own code and not this literal.
    if (!selected || selected->bankCode.isEmpty()) pay->cardInfo->bankCode = "1801";
    pay->orderInfo->requestType = cardInfoType;
    pay->vcode = vertifyCode;
    pay->passwordType = passwordType;
    pay->userInfo->mobilePassword = firstPassword;
    pay->passwordInfo->mobile_pass_confirm = secondPassword;
    // A recharge repeats the order total as the deposit: a total_amount of 50.00 is sent as
    // deposit_amount 50.00 too.
    if (mm->intoType == kQXWalletIntoTypeRecharge && mm->orderInfo) {
        pay->orderInfo->deposit_amount = mm->orderInfo->total_amount;
        pay->isRecharge = true;
    }
    if (user && !user->passfree_msg.isEmpty()) {
        pay->userInfo->passfree_msg = user->passfree_msg;
        pay->userInfo->passfree_selected = user->passfree_selected;
    }
    const px::String usedPassword = firstPassword;
    auto me = self<QXWalletPaymentPasswordViewModel>();
    logic()->payManager()->payBlock(pay, [me, usedPassword,
                                          completion](const std::shared_ptr<QXWalletPayResultInfo>& result) {
        onMain([&] {
            // A null reply becomes -1 and takes the failure path. A still unknown outcome is not
            // treated as a failure: it goes on to a result page marked in progress.
            const int32_t code = result ? result->resultCode : -1;
            if (code != 0 && code != kTulvanWalletPayResultStillUnknown) {
                px::String text = result && !result->retMsg.isNil() ? result->retMsg : px::String(kUnknownError);
                // Stored before the completion runs, so the caller can read it while handling this
                // error. The result can't be null here, since a null one has code -1.
                if (code == 15500) me->postCVV2OverdueContent = result->errContent;
                if (completion) completion(nullptr, px::Error::withDescription(text, code, text));
                return;
            }
            // The user is read again because need_pay_password must be the value at the time of
            // the reply, not when the request was built.
            auto user = currentUser();
            auto cache = QXWalletMemoryCache::defaultCache();
            if (user && user->need_pay_password && !usedPassword.isNil()) {
                cachePassword(usedPassword);
                cache->setObjectForKey(px::String("1"), kQXWalletNeedPayPasswordKey);
            } else {
                // Removes a flag left by an earlier payment when this user needs no pay password
                // or no password was used.
                cache->removeObjectForKey(kQXWalletNeedPayPasswordKey);
            }
            auto mm = QXWalletPayMainManager::getInstance();
            const px::String orderNo = mm->orderInfo ? mm->orderInfo->order_no : px::String();
            px::String desc;
            if (code == 0) {
                // Only a success can carry a notice; if content is not a dictionary, the notice is
                // empty. The description starts with status 0 here and 1 for an unknown outcome,
                // followed by the order number.
                px::Value content = result->resultDictionary["content"];
                px::String notify = content.isDictionary() ? content["notify"].string() : px::String();
                desc =
                    px::format(kQXWalletPayResultDescFormat, 0, orderNo, notify.isNil() ? px::String::empty() : notify);
            } else {
                desc = px::format(kQXWalletPayResultDescFormat, 1, orderNo, px::String::empty());
            }
            // Set before the completion so that shouldToPaymentResultVCAfterDoPay answers for this
            // payment when the caller asks. A failed pay returns earlier and leaves the old value.
            me->rediret_sp_succpage_remain_time = result->redirect_sp_succpage_remain_time;
            auto vm = QXWTResultViewModel::createWithTypeShowInfosDesc(
                code == 0 ? kQXWTResultTypeSuccess : kQXWTResultTypeInProgress, result->payResultShowInfoItem, desc);
            if (completion) completion(vm, nullptr);
        });
    });
}

}  // namespace qxw
