// Using the typed code: checking it where the flow needs it and finishing the flow that opened
// the page (the host's code, the real-name check, the password page, bind, activate or pay).
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"

#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/Responds.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeResultInfo.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/Logic/Request/TulvanWalletRealnameVerifySMSRequest.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

namespace {

// Key of a flag in the memory cache: set to "1" after a pay whose password was kept as a seed,
// removed after any other completed pay.
inline constexpr const char* kNeedPayPasswordKey = "need_pay_password";

std::shared_ptr<TulvanWalletSafePayBankCardManager> cards() {
    return TulvanWalletSafePayLogic::sharedLogic()->bankCardManager();
}

// May be null, so callers check it. It is asked for anew at each use, also inside answers that
// arrive later.
std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

// Code 1 shows the network toast and is kind 1; every other code is kind 2. The error's text
// goes to the page either way.
void refused(const std::shared_ptr<QXWalletSMSVerificationCodeViewModel>& me, const px::ErrorRef& error,
             const QXWalletSMSVerificationCodeViewModel::Completion& completion) {
    // Without an error object the page gets the generic failure text, reported as kind 2.
    const px::String text = error ? error->domain() : px::String(kQXWalletSMSGenericFailureText);
    if (error && error->code() == kQXWalletSMSErrorNetwork) {
        QXWalletSMSVerificationCodeViewModel::showNetworkToast();
        completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorNetwork), false);
        return;
    }
    completion(me->getErrorWithErrorType(text, kQXWalletSMSErrorServer), false);
}

// Pay answers that make the page offer the original price; doPasswordPayRequestSyncWithVC() takes
// the new amounts from the same result.
bool isDiscountGone(int32_t code) { return code == 80320 || code == 80321 || code == 80326 || code == 80327; }

}  // namespace

// Entry point for the typed code. The order of the tests matters, as the first match wins: host
// flows, real-name check, find-password from the card list, cards whose code needs checking, users
// with a pay password, and last the users who still have to create one. Each branch either reports
// through done itself or passes it to the method that takes over.
void QXWalletSMSVerificationCodeViewModel::clickCompeletButtonWithVC(Completion completion,
                                                                     const px::ui::ViewControllerRef& vc) {
    auto done = once(std::move(completion));
    auto card = selectedCard();
    if (verifyicationVCIntoType == kQXWalletSMSIntoTypeHostCard ||
        verifyicationVCIntoType == kQXWalletSMSIntoTypeHostPage) {
        if (!unBindCardBlock) {
            // Nobody to hand the code to: the page hears a failure instead of waiting for ever.
            done(getErrorWithErrorType(kQXWalletSMSGenericFailureText, kQXWalletSMSErrorServer), false);
            return;
        }
        // The code is copied and the member cleared before the callback runs, so the view model no
        // longer holds it while the host works with it.
        const px::String code = vertifyCode;
        vertifyCode = px::String();
        unBindCardBlock(px::Value(code));
        done(nullptr, true);
        return;
    }
    // Tested ahead of the card type, so a page opened for the real-name check ends here whatever
    // cardInfoType says.
    if (verifyicationVCIntoType == kQXWalletSMSIntoTypeRealName) {
        realNameVerifyWithVC(done, vc);
        return;
    }
    // Both conditions are needed: a find-password flow opened from elsewhere goes on to the tests
    // below.
    if (cardInfoType == kQXWalletCardRequestTypeFindPassword &&
        verifyicationVCIntoType == kQXWalletSMSIntoTypeCardList) {
        doFindPasswordCheckCodeWithVC(done, vc);
        return;
    }
    // Only cards that need their code checked get the network test here; it fails early, before
    // any request is built.
    if (card && card->needCheckVcode) {
        if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
            showNetworkToast();
            done(getErrorWithErrorType(kQXWalletNoNetworkText, kQXWalletSMSErrorNetwork), false);
            return;
        }
        // With a pay password the code travels inside the bind, activate or pay request. Without
        // one, the user first has to create a password, so the code is checked by a request of its
        // own before that page opens.
        if (isHasPayPassword()) {
            completeHandleWithVC(done, vc);
        } else {
            verifiedCodeCheckRequestWithVC(done, vc);
        }
        return;
    }
    if (isHasPayPassword()) {
        completeHandleWithVC(done, vc);
        return;
    }
    // No check is needed and there is no password yet: the password page opens at once and
    // receives the code along with the other flow data.
    enterPasswordVC(vc);
    done(nullptr, true);
}

