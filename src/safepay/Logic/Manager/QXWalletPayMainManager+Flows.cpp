// The flows that do not start from an order string: binding and verifying cards for the host,
// the password entries, card completion, a balance recharge, the B-scan-C entries and the pages
// the host opens directly.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

#include <px/base/Error.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletBScanCSmallAmoutItem.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"

namespace qxw {

namespace {

using Cards = QXWalletPayLogicPulic;

constexpr double kPasswordPageCloseDelay = 0.33;
constexpr double kCardUpdateDelay = 0.5;
constexpr int32_t kBindFailureCode = 2;
constexpr int32_t kBindRiskCode = 5003;

std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

bool userHasPassword() {
    auto user = currentUser();
    return user && user->hasPassword;
}

bool userHasBoundCards(const std::shared_ptr<QXWalletUserInfo>& user) {
    return user && user->bandCardArray && user->bandCardArray->count() > 0;
}

// The user info once: at once when there is one, else fetched under the plain HUD of `view`.
// `done` gets the failed answer, or nil on success.
void fetchUserInfoOnce(const px::ui::ViewRef& view,
                       std::function<void(const std::shared_ptr<QXWalletUserResultInfo>& failure)> done) {
    if (currentUser()) {
        done(nullptr);
        return;
    }
    if (view) QXWalletProgressHUD::showHUDAddedToAnimated(view, true);
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        nullptr, [view, done](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            if (view) QXWalletProgressHUD::hideAllHUDsForViewAnimated(view, true);
            if (result && result->resultCode == 0) {
                done(nullptr);
                return;
            }
            if (result) {
                done(result);
                return;
            }
            auto failed = QXWalletUserResultInfo::create();
            failed->resultCode = -1;
            done(failed);
        });
}

px::ui::ViewRef viewOf(const px::ui::ViewControllerRef& vc) { return vc ? vc->view() : nullptr; }

// The order of a bind or verify flow, with the fields the held order carries over.
std::shared_ptr<QXWalletOrderInfo> answeredOrder(const std::shared_ptr<QXWalletUserResultInfo>& result) {
    return result->orderInfo ? result->orderInfo : QXWalletOrderInfo::create();
}

}  // namespace

void QXWalletPayMainManager::showCenterToast(const px::String& text, const char* fallback) {
    auto toast = QXWalletToast::makeText(text.isEmpty() ? px::String(fallback) : text);
    toast->setGravity(QXWalletToastGravityCenter);
    toast->show();
}

bool QXWalletPayMainManager::pushAccountPageIfAsked(const std::shared_ptr<QXWalletUserResultInfo>& result,
                                                    bool goToPay) {
    constexpr int32_t kFillAccount = 100035;
    constexpr int32_t kThreePassVerification = 100036;
    constexpr int32_t kBackNum = 2;
    px::ui::ViewControllerRef page;
    if (result->resultCode == kFillAccount) {
        auto fill = QXKIRUFillAccountWebViewController::createWithUrlIsGoToPay(result->retMsg, goToPay);
        fill->setBackNum(kBackNum);
        page = fill;
    } else if (result->resultCode == kThreePassVerification) {
        auto verify = QXThreePassVerificationWebViewController::createWithUrlIsGoToPay(result->retMsg, goToPay);
        verify->setBackNum(kBackNum);
        page = verify;
    } else {
        return false;
    }
    pushWalletViewController(page);
    return true;
}

// ---- binding and verifying a card for the host ------------------------------------------------

QXWalletPayMainManager::UserInfoCompletion QXWalletPayMainManager::cardFlowCompletion(CardFlowStep succeeded,
                                                                                     CardFlowStep failed) {
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    return [weakSelf, succeeded, failed](const std::shared_ptr<QXWalletUserResultInfo>& result) {
        auto me = weakSelf.lock();
        if (!me || !result) return;
        me->hideProgressWithAnimated(true);
        if (result->resultCode == 0) {
            succeeded(*me, result);
        } else if (!me->pushAccountPageIfAsked(result, false)) {
            failed(*me, result);
        }
    };
}

