// What the cash desk makes of the answers: the result page or the host's report, an alert with a
// way forward, a switch from fingerprint to password, or leaving.
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"

#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/ui/NavigationController.h>

#include <qxwallet/QXWalletPayResult.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr const char* kPayFailed = "支付异常";
constexpr const char* kNeedPayPasswordKey = "need_pay_password";
constexpr double kPasswordAlertDelay = 0.33;

// Result codes the cash desk tells apart.
constexpr int32_t kNoNetworkCode = 1;
constexpr int32_t kCardUpdateCode = 15500;
constexpr int32_t kWrongPasswordCode = 100015;
constexpr int32_t kPasswordLockedCode = 100018;
constexpr int32_t kFingerprintTokenRefusedCode = 65313;
constexpr int32_t kFingerprintTokenInvalidCode = 65312;
constexpr int32_t kBalanceRefusedCode = 60500;
constexpr int32_t kLoginExpiredCode = 5003;
constexpr int32_t kRiskRefusedCode = 51000;
constexpr int32_t kDiscountGoneCodes[] = {80320, 80321, 80326, 80327};

std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

String orDefault(const String& text) { return text.isEmpty() ? String(kPayFailed) : text; }

bool isDiscountGone(int32_t code) {
    for (int32_t c : kDiscountGoneCodes)
        if (c == code) return true;
    return false;
}

// "need_other_pay_method" of the error content as text ("1" asks for another method); a null or
// a missing value reads as absent.
bool asksForOtherPayMethod(const px::Value& errContent) {
    if (!errContent.isDictionary()) return false;
    px::Value v = errContent["need_other_pay_method"];
    if (v.isString()) return v.string() == String("1");
    if (v.isInteger()) return v.integerValue() == 1;
    return false;
}

}  // namespace

// ---- success and result routing ------------------------------------------------------------------

void QXWalletCashDeskViewController::paySuccessWithResutPayInfo(const std::shared_ptr<QXWalletPayResultInfo>& result,
                                                                const px::ObjectRef& payInfo) {
    String notify = String::empty();
    if (result) {
        px::Value content = result->resultDictionary["content"];
        if (content.isDictionary() && content["notify"].isString()) notify = content["notify"].string();
    }
    auto mm = QXWalletPayMainManager::getInstance();
    auto bsc = std::dynamic_pointer_cast<QXWalletBSCPayInfo>(payInfo);
    const String orderNo = bsc ? bsc->order_no : mm->orderInfo ? mm->orderInfo->order_no : String();
    String desc = px::format(kQXWalletPayResultDescFormat, 0, orderNo, notify);
    if (bsc && mm->bscNeedCallback &&
        px::rt::respondsToSelector(QXWalletUserInfoManager::shareUserInfoManager()->delegate(),
                                   "QXWalletBScanCSuccessCallback:")) {
        desc = result ? result->notify : String();
    }
    gotoResultVCWithCodeReturnMsgResultInfoPayInfo(0, desc, result, payInfo);
}

void QXWalletCashDeskViewController::gotoResultVCWithCodeReturnMsgResultInfoPayInfo(
    int32_t code, const String& returnMsg, const std::shared_ptr<QXWalletPayResultInfo>& result,
    const px::ObjectRef& payInfo) {
    if (auto pay = std::dynamic_pointer_cast<QXWalletPayInfo>(payInfo)) {
        auto user = currentUser();
        auto cache = QXWalletMemoryCache::defaultCache();
        const String typed = viewModel_->mPass();
        if (user && user->need_pay_password && !typed.isEmpty()) {
            QXWalletPaySDKPublic::CachePwdSeed(typed);
            cache->setObjectForKey(String("1"), kNeedPayPasswordKey);
        } else {
            cache->removeObjectForKey(kNeedPayPasswordKey);
        }
    }
    // The typed digits are not needed past the pay.
    viewModel_->clearPassword();
    dismissKeyBoard();
    if (result && result->redirect_sp_succpage_remain_time == String("0")) {
        QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(code, returnMsg,
                                                                                        navigationController());
        return;
    }
    px::MutableDictionary args;
    args.setObjectForKey(px::Value(static_cast<int64_t>(code)), "icode");
    if (!returnMsg.isNil()) args.setObjectForKey(returnMsg, "toastMsg");
    if (result && result->payResultShowInfoItem) args.setObjectForKey(result->payResultShowInfoItem, "showInfoItem");
    QXWalletPayMainManager::getInstance()->qxWalletShowPayResultViewControllerWithRootVC(args.dictionary(), me());
}

// ---- failures ------------------------------------------------------------------------------------