// Sends the request that ends the flow, chosen by cardInfoType alone. Whatever is neither a bind,
// a real-name check nor a card completion ends as a pay: an add-card-and-pay flow, for example,
// takes the last branch.
void QXWalletSMSVerificationCodeViewModel::completeHandleWithVC(Completion completion,
                                                                const px::ui::ViewControllerRef& vc) {
    if (cardInfoType == kQXWalletCardRequestTypeAddCardWithoutPay || cardInfoType == kQXWalletCardRequestTypeRealName) {
        doBindCardRequest(std::move(completion));
    } else if (cardInfoType == kQXWalletCardRequestTypeCompleteCard) {
        doActiveCompleteRequest(std::move(completion));
    } else {
        doPasswordPayRequestSyncWithVC(std::move(completion), vc);
    }
}

// Has the server check the code on its own, then opens the page for creating a password. No money
// moves and no card is bound here.
void QXWalletSMSVerificationCodeViewModel::verifiedCodeCheckRequestWithVC(Completion completion,
                                                                          const px::ui::ViewControllerRef& vc) {
    auto info = QXWalletVcodeInfo::create();
    info->payInfo->vcode = vertifyCode;
    if (auto card = selectedCard()) info->payInfo->userInfo->mobileNumber = card->phone_number;
    info->payInfo->requestType = cardInfoType;
    // Merchant number, amount and order number are added only in the two flows that pay, and only
    // when there is an order.
    if (cardInfoType == kQXWalletCardRequestTypeAddCardAndPay || cardInfoType == kQXWalletCardRequestTypePayWithCard) {
        if (auto order = QXWalletPayMainManager::getInstance()->orderInfo) {
            info->payInfo->orderInfo->sp_no = order->sp_no;
            info->payInfo->orderInfo->total_amount = order->total_amount;
            info->payInfo->orderInfo->order_no = order->order_no;
        }
    }
    // The answer holds the view model strongly, so it lives until then, but the page weakly. If
    // the page has gone, the lock gives null and enterPasswordVC() pushes nothing.
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    std::weak_ptr<px::ui::ViewController> weakVC = vc;
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->sendVcodeBlock(
        info, [me, weakVC, completion](const std::shared_ptr<QXWalletVcodeResultInfo>& result) {
            // A missing result counts as a server failure, so that the page still gets its
            // completion.
            if (!result) {
                completion(me->getErrorWithErrorType(kQXWalletSMSGenericFailureText, kQXWalletSMSErrorServer), false);
                return;
            }
            if (result->resultCode == 0) {
                me->enterPasswordVC(weakVC.lock());
                completion(nullptr, true);
            } else if (result->resultCode == kQXWalletSMSErrorNetwork) {
                showNetworkToast(px::String(), 3000);
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorNetwork), false);
            } else {
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorServer), false);
            }
        });
}