void QXWalletPayMainManager::doBindCardWithBlock(const px::Value& params, BindResultBlock block) {
    resetData();
    showProgressWithAnimated(true);
    intoType = kQXWalletIntoTypeBindCard;
    externBindResultBlock = std::move(block);
    auto order = QXWalletOrderInfo::create();
    if (auto shared = std::dynamic_pointer_cast<px::MutableDictionary>(params.object())) {
        order->bindParamInfo = shared;
    } else if (params.isDictionary()) {
        order->bindParamInfo = px::MutableDictionary::create(params.dictionary());
    }
    order->order_type = kQXWalletIntoTypeBindCard;
    orderInfo = order;
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        order, cardFlowCompletion(
                   [order](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                       auto answered = answeredOrder(result);
                       answered->bindParamInfo = order->bindParamInfo;
                       answered->order_type = order->order_type;
                       me.orderInfo = answered;
                       Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                           kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, nullptr, nullptr);
                   },
                   [](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                       showCenterToast(result->retMsg);
                       if (!me.externBindResultBlock) return;
                       const int32_t code = result->resultCode == kBindRiskCode ? kBindRiskCode : kBindFailureCode;
                       auto error = px::Error::create(result->retMsg.isNil() ? px::String::empty() : result->retMsg, code);
                       me.externBindResultBlock(
                           error, px::Dictionary{{"content", px::Dictionary{{"stateCode", result->resultCode}}}});
                   }));
}

void QXWalletPayMainManager::doVerifyCardElementWithBlock(const px::Value& params, VerifyCardElementBlock block) {
    resetData();
    showProgressWithAnimated(true);
    intoType = kQXWalletIntoTypeVerifyCard;
    verifyCardElementBlock = std::move(block);
    auto order = QXWalletOrderInfo::create();
    order->order_type = kQXWalletIntoTypeVerifyCard;
    if (params.isDictionary()) {
        order->sp_voice_info = params["sp_voice_info"].string();
        order->verify_type = params["verify_type"].string();
    }
    orderInfo = order;
    QXWalletUserInfoManager::shareUserInfoManager()->fetchVifyCardUserInfoBlock(
        order, cardFlowCompletion(
                   [order](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                       auto answered = answeredOrder(result);
                       answered->order_type = order->order_type;
                       answered->sp_voice_info = order->sp_voice_info;
                       answered->verify_type = order->verify_type;
                       me.orderInfo = answered;
                       if (userHasBoundCards(result->userInfo)) {
                           Cards::enterCardListByCardRequestTypeCardInfoWithRootVC(kQXWalletCardRequestTypeVerifyCard,
                                                                                   me.getPayItem(), nullptr);
                       } else {
                           Cards::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                               kQXWalletCardRequestTypeVerifyCard, nullptr, nullptr, nullptr);
                       }
                   },
                   [](QXWalletPayMainManager& me, const std::shared_ptr<QXWalletUserResultInfo>& result) {
                       showCenterToast(result->retMsg, "网络错误，请稍后再试");
                       if (me.verifyCardElementBlock) {
                           me.verifyCardElementBlock(result->resultCode, px::Dictionary{{"stateCode", result->resultCode}});
                       }
                   }));
}

// ---- adding a card -----------------------------------------------------------------------------

void QXWalletPayMainManager::addCard() {
    Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, nullptr, nullptr);
}

void QXWalletPayMainManager::addcardWithRootVC(const px::ui::ViewControllerRef& root) {
    resetData();
    if (root) setSdkRootController(root);
    if (currentUser()) {
        Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
            kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, root, nullptr);
        return;
    }
    auto view = viewOf(root);
    if (view) QXWalletProgressHUD::showBlockHUDAddedToAnimated(view, true);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        nullptr, [weakSelf, view, root](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            if (view) QXWalletProgressHUD::hideAllHUDsForViewAnimated(view, true);
            if (result && result->resultCode == 0) {
                Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                    kQXWalletCardRequestTypeAddCardWithoutPay, nullptr, root, nullptr);
                return;
            }
            showCenterToast(result ? result->retMsg : px::String());
            // The host hears of the card it asked to add as of a failed bind.
            auto me = weakSelf.lock();
            if (!me) return;
            if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletBindFailed>(me->delegate())) {
                d->QXWalletBindFailed(px::Value(me->payResultDictionary(result ? result->resultCode : -1)));
            }
        });
}