void QXWalletCashDeskViewController::payFailWithResultInfo(const std::shared_ptr<QXWalletPayResultInfo>& result) {
    const String message = orDefault(result ? result->retMsg : String());
    const int32_t code = result ? result->resultCode : -1;
    if (passView_) passView_->clearPassword();
    hideHUDs();
    auto mm = QXWalletPayMainManager::getInstance();
    if (code == kNoNetworkCode) {
        showNetworkToast();
        popKeyBoard();
        return;
    }
    if (viewModel_->isInBSCanCLogicProcessing()) {
        showErrAlertPopKeyboardWithMsg(message);
        return;
    }
    if (code == kCardUpdateCode) {
        px::Value errContent = result->resultDictionary["errContent"];
        showBeOverdueNeedCompleteInfo(result->retMsg, errContent);
        return;
    }
    if (code == kWrongPasswordCode) {
        forgetPasswordHiddenWithMessage(false, message);
        if (viewModel_->canToVcodePayWithResult(result)) {
            enterVcodeVCWithIsSMSPay(true);
        } else {
            popKeyBoard();
        }
        return;
    }
    if (code == kPasswordLockedCode) {
        dismissKeyBoard();
        showAlertLater(message, "取消", "忘记密码");
        return;
    }
    if (code == kFingerprintTokenRefusedCode || code == kFingerprintTokenInvalidCode) {
        if (auto user = currentUser()) {
            user->f_token_code = String();
            user->f_serial_num = String();
        }
        if (code == kFingerprintTokenInvalidCode) QXWalletFPSettingUtil::closeFingerPayIsExist();
        // The switch to the password says why.
        fingerPayToPassPay();
        showErrAlertPopKeyboardWithMsg(message);
        return;
    }
    if (asksForOtherPayMethod(result->errContent)) {
        showAlert(
            String(), message, "放弃付款", {"其他支付方式"},
            [](QXWalletCashDeskViewController& self, long index) {
                if (index == 0) {
                    self.leaveWithAlert(false);
                } else {
                    self.enterCompositePayVC();
                }
            },
            false);
        return;
    }
    if (isDiscountGone(code)) {
        mm->orgAoumtItem = result->orgAoumtItem;
        showAlert(
            String(), message, "其他支付方式", {"原价支付"},
            [](QXWalletCashDeskViewController& self, long index) {
                if (index == 0) {
                    self.enterCompositePayVC();
                } else {
                    self.doPasswordPayRequest();
                }
            },
            false);
        return;
    }
    if (code == kBalanceRefusedCode) {
        showAlert(
            String(), message, "我知道了", {"其他支付方式"},
            [](QXWalletCashDeskViewController& self, long index) {
                if (index == 0) {
                    self.popKeyBoard();
                } else {
                    self.enterCompositePayVC();
                }
            },
            false);
        return;
    }
    if (code == kLoginExpiredCode || code == kRiskRefusedCode) {
        showErrAlertPopKeyboardWithMsg(message);
        return;
    }
    // A fingerprint pay falls back to the password; either way the message shows.
    if (viewModel_->fingerPrintEnable()) fingerPayToPassPay();
    showErrAlertPopKeyboardWithMsg(message);
}

void QXWalletCashDeskViewController::passwordCheckFailedWithError(const px::ErrorRef& error) {
    const String text = error ? error->domain() : String();
    const String message = orDefault(text);
    const long code = error ? error->code() : -1;
    viewModel_->clearPassword();
    if (passView_) passView_->clearPassword();
    if (code == kPasswordLockedCode) {
        dismissKeyBoard();
        showAlertLater(message, "我知道了", "找回密码");
    } else if (code == kWrongPasswordCode) {
        forgetPasswordHiddenWithMessage(false, message);
        popKeyBoard();
    } else if (code == kNoNetworkCode) {
        showNetworkToast();
        popKeyBoard();
    } else {
        showErrAlertPopKeyboardWithMsg(text.isNil() ? String::empty() : text);
    }
}

void QXWalletCashDeskViewController::showErrAlertPopKeyboardWithMsg(const String& message) {
    dismissKeyBoard();
    showAlert(
        String(), message, "确定", {}, [](QXWalletCashDeskViewController& self, long) { self.popKeyBoard(); }, true);
}