// Opens the page that creates a pay password and hands the state of this flow over to it. The
// values are read at the call, so code and token have to be in place before.
void QXWalletSMSVerificationCodeViewModel::enterPasswordVC(const px::ui::ViewControllerRef& vc) {
    auto vm = QXWalletPaymentPasswordViewModel::create();
    vm->cardInfoType = cardInfoType;
    // The password page works on a copy of the pay item, or on none if there is none here.
    vm->payItem = payItem ? payItem->copy() : nullptr;
    vm->passwordType = kQXWalletPasswordTypeCreate;
    vm->vertifyCode = vertifyCode;
    vm->sms_token = sms_token;
    // False in just one case, finding the password from the card list. The same find-password type
    // opened from elsewhere gives true, and so does another type opened from the card list.
    vm->isBindCardFindPassword = !(verifyicationVCIntoType == kQXWalletSMSIntoTypeCardList &&
                                   cardInfoType == kQXWalletCardRequestTypeFindPassword);
    auto page = QXWalletPaymentPasswordViewController::createWithVM(vm);
    if (verifyicationVCIntoType == kQXWalletSMSIntoTypeRealName) {
        vm->verificationType = kQXWalletPasswordVerificationRealName;
        // The real-name callback moves on with the flow, since realNameVerifyWithVC() does not
        // call it.
        page->realNameCheckBlock = realNameCheckBlock;
    }
    // With no page, or a page outside a navigation controller, nothing is pushed.
    if (auto nav = vc ? vc->navigationController() : nullptr) nav->pushViewControllerAnimated(page, true);
}

// Checks the code for a forgotten password and swaps it for a token, which the password page then
// carries.
void QXWalletSMSVerificationCodeViewModel::doFindPasswordCheckCodeWithVC(Completion completion,
                                                                         const px::ui::ViewControllerRef& vc) {
    // Works on a copy, so the typed code does not stay on the selected card; with no card selected
    // an empty one is sent.
    auto card = selectedCard() ? selectedCard()->copy() : QXWalletCardInfo::create();
    card->vertifyCode = vertifyCode;
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    std::weak_ptr<px::ui::ViewController> weakVC = vc;
    cards()->checkFindPasswordVerificationCodeWithBlock(
        card, [me, weakVC, completion](const px::ErrorRef& error, const px::String& token) {
            if (error) {
                refused(me, error, completion);
                return;
            }
            completion(nullptr, true);
            // The token has to be stored before the next line, because enterPasswordVC() copies
            // sms_token while it builds the page.
            me->sms_token = token;
            me->enterPasswordVC(weakVC.lock());
        });
}

// Sends just the typed code for the real-name check. On success the password page opens before the
// completion runs; on failure the error's own text is reported as the server kind, whatever its
// code.
void QXWalletSMSVerificationCodeViewModel::realNameVerifyWithVC(Completion completion,
                                                                const px::ui::ViewControllerRef& vc) {
    auto request = TulvanWalletRealnameVerifySMSRequest::create();
    request->phone_vcode = vertifyCode;
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    std::weak_ptr<px::ui::ViewController> weakVC = vc;
    cards()->realnameVerifySmsWithRequestWithBlock(request, [me, weakVC, completion](const px::ErrorRef& error) {
        if (error) {
            completion(me->getErrorWithErrorType(error->domain(), kQXWalletSMSErrorServer), false);
            return;
        }
        me->enterPasswordVC(weakVC.lock());
        completion(nullptr, true);
    });
}