// ---- the password page -------------------------------------------------------------------------

void QXWalletPayMainManager::openPasswordPage(int32_t passwordType, int verificationType,
                                              const px::ui::ViewControllerRef& root) {
    auto vm = QXWalletPaymentPasswordViewModel::create();
    vm->passwordType = passwordType;
    vm->verificationType = verificationType;
    passwordVC = QXWalletPaymentPasswordViewController::createWithVM(vm);
    passwordVC->setDelegate(self<QXWalletPayMainManager>());
    pushWalletViewControllerWithRootVC(passwordVC, root);
}

void QXWalletPayMainManager::checkPasswordWithPasswordTypeBlockWithRootVC(int verificationType, PasswordBlock block,
                                                                         const px::ui::ViewControllerRef& root) {
    if (!userHasPassword()) {
        if (block) block(px::String());
        return;
    }
    openPasswordPage(kQXWalletPasswordTypeCheck, verificationType, root);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    std::weak_ptr<QXWalletPaymentPasswordViewController> weakPage = passwordVC;
    passwordVC->checkPasswordBlock = [weakSelf, weakPage, block](const px::String& password) {
        auto me = weakSelf.lock();
        if (!me || password.isNil()) return;
        me->verifiedPayPassword = password;
        px::dispatch::Queue::main()->after(kPasswordPageCloseDelay, [weakSelf, weakPage, block, password] {
            auto me = weakSelf.lock();
            if (!me) return;
            if (auto page = weakPage.lock()) me->popWalletViewControllerWithAnimated(page, false);
            if (me->passwordVC == weakPage.lock()) me->passwordVC = nullptr;
            if (block) block(password);
        });
    };
}

void QXWalletPayMainManager::checkPasswordWithRootVC(PasswordBlock block, const px::ui::ViewControllerRef& root) {
    checkPasswordWithPasswordTypeBlockWithRootVC(0, std::move(block), root);
}

void QXWalletPayMainManager::addCardPayFromVCWithPayItem(const px::ui::ViewControllerRef& vc,
                                                         const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    checkPasswordWithPasswordTypeBlockWithRootVC(
        0,
        [vc, item](const px::String&) {
            Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                kQXWalletCardRequestTypeAddCardAndPay, nullptr, vc, item);
        },
        vc);
}

void QXWalletPayMainManager::completePayWithVCWithCardInfoWithPayItem(const px::ui::ViewControllerRef& vc,
                                                                      const std::shared_ptr<QXWalletCardInfo>& card,
                                                                      const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    constexpr int kCompletePayVerification = 3;
    checkPasswordWithPasswordTypeBlockWithRootVC(
        kCompletePayVerification,
        [vc, card, item](const px::String&) {
            Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                kQXWalletCardRequestTypePayWithCard, card, vc, item);
        },
        vc);
}

void QXWalletPayMainManager::activeCompleteWithVCCardInfo(const px::ui::ViewControllerRef& vc,
                                                          const std::shared_ptr<QXWalletCardInfo>& card) {
    Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        kQXWalletCardRequestTypeCompleteCard, card, vc, getPayItem());
}

// ---- updating a card's data --------------------------------------------------------------------