void QXWalletCashDeskViewController::showBeOverdueNeedCompleteInfo(const String& title, const px::Value& errContent) {
    dismissKeyBoard();
    showAlert(
        title.isNil() ? String::empty() : title, String(), "其他支付方式", {"继续支付"},
        [errContent](QXWalletCashDeskViewController& self, long index) {
            if (index == 0) {
                self.enterCompositePayVC();
                return;
            }
            auto item = self.viewModel_->payItem();
            auto card = item && item->selectedBandCard ? item->selectedBandCard->copy() : nullptr;
            QXWalletPayMainManager::getInstance()
                ->enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
                    card, self.viewModel_->mPass(), errContent, item ? item->copy() : nullptr,
                    px::Dictionary{{"canUserFingerprint", true}}, self.me());
        },
        true);
}

void QXWalletCashDeskViewController::forgetPasswordHiddenWithMessage(bool hidden, const String& message) {
    if (!passView_) return;
    if (hidden) {
        passView_->setWrongPasswordPromptText(String::empty());
        passView_->setWrongPasswordPromptLabelHidden(true);
    } else {
        passView_->setWrongPasswordPromptText(message);
        passView_->setWrongPasswordPromptLabelHidden(false);
        passView_->setOpenPassFreeViewHidden(true);
    }
}

// ---- withdrawal ----------------------------------------------------------------------------------

void QXWalletCashDeskViewController::doWithdraw() {
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    viewModel_->doPayWithDraw([weak](const std::shared_ptr<QXWalletWithdrawInfo>& info, const px::ErrorRef& error) {
        auto self = weak.lock();
        if (!self) return;
        self->hideHUDs();
        self->afterdoWithdrawRequestWithResult(error, info);
    });
}

void QXWalletCashDeskViewController::afterdoWithdrawRequestWithResult(
    const px::ErrorRef& error, const std::shared_ptr<QXWalletWithdrawInfo>& info) {
    auto result = QXWalletPayResultInfo::create();
    result->resultCode = error ? static_cast<int32_t>(error->code()) : 0;
    result->retMsg = orDefault(error ? error->domain() : String());
    if (result->resultCode != 0) {
        payFailWithResultInfo(result);
        return;
    }
    result->payResultShowInfoItem = QXWalletPayResultShowInfoItem::create();
    result->payResultShowInfoItem->cash_amount = info ? info->cash_amount : String();
    if (!result->payResultShowInfoItem->businessItem)
        result->payResultShowInfoItem->businessItem = QXWalletPayResultBusinessResultItem::create();
    result->payResultShowInfoItem->businessItem->expected_time = info ? info->estimated_msg : String();
    auto order = QXWalletPayMainManager::getInstance()->orderInfo;
    const String desc = px::format(kQXWalletPayResultDescFormat, 0, order ? order->order_no : String(),
                                   order ? order->notify : String());
    gotoResultVCWithCodeReturnMsgResultInfoPayInfo(0, desc, result, nullptr);
}

// ---- leaving -------------------------------------------------------------------------------------

void QXWalletCashDeskViewController::leaveWithAlert(bool ask) {
    if (!ask) {
        viewModel_->clearPassword();
        QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
        return;
    }
    showAlert(
        QXWalletPaySDKPublic::getCancelDoPayAlertTitle(), String(), "确定", {"取消"},
        [](QXWalletCashDeskViewController& self, long index) {
            if (index == 0) {
                self.leaveWithAlert(false);
            } else {
                self.popKeyBoard();
            }
        },
        true);
}

void QXWalletCashDeskViewController::leaveCashDeskWithIsShowInfo(bool) { goBack(px::Value()); }

// ---- alerts --------------------------------------------------------------------------------------

AlertViewRef QXWalletCashDeskViewController::showAlert(
    const String& title, const String& message, const String& cancel, const std::vector<String>& others,
    std::function<void(QXWalletCashDeskViewController&, long)> action, bool keep) {
    hideHUDs();
    // No delegate: the actions run only on a tapped button, never when the page dismisses it.
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        title, message, std::weak_ptr<px::Object>(), cancel, others);
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    alert->setClickAction([weak, action](const AlertViewRef&, long index) {
        if (auto self = weak.lock()) action(*self, index);
    });
    alert->show();
    if (keep) alertView_ = alert;
    return alert;
}

void QXWalletCashDeskViewController::showAlertLater(const String& message, const String& cancel, const String& other) {
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    px::dispatch::Queue::main()->after(kPasswordAlertDelay, [weak, message, cancel, other] {
        auto self = weak.lock();
        // Gone, or no longer on screen: no alert over another page.
        if (!self || !self->isViewLoaded() || !self->view()->window()) return;
        self->showAlert(
            String(), message, cancel, {other},
            [](QXWalletCashDeskViewController& me, long index) {
                if (index == 0) {
                    me.popKeyBoard();
                } else {
                    me.forgotPassword();
                }
            },
            true);
    });
}

}  // namespace qxw