// Binds the card with the typed code. What follows a success depends on how the flow was started;
// the completion runs first in each case.
void QXWalletSMSVerificationCodeViewModel::doBindCardRequest(Completion completion) {
    auto card = selectedCard() ? selectedCard()->copy() : QXWalletCardInfo::create();
    card->vertifyCode = vertifyCode;
    auto mm = QXWalletPayMainManager::getInstance();
    // The order's merchant and order numbers go along only when binding a card is the purpose of
    // the whole flow and an order exists.
    if (mm->intoType == kQXWalletIntoTypeBindCard && mm->orderInfo) {
        card->sp_no = mm->orderInfo->sp_no;
        card->order_no = mm->orderInfo->order_no;
    }
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->bindCardRequestTypeBlock(
        card, static_cast<uint32_t>(cardInfoType),
        [me, completion](const px::ErrorRef& error, const std::shared_ptr<QXWalletBindResult>& result) {
            if (error) {
                refused(me, error, completion);
                return;
            }
            completion(nullptr, true);
            auto mm = QXWalletPayMainManager::getInstance();
            // There are three endings. A real-name check tells its manager; a bind-card flow of a
            // user with a pay password shows the result page; everything else keeps the password
            // seed, if a password was typed, clears the secrets and posts the notification.
            if (me->cardInfoType == kQXWalletCardRequestTypeRealName) {
                QXWalletRealNameAuthManager::getInstance()->confirmBankCardFinished();
            } else if (mm->intoType == kQXWalletIntoTypeBindCard && me->isHasPayPassword()) {
                // Null when the delegate is gone or is not a view controller; the result page is
                // then asked for without a root.
                auto root = std::dynamic_pointer_cast<px::ui::ViewController>(me->delegate());
                mm->qxWalletShowPayResultViewControllerWithRootVC(
                    QXWalletPaymentPasswordViewModel::bindCardResultPageInfo(result), root);
            } else {
                // The password is read before clearSecrets() is called, so the seed does not
                // depend on what that call leaves behind.
                if (!me->mobilePwd.isEmpty()) QXWalletPaySDKPublic::CachePwdSeed(me->mobilePwd);
                me->clearSecrets();
                px::dispatch::NotificationCenter::defaultCenter()->postNotification(
                    kQXWalletBindCardNoPasswordSuccessedNotification);
            }
        });
}

// Activates a card that had to be completed, again on a copy that carries the code. Success posts
// the same notification as a bind without a result page, so its observers cannot tell the two
// apart by name.
void QXWalletSMSVerificationCodeViewModel::doActiveCompleteRequest(Completion completion) {
    auto card = selectedCard() ? selectedCard()->copy() : QXWalletCardInfo::create();
    card->vertifyCode = vertifyCode;
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    cards()->activeCompleteBlock(card, [me, completion](const px::ErrorRef& error) {
        if (error) {
            refused(me, error, completion);
            return;
        }
        completion(nullptr, true);
        me->clearSecrets();
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(
            kQXWalletBindCardNoPasswordSuccessedNotification);
    });
}