void QXWalletPayMainManager::enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
    const std::shared_ptr<QXWalletCardInfo>& card, const px::String& payPwd, const px::Value& needComplete,
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item, const px::Value& extendParam,
    const px::ui::ViewControllerRef& root) {
    px::Dictionary args;
    args.set("bankCardItem", px::ObjectRef(card));
    args.set("paypwd", payPwd);
    args.set("needComplete", needComplete);
    args.set("payItem", px::ObjectRef(item));
    args.set("rootVC", px::ObjectRef(root));
    args.set("extendParam", extendParam);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    px::dispatch::Queue::main()->after(kCardUpdateDelay, [weakSelf, args] {
        if (auto me = weakSelf.lock()) me->openCardInfoUpdate(args);
    });
}

void QXWalletPayMainManager::openCardInfoUpdate(const px::Dictionary& args) {
    const px::String payPwd = args["paypwd"].string();
    if (!payPwd.isNil() && verifiedPayPassword.isEmpty()) verifiedPayPassword = payPwd;

    auto card = args["bankCardItem"].as<QXWalletCardInfo>();
    if (card && card->bankName.isEmpty()) {
        std::shared_ptr<QXWalletCardInfo> bound;
        auto user = currentUser();
        if (user && user->bandCardArray) {
            for (const auto& v : user->bandCardArray->array()) {
                auto c = v.as<QXWalletCardInfo>();
                if (c && c->card_no == card->card_no) {
                    bound = c;
                    break;
                }
            }
        }
        if (bound) {
            auto fill = [](px::String& field, const px::String& from) {
                if (field.isEmpty()) field = from;
            };
            fill(card->bankName, bound->bankName);
            fill(card->cvv2, bound->cvv2);
            fill(card->valid_date, bound->valid_date);
            fill(card->phone_number, bound->phone_number);
            fill(card->identity_code, bound->identity_code);
            fill(card->trueName, bound->trueName);
        } else {
            card = nullptr;
        }
    }

    const px::Value needComplete = args["needComplete"];
    auto vc = QXWalletCardElementsViewController::create();
    auto vm = vc->viewModel();
    vm->cardElementsOverdueContent = needComplete;
    vm->payItem = args["payItem"].as<QXWalletMethodsOfPayItem>();
    if (card) {
        card->needCompleteDate = needComplete["need_valid_date"].boolValue();
        card->needCompleteCvv = needComplete["need_cvv2"].boolValue();
        card->needCompletePhone = needComplete["need_phone_num"].boolValue();
        card->needCompleteIdentify = needComplete["need_identity_code"].boolValue();
        card->needCompleteIdentifyType = needComplete["need_identity_type"].boolValue();
        card->needCompleteName = needComplete["need_true_name"].boolValue();
    }
    vm->selectedCardInfo = card;
    if (vm->payItem) vm->payItem->selectedBandCard = card;
    vm->extendParam = args["extendParam"];
    vm->cardInfoRequestType = kQXWalletCardRequestTypePayWithCard;
    if (auto title = vc->myTitleLabel()) title->setText("更新卡信息");
    pushWalletViewControllerWithRootVC(vc, args["rootVC"].as<px::ui::ViewController>());
}

bool QXWalletPayMainManager::getWithoutPayWithBindCard(int cardRequestType, const std::shared_ptr<QXWalletCardInfo>& card) {
    switch (cardRequestType) {
        case kQXWalletCardRequestTypeAddCardWithoutPay: return true;
        case kQXWalletCardRequestTypeFindPassword: return card == nullptr;
        case kQXWalletCardRequestTypeAddCardAndPay: return !userHasPassword();
        default: return false;
    }
}

void QXWalletPayMainManager::fetchOnceUserInfoWithHUDViewBlock(const px::ui::ViewRef& view, BoolBlock block) {
    fetchUserInfoOnce(view, [block](const std::shared_ptr<QXWalletUserResultInfo>& failure) {
        if (block) block(failure == nullptr);
    });
}

// ---- finding, setting, verifying and changing the password ------------------------------------

void QXWalletPayMainManager::forgotPasswordWithVC(const px::ui::ViewControllerRef& vc) {
    findPasswordWithVC(vc, isExternalSetPassword);
}

void QXWalletPayMainManager::findPasswordWithVC(const px::ui::ViewControllerRef& vc, bool hostEntry) {
    forgetParentVC = vc;
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    fetchUserInfoOnce(viewOf(sdkRootController()), [weakSelf, vc, hostEntry](
                                                       const std::shared_ptr<QXWalletUserResultInfo>& failure) {
        auto me = weakSelf.lock();
        if (!me) return;
        if (failure) {
            showCenterToast(failure->retMsg);
            if (hostEntry) {
                if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed>(me->delegate())) {
                    d->QXWalletResetPasswordFailed(px::Value(me->payResultDictionary(failure->resultCode)));
                }
            }
            return;
        }
        auto user = currentUser();
        if (userHasBoundCards(user)) {
            Cards::enterCardListByCardRequestTypeCardInfoWithRootVC(kQXWalletCardRequestTypeFindPassword,
                                                                    me->getPayItem(), vc);
        } else {
            Cards::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
                user && user->hasPassword ? kQXWalletCardRequestTypeFindPassword : kQXWalletCardRequestTypeAddCardWithoutPay,
                nullptr, vc, nullptr);
        }
    });
}

void QXWalletPayMainManager::forgotPasswordWithVCWithRootVC(const px::ui::ViewControllerRef& vc,
                                                            const px::ui::ViewControllerRef& root) {
    resetData();
    if (root) setSdkRootController(root);
    findPasswordWithVC(vc, true);
}

void QXWalletPayMainManager::externalSetMobilePayPasswordWithRootVC(const px::ui::ViewControllerRef& root) {
    resetData();
    isExternalSetPassword = true;
    intoType = kQXWalletIntoTypePay;
    if (root) setSdkRootController(root);
    forgotPasswordWithVC(root);
}

void QXWalletPayMainManager::externalVerPasswordWithRootVCVerificationTypeBlock(const px::ui::ViewControllerRef& root,
                                                                                int verificationType,
                                                                                PasswordBlock block) {
    if (root) setSdkRootController(root);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    fetchUserInfoOnce(viewOf(root), [weakSelf, root, verificationType, block](
                                        const std::shared_ptr<QXWalletUserResultInfo>& failure) {
        auto me = weakSelf.lock();
        if (!me) return;
        if (failure || !userHasPassword()) {
            // No password to check (or no user info to know): the host hears nil.
            if (failure) showCenterToast(failure->retMsg);
            if (block) block(px::String());
            return;
        }
        me->openPasswordPage(kQXWalletPasswordTypeCheck, verificationType, root);
        std::weak_ptr<QXWalletPaymentPasswordViewController> weakPage = me->passwordVC;
        me->passwordVC->checkPasswordBlock = [weakSelf, weakPage, block](const px::String& password) {
            auto me = weakSelf.lock();
            if (me && !password.isNil()) {
                if (auto page = weakPage.lock()) me->popWalletViewControllerWithAnimated(page, false);
                if (me->passwordVC == weakPage.lock()) me->passwordVC = nullptr;
            }
            if (block) block(password);
        };
    });
}

void QXWalletPayMainManager::externalModifyPasswordWithRootVCBlock(const px::ui::ViewControllerRef& root,
                                                                   BoolBlock block) {
    if (root) setSdkRootController(root);
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    fetchUserInfoOnce(viewOf(root), [weakSelf, root, block](const std::shared_ptr<QXWalletUserResultInfo>& failure) {
        auto me = weakSelf.lock();
        if (!me) return;
        if (failure || !userHasPassword()) {
            if (failure) showCenterToast(failure->retMsg);
            if (block) block(false);
            return;
        }
        me->openPasswordPage(kQXWalletPasswordTypeModify, 0, root);
        std::weak_ptr<QXWalletPaymentPasswordViewController> weakPage = me->passwordVC;
        me->passwordVC->modifyPasswordBlock = [weakSelf, weakPage, block](bool changed) {
            auto me = weakSelf.lock();
            if (me && changed) {
                if (auto page = weakPage.lock()) me->popWalletViewControllerWithAnimated(page, false);
                if (me->passwordVC == weakPage.lock()) me->passwordVC = nullptr;
            }
            if (block) block(changed);
        };
    });
}