// Brings the current user in line with the stored fingerprint data. A non-empty dictionary fills
// in token code and serial number and lifts the need for a password; anything else, nil included,
// clears both and demands the password again. Without a current user nothing changes.
void QXWalletSMSVerificationCodeViewModel::fingerprintInfoIsExist() {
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

// Gathers card, order, amounts, code, password and fingerprint data into one pay info, sends it
// and sorts the answer by its code. Each answer reaches the completion once: as success, as a
// failure whose text the page shows, or as handled when an alert or the delegate takes over.
void QXWalletSMSVerificationCodeViewModel::doPasswordPayRequestSyncWithVC(Completion completion,
                                                                          const px::ui::ViewControllerRef& vc) {
    auto mm = QXWalletPayMainManager::getInstance();
    auto selected = selectedCard();
    auto consumption = payItem ? payItem->userConsumptionItem : nullptr;
    auto pay = QXWalletPayInfo::create();
    pay->setCardInfo(selected ? selected : QXWalletCardInfo::create());
    // For a recharge the order's total is also sent as the deposit amount, next to total_amount,
    // which is filled in below for all flows.
    if (mm->intoType == kQXWalletIntoTypeRecharge && mm->orderInfo) {
        pay->orderInfo->deposit_amount = mm->orderInfo->total_amount;
        pay->isRecharge = true;
    }
    // True when the balance part covers the whole total: 50 of 50 is a balance pay, 20 of 50 is
    // not. Without consumption data it is false.
    pay->isBalancePay =
        consumption && consumption->balance_pay_amount().doubleValue() >= consumption->total_amount.doubleValue();
    // The flag is false only when a card is added during a pay and the page was not opened from
    // the cash desk. need_bind_card is always its opposite, so the two have to change together.
    pay->cardInfo->bind_flag = !(cardInfoType == kQXWalletCardRequestTypeAddCardAndPay &&
                                 verifyicationVCIntoType != kQXWalletSMSIntoTypeCashDesk);
    pay->need_bind_card = !pay->cardInfo->bind_flag;
    pay->orderInfo->order_type = mm->intoType;
    if (mm->orderInfo) {
        pay->orderInfo->sp_no = mm->orderInfo->sp_no;
        pay->orderInfo->order_no = mm->orderInfo->order_no;
        pay->orderInfo->total_amount = mm->orderInfo->total_amount;
        pay->postInfoDic = mm->orderInfo->postInfoDic;
    }
    if (selected) pay->userInfo->mobileNumber = selected->phone_number;
    // Without a card, or with one that has no bank code, a fixed code is sent in its place.
    if (!selected || selected->bankCode.isEmpty()) pay->cardInfo->bankCode = "1801";
    pay->consumptionItem = consumption;
    pay->vcode = vertifyCode;
    pay->cardInfo->vertifyCode = vertifyCode;
    pay->use_vcode_to_pay = use_vcode_to_pay;
    // When the code itself authorises the pay, no password is sent. usedPassword below is then
    // empty too, so no seed is cached after the pay.
    pay->userInfo->mobilePassword = use_vcode_to_pay ? px::String() : mobilePwd;
    auto user = currentUser();
    // Fingerprint data is added only if finger pay is switched on, the user has it enabled and
    // needs no password, and either the caller allowed it in extendParam or the page came from the
    // cash desk.
    if (user && QXWalletFPSettingUtil::isOpenFingerPay() && user->enable_fingerprint && !user->need_pay_password &&
        (extendParam["canUserFingerprint"].boolValue() || verifyicationVCIntoType == kQXWalletSMSIntoTypeCashDesk)) {
        // Refreshes the user's token and serial number. The next two lines copy them, which relies
        // on the callback having run before this call returns.
        fingerprintInfoIsExist();
        pay->userInfo->f_token_code = user->f_token_code;
        pay->userInfo->f_serial_num = user->f_serial_num;
    }
    if (user) {
        pay->userInfo->passfree_msg = user->passfree_msg;
        pay->userInfo->passfree_selected = user->passfree_selected;
    }
    // Copied into the answer, which must know the password that was really sent even if mobilePwd
    // has changed by then.
    const px::String usedPassword = pay->userInfo->mobilePassword;
    auto me = self<QXWalletSMSVerificationCodeViewModel>();
    std::weak_ptr<px::ui::ViewController> weakVC = vc;
    TulvanWalletSafePayLogic::sharedLogic()->payManager()->payBlock(
        pay, [me, weakVC, completion, usedPassword](const std::shared_ptr<QXWalletPayResultInfo>& result) {
            if (!result) {
                completion(me->getErrorWithErrorType(kQXWalletSMSGenericFailureText, kQXWalletSMSErrorServer), false);
                return;
            }
            const int32_t code = result->resultCode;
            auto mm = QXWalletPayMainManager::getInstance();
            // A pay whose outcome is still unknown is treated like a success here: the page closes
            // its flow and the result page tells the two apart.
            if (code == 0 || code == kTulvanWalletPayResultStillUnknown) {
                completion(nullptr, true);
                auto user = currentUser();
                auto cache = QXWalletMemoryCache::defaultCache();
                // A seed is kept only when the user needs a password and one was sent. In all
                // other cases the flag of an earlier pay is removed, so it cannot outlive that
                // pay.
                if (user && user->need_pay_password && !usedPassword.isEmpty()) {
                    QXWalletPaySDKPublic::CachePwdSeed(usedPassword);
                    cache->setObjectForKey(px::String("1"), kNeedPayPasswordKey);
                } else {
                    cache->removeObjectForKey(kNeedPayPasswordKey);
                }
                // Follows the caching and comes before the result page; the result itself is
                // passed on separately.
                me->clearSecrets();
                me->passwordPaySuccessedWithVC(result, weakVC.lock());
            } else if (isDiscountGone(code)) {
                // Reported as handled because the alert below brings the message. The new amounts
                // are stored in the main manager before that alert opens.
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorHandled), false);
                mm->orgAoumtItem = result->orgAoumtItem;
                me->showOriginalpricePayAlert(result->retMsg);
            } else if (code == 15500) {
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorHandled), false);
                // Kept before the overdue alert opens, so the content is there for what follows
                // it.
                me->postCVV2OverdueContent = result->resultDictionary["errContent"];
                me->showBeOverdueAlert(result->retMsg);
            } else if (code == 60500 && me->verifyicationVCIntoType == kQXWalletSMSIntoTypeCashDesk) {
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorHandled), false);
                me->showBalanceNotEnoughAlert(result->retMsg);
            } else if (code == 65313 || code == 65312) {
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorHandled), false);
                if (auto user = currentUser()) {
                    user->f_token_code = px::String();
                    user->f_serial_num = px::String();
                }
                if (auto d = px::rt::responds<QXWalletSMSVerificationCodeViewModelDelegate_fingerPayToPassPay>(
                        me->delegate()))
                    d->fingerPayToPassPay();
                if (code == 65312) QXWalletFPSettingUtil::closeFingerPayIsExist();
            } else if (code == kQXWalletSMSErrorNetwork) {
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorNetwork), false);
                showNetworkToast();
            } else {
                completion(me->getErrorWithErrorType(result->retMsg, kQXWalletSMSErrorServer), false);
            }
        });
}