// ---- balance recharge --------------------------------------------------------------------------

void QXWalletPayMainManager::qxWalletRechargeEnterWithOrderInfo(const px::String& amountInYuan) {
    cashierPageMark();
    trackerPayEventMark();
    ensureRootController();
    orderInfoEncode = px::String();
    resetData();
    showProgressWithAnimated(true);
    isDoPay = true;
    auto order = QXWalletOrderInfo::create();
    const int64_t cents = QXWalletPayAmount::centsOfYuanText(amountInYuan);
    if (!amountInYuan.isEmpty()) order->total_amount = QXWalletPayAmount::centsText(cents);
    order->order_type = kQXWalletIntoTypeRecharge;
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        order, [weakSelf, order, amountInYuan, cents](const std::shared_ptr<QXWalletUserResultInfo>& result) {
            auto me = weakSelf.lock();
            if (!me) return;
            me->hideProgressWithAnimated(true);
            if (!result || result->resultCode != 0) {
                const int32_t code = result ? result->resultCode : -1;
                showCenterToast(result ? result->retMsg : px::String());
                // The host hears of the failed recharge as of a failed pay.
                if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletPayFailed>(me->delegate())) {
                    d->QXWalletPayFailed(px::Value(me->payResultDictionary(code)));
                }
                return;
            }
            me->miscItem = result->miscItem;
            auto recharge = QXWalletOrderInfo::create();
            recharge->goodsName = "余额充值";
            recharge->total_amount = order->total_amount;
            me->orderInfo = recharge;
            me->setMoney(amountInYuan);
            auto answered = result->orderInfo;
            me->payPostInfoItem = answered ? answered->payPostInfoItem : nullptr;
            me->spItem = answered ? answered->spInfo : nullptr;
            me->consumptionItem = answered && answered->consumer ? answered->consumer : UserConsumptionInfoItem::create();
            auto user = currentUser();
            me->consumptionItem->balance_amount = user && user->account ? user->account->can_amount : px::String();
            me->consumptionItem->total_amount = recharge->total_amount;
            me->consumptionItem->setEasypay_amount(QXWalletPayAmount::centsText(cents));
            me->promotionText = answered ? answered->promotion_txt : px::String();
            me->deposit_amount = amountInYuan;
            me->payEntranceLogic(nullptr);
        });
}

// ---- B-scan-C ----------------------------------------------------------------------------------

bool QXWalletPayMainManager::qxWalletBSCPayMainEnterWithBigAmountItem(const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item) {
    cashierPageMark();
    trackerPayEventMark();
    intoType = kQXWalletIntoTypePay;
    applyFingerprintPayRule();
    cashDeskVC = QXWalletCashDeskViewController::createWithViewModel(QXWTCashDeskViewModel::createWithBScanCItem(item));
    pushWalletViewController(cashDeskVC);
    return true;
}