// Ends a pay that succeeded or is still open: builds the text for the caller, then either finishes
// at once or shows the result page. The caller passes a result that is not null.
void QXWalletSMSVerificationCodeViewModel::passwordPaySuccessedWithVC(
    const std::shared_ptr<QXWalletPayResultInfo>& result, const px::ui::ViewControllerRef& vc) {
    auto mm = QXWalletPayMainManager::getInstance();
    const px::String orderNo = mm->orderInfo ? mm->orderInfo->order_no : px::String();
    px::String text = px::String::empty();
    if (result->resultCode == 0) {
        // The notify text is used only if the content is a dictionary; a nil one is replaced by an
        // empty string, so the format gets a real string.
        px::Value content = result->resultDictionary["content"];
        px::String notify = content.isDictionary() ? content["notify"].string() : px::String();
        text = px::format(kQXWalletPayResultDescFormat, 0, orderNo, notify.isNil() ? px::String::empty() : notify);
    } else {
        // Still in progress: the same text as the password page gives it.
        text = px::format(kQXWalletPayResultDescFormat, 1, orderNo, px::String::empty());
    }
    // Everything but a full success becomes 1, matching the state number written into the text
    // above.
    const int32_t payCode = result->resultCode == 0 ? 0 : 1;
    // The remaining time is compared as text: exactly "0" skips the result page and finishes right
    // away. Any other value, such as "3" or nil, leads to the result page.
    if (result->redirect_sp_succpage_remain_time == px::String("0")) {
        QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
            payCode, text, vc ? vc->navigationController() : nullptr);
        return;
    }
    auto dict = px::MutableDictionary::create();
    dict->setObjectForKey(px::Value(payCode), "icode");
    dict->setObjectForKey(px::Value(text), "toastMsg");
    // Left out of the dictionary when null, so a reader has to expect the key to be absent.
    if (result->payResultShowInfoItem)
        dict->setObjectForKey(px::Value(std::static_pointer_cast<px::Object>(result->payResultShowInfoItem)),
                              "showInfoItem");
    mm->qxWalletShowPayResultViewControllerWithRootVC(px::Value(std::static_pointer_cast<px::Object>(dict)), vc);
}

}  // namespace qxw