bool QXWalletPayMainManager::qxWalletBSCPayMainEnterSuccessWithSmallAmountItem(
    const std::shared_ptr<QXWalletBScanCSmallAmoutItem>& item) {
    cashierPageMark();
    trackerPayEventMark();
    intoType = kQXWalletIntoTypePay;
    ensureRootController();
    auto show = QXWalletPayResultShowInfoItem::create();
    show->order_info = px::MutableArray::create();
    show->paytype_info = px::MutableArray::create();
    if (item) {
        show->pay_detail_info = item->pay_detail_info;
        show->coupon_msg = item->coupon_msg;
        show->coupon_find_prompt = item->coupon_find_prompt;
        show->cash_amount = item->res_pay_amount;
        auto line = [](const char* desc, const px::String& amount) {
            auto info = QXWalletPayResultPayInfoItem::create();
            info->desc = desc;
            info->amount = amount;
            return info;
        };
        if (!item->res_total_amount.isNil()) show->order_info->addObject(line("订单金额", item->res_total_amount));
        if (!item->discount_amount.isNil()) show->order_info->addObject(line("优惠金额", item->discount_amount));
        if (item->paytype_info) {
            for (const auto& entry : item->paytype_info->array()) {
                auto info = QXWalletPayResultPayInfoItem::create();
                if (entry.isArray() && !entry.array().isEmpty()) {
                    info->desc = entry[0].string();
                    info->amount = entry[1].string();
                }
                show->paytype_info->addObject(info);
            }
        }
    }
    auto vm = QXWTResultViewModel::createWithTypeShowInfosDesc(kQXWTResultTypeSuccess, show,
                                                               item ? item->notify : px::String());
    vm->isBSC = true;
    if (auto nav = configedRootNavigationControllerWithController(sdkRootController())) {
        nav->pushViewControllerAnimated(QXWalletPaymentResultViewController::createWithVM(vm), true);
    }
    return true;
}

// ---- pages the host opens ----------------------------------------------------------------------

void QXWalletPayMainManager::externalEnterPaymentResultVCWithRootVCResultTypePayDesc(const px::ui::ViewControllerRef& root,
                                                                                     int resultType,
                                                                                     const px::String& payDesc) {
    if (root) setSdkRootController(root);
    showResultViewControllerWithVMWithRootVC(QXWTResultViewModel::createWithTypeShowInfosDesc(resultType, nullptr, payDesc),
                                             root);
}

std::shared_ptr<QXWalletSMSVerificationCodeViewController> QXWalletPayMainManager::makeSMSPage(
    const px::String& token, const std::shared_ptr<QXWalletCardInfo>& selectedCard, int32_t kind, ResultBlock block) {
    auto page = QXWalletSMSVerificationCodeViewController::create();
    auto vm = page->verficationCodeViewModel();
    vm->sms_token = token;
    vm->verifyicationVCIntoType = kind;
    vm->payItem = getPayItem();
    vm->payItem->selectedBandCard = selectedCard;
    vm->unBindCardBlock = [block](const px::Value& result) {
        if (block) block(result);
    };
    return page;
}

void QXWalletPayMainManager::externalEnterSMSVerificationVcodeVCWithRootVCTokenTransdDiRecvCardNumRecvPhoneNumberWithBlock(
    const px::ui::ViewControllerRef& root, const px::String& token, const px::String& transdDi,
    const px::String& recvCardNum, const px::String& recvPhoneNumber, ResultBlock block) {
    if (root) setSdkRootController(root);
    auto card = QXWalletCardInfo::create();
    card->phone_number = recvPhoneNumber;
    auto page = makeSMSPage(token, card, kQXWalletSMSIntoTypeHostPage, std::move(block));
    page->verficationCodeViewModel()->recv_card_num = recvCardNum;
    page->verficationCodeViewModel()->trans_di = transdDi;
    pushWalletViewControllerWithRootVC(page, root);
}

void QXWalletPayMainManager::getSMSWithCardInfoWithTokenWithBlockWithRootVC(const std::shared_ptr<QXWalletCardInfo>& card,
                                                                            const px::String& token, ResultBlock block,
                                                                            const px::ui::ViewControllerRef& root) {
    if (root) setSdkRootController(root);
    pushWalletViewControllerWithRootVC(makeSMSPage(token, card, kQXWalletSMSIntoTypeHostCard, std::move(block)), root);
}

void QXWalletPayMainManager::showMobileRechargeResultViewControllerWithPayDescChargeTypeOrderNo(const px::String& payDesc,
                                                                                                int chargeType,
                                                                                                const px::String& orderNo) {
    if (auto nav = configedRootNavigationControllerWithController(sdkRootController())) {
        nav->pushViewControllerAnimated(
            QXWalletMobileRechargePayResultViewController::createWithPayDescChargeTypeOrderNo(payDesc, chargeType, orderNo),
            true);
    }
}

}  // namespace qxw
