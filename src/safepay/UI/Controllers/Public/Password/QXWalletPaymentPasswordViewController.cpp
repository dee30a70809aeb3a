#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"

#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/ui/Color.h>
#include <px/ui/NavigationController.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr const char* kNoNetwork = "网络不给力，请稍后重试";
constexpr const char* kMismatch = "密码不一致，请重新输入";
constexpr const char* kGenericFailure = "操作失败，请稍后重试";
constexpr const char* kPassFreeAgreementPath = "content/mywallet/h5/xemm_eptos.html";
constexpr double kCrossFade = 0.5;
constexpr double kAlertDelay = 0.33;
constexpr double kPadAfterToast = 3.0;
constexpr long kLocked = 100018;
constexpr long kSamePassword = 100038;
constexpr long kCardDataExpired = 15500;
constexpr long kNetwork = 1;

std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

String verifyNavigationTitle(int32_t type) {
    if (type == kQXWalletPasswordVerificationSaveSettings) return "保存设置";
    if (type == kQXWalletPasswordVerificationPauseCodeService) return "安全确认";
    return "安全验证";
}

String verifyPageTitle(int32_t type) {
    switch (type) {
    case kQXWalletPasswordVerificationUnbindCard:
        return "请输入支付密码，以解绑银行卡";
    case kQXWalletPasswordVerificationAddCard:
        return "请输入支付密码，以添加银行卡";
    case kQXWalletPasswordVerificationCompleteInfo:
        return "请输入支付密码，以完善信息";
    case kQXWalletPasswordVerificationSaveSettings:
        return "请输入支付密码，以保存设置";
    case kQXWalletPasswordVerificationPauseCodeService:
        return "输入密码暂停二维码服务";
    default:
        return "请输入支付密码，以验证身份";
    }
}

void post(const char* name) { px::dispatch::NotificationCenter::defaultCenter()->postNotification(name); }

}  // namespace

std::shared_ptr<QXWalletPaymentPasswordViewController> QXWalletPaymentPasswordViewController::createWithVM(
    const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel) {
    auto vc = make<QXWalletPaymentPasswordViewController>();
    vc->initWithVM(viewModel);
    return vc;
}

void QXWalletPaymentPasswordViewController::initWithVM(
    const std::shared_ptr<QXWalletPaymentPasswordViewModel>& viewModel) {
    init();
    viewModel_ = viewModel ? viewModel : QXWalletPaymentPasswordViewModel::create();
}

void QXWalletPaymentPasswordViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentPasswordViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletPaymentPasswordViewController::finishWithPassword(const String& password) {
    if (checkPasswordBlock) checkPasswordBlock(password);
}

void QXWalletPaymentPasswordViewController::finishModify(bool changed) {
    if (modifyPasswordBlock) modifyPasswordBlock(changed);
}

std::shared_ptr<QXWalletPaymentPasswordView> QXWalletPaymentPasswordViewController::currentPasswordView() const {
    switch (viewModel_->passwordViewStatus) {
    case kQXWalletPasswordStepCreateConfirm:
    case kQXWalletPasswordStepModifyNew:
        return secondPasswordView_;
    case kQXWalletPasswordStepModifyConfirm:
        return thirdPasswordView_;
    default:
        return firstPasswordView_;
    }
}

// ---- loading and the steps ----------------------------------------------------------------------

std::shared_ptr<QXWalletPaymentPasswordView> QXWalletPaymentPasswordViewController::makePage() {
    auto page = QXWalletPaymentPasswordView::createWithFrame(view()->bounds());
    page->setDelegate(self<QXWalletPaymentPasswordViewController>());
    view()->addSubview(page);
    page->layoutIfNeeded();
    return page;
}

void QXWalletPaymentPasswordViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::colorWithRedGreenBlueAlpha(250 / 255.0, 250 / 255.0, 250 / 255.0, 1));
    auto factory = QXWalletPayProgressFactory::shareInstance();
    auto me = self<QXWalletPaymentPasswordViewController>();
    progressBarView_ = viewModel_->cardInfoType == kQXWalletCardRequestTypeRealName
                           ? factory->makeBarForRealNameAuthWithControllerProgressNeedAnimated(me, 1, false)
                           : factory->makeWithControllerCurrentCarInfoRequestType(me, viewModel_->cardInfoType);
    if (progressBarView_) view()->addSubview(progressBarView_);
    firstPasswordView_ = makePage();
    firstPasswordView_->popKeyBoard();
    switch (viewModel_->passwordType) {
    case kQXWalletPasswordTypeCreate:
        enterStep(kQXWalletPasswordStepCreateNew);
        break;
    case kQXWalletPasswordTypeModify:
        enterStep(kQXWalletPasswordStepModifyOld);
        break;
    case kQXWalletPasswordTypeCheck:
        enterStep(kQXWalletPasswordStepVerify);
        break;
    default:
        break;
    }
}

void QXWalletPaymentPasswordViewController::enterStep(uint32_t step) {
    viewModel_->passwordViewStatus = step;
    auto title = myTitleLabel();
    switch (step) {
    case kQXWalletPasswordStepCreateNew:
        if (title) title->setText("设置支付密码");
        firstPasswordView_->setTitle("设置密码");
        break;
    case kQXWalletPasswordStepModifyOld:
        if (title) title->setText("修改支付密码");
        firstPasswordView_->setTitle("输入旧密码");
        firstPasswordView_->setForgetPasswordButtonHidden(false);
        break;
    case kQXWalletPasswordStepVerify:
        if (title) title->setText(verifyNavigationTitle(viewModel_->verificationType));
        firstPasswordView_->setTitle(verifyPageTitle(viewModel_->verificationType));
        firstPasswordView_->setForgetPasswordButtonHidden(false);
        break;
    case kQXWalletPasswordStepCreateConfirm: {
        secondPasswordView_ = makePage();
        secondPasswordView_->setAlpha(0);
        setUpPassFreeRow();
        auto user = currentUser();
        QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Value(user && user->passfree_selected),
                                                             kQXWalletPassfreeDefaultSelectedStatusKey);
        const bool pays = viewModel_->cardInfoType == kQXWalletCardRequestTypeAddCardAndPay ||
                          viewModel_->cardInfoType == kQXWalletCardRequestTypePayWithCard;
        secondPasswordView_->setTitle(pays ? "确认密码并支付" : "确认支付密码");
        crossFade(firstPasswordView_, secondPasswordView_, nullptr);
        break;
    }
    case kQXWalletPasswordStepModifyNew:
        secondPasswordView_ = makePage();
        secondPasswordView_->setAlpha(0);
        secondPasswordView_->setTitle("设置密码");
        crossFade(firstPasswordView_, secondPasswordView_, nullptr);
        break;
    case kQXWalletPasswordStepModifyConfirm:
        thirdPasswordView_ = makePage();
        thirdPasswordView_->setAlpha(0);
        thirdPasswordView_->setTitle("确认支付密码");
        crossFade(secondPasswordView_, thirdPasswordView_, nullptr);
        break;
    default:
        break;
    }
}

void QXWalletPaymentPasswordViewController::crossFade(const std::shared_ptr<QXWalletPaymentPasswordView>& from,
                                                      const std::shared_ptr<QXWalletPaymentPasswordView>& to,
                                                      std::function<void()> then) {
    std::weak_ptr<QXWalletPaymentPasswordView> weakFrom = from, weakTo = to;
    View::animateWithDurationAnimationsCompletion(
        kCrossFade,
        [weakFrom, weakTo] {
            if (auto f = weakFrom.lock()) f->setAlpha(0);
            if (auto t = weakTo.lock()) t->setAlpha(1);
        },
        [weakTo, then](bool) {
            if (auto t = weakTo.lock()) t->popKeyBoard();
            if (then) then();
        });
}

// ---- typing ---------------------------------------------------------------------------------------

void QXWalletPaymentPasswordViewController::didFinishedEnterPassword(const String& password) {
    switch (viewModel_->passwordViewStatus) {
    case kQXWalletPasswordStepCreateNew:
        viewModel_->firstPassword = password;
        enterStep(kQXWalletPasswordStepCreateConfirm);
        break;
    case kQXWalletPasswordStepCreateConfirm:
        viewModel_->secondPassword = password;
        compareConfirmation();
        break;
    case kQXWalletPasswordStepModifyOld:
        viewModel_->firstPassword = password;
        checkOldRequest();
        break;
    case kQXWalletPasswordStepModifyNew:
        viewModel_->secondPassword = password;
        enterStep(kQXWalletPasswordStepModifyConfirm);
        break;
    case kQXWalletPasswordStepModifyConfirm:
        viewModel_->firstPassword = password;
        compareConfirmation();
        break;
    case kQXWalletPasswordStepVerify:
        viewModel_->firstPassword = password;
        if (viewModel_->cardInfoType == kQXWalletCardRequestTypeRealName) {
            realNameCheck(true);
        } else {
            verifyRequest();
        }
        break;
    default:
        break;
    }
}

void QXWalletPaymentPasswordViewController::didStartEnterPassword(const px::ObjectRef&) {
    hidePromptOfCurrentPage(true);
}

void QXWalletPaymentPasswordViewController::hidePromptOfCurrentPage(bool setUpPassFree) {
    std::shared_ptr<QXWalletPaymentPasswordView> page;
    switch (viewModel_->passwordViewStatus) {
    case kQXWalletPasswordStepCreateConfirm:
        page = secondPasswordView_;
        if (setUpPassFree) setUpPassFreeRow();
        break;
    case kQXWalletPasswordStepModifyOld:
    case kQXWalletPasswordStepVerify:
        page = firstPasswordView_;
        break;
    case kQXWalletPasswordStepModifyConfirm:
        page = thirdPasswordView_;
        break;
    default:
        return;
    }
    if (!page) return;
    page->setWrongPasswordPromptText(String::empty());
    page->setWrongPasswordPromptLabelHidden(true);
}

void QXWalletPaymentPasswordViewController::showWrongPrompt(const std::shared_ptr<QXWalletPaymentPasswordView>& page,
                                                            const String& text) {
    if (!page) return;
    auto user = currentUser();
    if (user && !user->passfree_msg.isEmpty() && secondPasswordView_)
        secondPasswordView_->setOpenPassFreeViewHidden(true);
    page->setWrongPasswordPromptText(text);
    page->setWrongPasswordPromptLabelHidden(false);
    page->setForgetPasswordButtonHidden(viewModel_->passwordViewStatus == kQXWalletPasswordStepCreateConfirm);
}

void QXWalletPaymentPasswordViewController::setUpPassFreeRow() {
    if (!secondPasswordView_) return;
    auto user = currentUser();
    if (!user || user->passfree_msg.isEmpty()) {
        secondPasswordView_->setOpenPassFreeViewHidden(true);
        return;
    }
    secondPasswordView_->setOpenPassfreeText(user->passfree_msg);
    secondPasswordView_->setOpenPassfreeButtonChecked(user->passfree_selected);
    secondPasswordView_->setOpenPassFreeViewHidden(false);
}

void QXWalletPaymentPasswordViewController::didClickedOpenPassFreeButton(const px::ObjectRef&) {
    auto user = currentUser();
    if (!user) return;
    user->passfree_selected = !user->passfree_selected;
    if (!user->passfree_msg.isEmpty()) {
        QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Value(user->passfree_selected),
                                                             kQXWalletPassfreeActualSelectedStatusKey);
    }
}

void QXWalletPaymentPasswordViewController::didClickedOpenPassFreeAgreementText(const String&) {
    const String host = TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost();
    // The agreement opens only from the payment site over https.
    if (host.isNil() || !host.lowercaseString().hasPrefix("https://")) return;
    auto web = QXWalletWebViewController::create();
    web->setUrlStr(host.hasSuffix("/") ? host + kPassFreeAgreementPath : host + "/" + kPassFreeAgreementPath);
    web->view()->setFrame(view()->frame());
    if (auto t = web->myTitleLabel()) t->setText("免密支付协议");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}

// ---- comparing and restarting ---------------------------------------------------------------------

void QXWalletPaymentPasswordViewController::compareConfirmation() {
    if (viewModel_->firstPassword == viewModel_->secondPassword) {
        viewModel_->passwordMismatchCount = 0;
        if (viewModel_->passwordViewStatus == kQXWalletPasswordStepCreateConfirm) {
            createdPasswordAction();
        } else {
            changeRequest();
        }
        return;
    }
    ++viewModel_->passwordMismatchCount;
    if (viewModel_->passwordMismatchCount < 3) {
        auto page = currentPasswordView();
        showWrongPrompt(page, kMismatch);
        page->setForgetPasswordButtonHidden(true);
        page->clearPassword();
        return;
    }
    restartNewPasswordStep();
}

void QXWalletPaymentPasswordViewController::restartNewPasswordStep() {
    const bool fromCreate = viewModel_->passwordViewStatus == kQXWalletPasswordStepCreateConfirm;
    auto from = fromCreate ? secondPasswordView_ : thirdPasswordView_;
    auto to = fromCreate ? firstPasswordView_ : secondPasswordView_;
    viewModel_->passwordViewStatus = fromCreate ? kQXWalletPasswordStepCreateNew : kQXWalletPasswordStepModifyNew;
    viewModel_->passwordMismatchCount = 0;
    viewModel_->firstPassword = String::empty();
    viewModel_->secondPassword = String::empty();
    if (!from || !to) return;
    to->clearPassword();
    std::weak_ptr<QXWalletPaymentPasswordView> weakFrom = from;
    crossFade(from, to, [weakFrom] {
        if (auto f = weakFrom.lock()) f->clearPassword();
    });
}

void QXWalletPaymentPasswordViewController::restartModifyFromOld() {
    viewModel_->passwordViewStatus = kQXWalletPasswordStepModifyOld;
    viewModel_->passwordMismatchCount = 0;
    viewModel_->firstPassword = String::empty();
    firstPasswordView_->clearPassword();
    if (!secondPasswordView_) return;
    std::weak_ptr<QXWalletPaymentPasswordView> weakSecond = secondPasswordView_;
    crossFade(secondPasswordView_, firstPasswordView_, [weakSecond] {
        if (auto s = weakSecond.lock()) s->clearPassword();
    });
}

// ---- requests -----------------------------------------------------------------------------------

ViewRef QXWalletPaymentPasswordViewController::hudHost() {
    if (auto nav = navigationController()) return nav->view();
    return view();
}

void QXWalletPaymentPasswordViewController::showProgress() {
    if (auto page = currentPasswordView()) page->dismissKeyBoard();
    if (auto host = hudHost()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(host, true);
}

void QXWalletPaymentPasswordViewController::hideProgress() {
    if (auto host = hudHost()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(host, true);
}

void QXWalletPaymentPasswordViewController::showNetworkToast() {
    auto toast = QXWalletToast::makeText(kNoNetwork);
    toast->setGravity(QXWalletToastGravityCenter);
    toast->setDuration(3000);
    toast->show();
    std::weak_ptr<QXWalletPaymentPasswordViewController> weak = self<QXWalletPaymentPasswordViewController>();
    px::dispatch::Queue::main()->after(kPadAfterToast, [weak] {
        auto me = weak.lock();
        if (!me || !me->isExistInUIStack()) return;
        if (auto page = me->currentPasswordView()) page->popKeyBoard();
    });
}

void QXWalletPaymentPasswordViewController::showAlert(const String& message, long tag, const String& cancel,
                                                      const std::vector<String>& others) {
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        String(), message, self<QXWalletPaymentPasswordViewController>(), cancel, others);
    alert->setTag(tag);
    alert->show();
}

namespace {

String textOf(const px::ErrorRef& error) { return error ? error->domain() : String(kGenericFailure); }

}  // namespace

void QXWalletPaymentPasswordViewController::verifyFailed(const px::ErrorRef& error) {
    firstPasswordView_->clearPassword();
    const long code = error ? error->code() : -1;
    if (code == kNetwork) {
        showNetworkToast();
    } else if (code == kLocked) {
        showAlert(textOf(error), kQXWalletPasswordLockAlertTag, "我知道了", {"找回密码"});
    } else {
        showWrongPrompt(firstPasswordView_, textOf(error));
        firstPasswordView_->popKeyBoard();
    }
}

void QXWalletPaymentPasswordViewController::verifyRequest() {
    checkPasswordRequest(
        &QXWalletPaymentPasswordViewModel::verificationPasswordCheck,
        [](QXWalletPaymentPasswordViewController& me) { me.finishWithPassword(me.viewModel_->firstPassword); });
}

void QXWalletPaymentPasswordViewController::checkOldRequest() {
    checkPasswordRequest(
        &QXWalletPaymentPasswordViewModel::modifyPasswordFirstCheckOld,
        [](QXWalletPaymentPasswordViewController& me) { me.enterStep(kQXWalletPasswordStepModifyNew); });
}

void QXWalletPaymentPasswordViewController::checkPasswordRequest(
    void (QXWalletPaymentPasswordViewModel::*check)(QXWalletPaymentPasswordViewModel::ErrorCompletion),
    std::function<void(QXWalletPaymentPasswordViewController&)> passed) {
    showProgress();
    std::weak_ptr<QXWalletPaymentPasswordViewController> weak = self<QXWalletPaymentPasswordViewController>();
    ((*viewModel_).*check)([weak, passed = std::move(passed)](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        me->hideProgress();
        if (error) {
            me->verifyFailed(error);
            return;
        }
        passed(*me);
    });
}

void QXWalletPaymentPasswordViewController::showSamePasswordAlertLater(const String& text) {
    std::weak_ptr<QXWalletPaymentPasswordViewController> later = self<QXWalletPaymentPasswordViewController>();
    px::dispatch::Queue::main()->after(kAlertDelay, [later, text] {
        if (auto m = later.lock()) m->showAlert(text, kQXWalletPasswordSamePasswordAlertTag, "我知道了", {});
    });
}

void QXWalletPaymentPasswordViewController::changeRequest() {
    showProgress();
    std::weak_ptr<QXWalletPaymentPasswordViewController> weak = self<QXWalletPaymentPasswordViewController>();
    viewModel_->modifyPasswordRequest([weak](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        me->hideProgress();
        if (!error) {
            me->finishModify(true);
            return;
        }
        if (me->thirdPasswordView_) me->thirdPasswordView_->clearPassword();
        const long code = error->code();
        if (code == kNetwork) {
            me->showNetworkToast();
        } else if (code == kSamePassword) {
            me->showSamePasswordAlertLater(error->domain());
        } else {
            me->showAlert(error->domain(), kQXWalletPasswordErrorAlertTag, "我知道了", {});
        }
    });
}

void QXWalletPaymentPasswordViewController::createdPasswordFailed(
    const px::ErrorRef& error, const std::shared_ptr<QXWalletPaymentPasswordView>& page, bool resetByCard) {
    if (page) page->clearPassword();
    const long code = error ? error->code() : -1;
    if (code == kNetwork) {
        if (resetByCard) {
            auto toast = QXWalletToast::makeText(kNoNetwork);
            toast->setGravity(QXWalletToastGravityCenter);
            toast->show();
        } else {
            showNetworkToast();
        }
    } else if (code == kSamePassword) {
        showSamePasswordAlertLater(textOf(error));
    } else {
        showAlert(textOf(error), kQXWalletPasswordErrorAlertTag, "我知道了", {});
    }
}

void QXWalletPaymentPasswordViewController::createdPasswordAction() {
    const int32_t kind = viewModel_->cardInfoType;
    std::weak_ptr<QXWalletPaymentPasswordViewController> weak = self<QXWalletPaymentPasswordViewController>();
    if (kind == kQXWalletCardRequestTypeAddCardAndPay || kind == kQXWalletCardRequestTypePayWithCard) {
        showProgress();
        viewModel_->doPasswordPayWithSecondPWDCheckResult(
            secondPasswordView_ != nullptr,
            [weak](const std::shared_ptr<QXWTResultViewModel>& result, const px::ErrorRef& error) {
                auto me = weak.lock();
                if (!me) return;
                me->hideProgress();
                if (error || !result) {
                    if (error && error->code() == kCardDataExpired) {
                        me->secondPasswordView_->clearPassword();
                        me->showAlert(error->domain(), kQXWalletPasswordContinuePayAlertTag, "继续支付", {});
                        return;
                    }
                    me->createdPasswordFailed(error, me->secondPasswordView_, false);
                    return;
                }
                QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
                auto mm = QXWalletPayMainManager::getInstance();
                if (me->viewModel_->shouldToPaymentResultVCAfterDoPay()) {
                    mm->showResultViewControllerWithVMWithRootVC(result, me);
                } else {
                    QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
                        result->type() == kQXWTResultTypeInProgress ? 1 : 0, result->desc(),
                        me->navigationController());
                }
            });
        return;
    }
    if (kind == kQXWalletCardRequestTypeFindPassword) {
        const bool byCard = viewModel_->isBindCardFindPassword;
        showProgress();
        auto done = [weak, byCard](const px::ErrorRef& error) {
            auto me = weak.lock();
            if (!me) return;
            me->hideProgress();
            if (error) {
                me->createdPasswordFailed(error, me->secondPasswordView_, byCard);
                return;
            }
            auto mm = QXWalletPayMainManager::getInstance();
            auto back = mm->forgetParentVC;
            post(kQXWalletResetPasswordSuccessedNotification);
            if (auto nav = me->navigationController(); nav && back) nav->popToViewControllerAnimated(back, true);
        };
        if (byCard) {
            viewModel_->doFindPasswordByBindCard(done);
        } else {
            viewModel_->doFindPasswordBySMS(done);
        }
        return;
    }
    if (kind == kQXWalletCardRequestTypeCompleteCard) {
        showProgress();
        viewModel_->doActiveComplete([weak](const px::ErrorRef& error) {
            auto me = weak.lock();
            if (!me) return;
            me->hideProgress();
            if (error) {
                me->createdPasswordFailed(error, me->secondPasswordView_, false);
                return;
            }
            post(kQXWalletBindCardNoPasswordSuccessedNotification);
        });
        return;
    }
    if (kind == kQXWalletCardRequestTypeAddCardWithoutPay) {
        showProgress();
        viewModel_->doActiveBindCard([weak](const px::Value& result, const px::ErrorRef& error) {
            auto me = weak.lock();
            if (!me) return;
            me->hideProgress();
            if (error) {
                me->createdPasswordFailed(error, me->secondPasswordView_, false);
                return;
            }
            if (me->viewModel_->orderInfoType() == kQXWalletIntoTypeBindCard) {
                QXWalletPayMainManager::getInstance()->qxWalletShowPayResultViewControllerWithRootVC(result, me);
            } else {
                post(kQXWalletBindCardNoPasswordSuccessedNotification);
            }
        });
        return;
    }
    if (kind == kQXWalletCardRequestTypeRealName) {
        realNameCheck(false);
        return;
    }
}

void QXWalletPaymentPasswordViewController::realNameCheck(bool) {
    showProgress();
    std::weak_ptr<QXWalletPaymentPasswordViewController> weak = self<QXWalletPaymentPasswordViewController>();
    viewModel_->realNameAuthApple([weak](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        me->hideProgress();
        if (!error) {
            if (me->realNameCheckBlock) me->realNameCheckBlock(true);
            return;
        }
        auto page = me->viewModel_->passwordType == kQXWalletPasswordTypeCheck ? me->firstPasswordView_
                                                                               : me->secondPasswordView_;
        const long code = error->code();
        if (code == 16545 || code == 16550) {
            if (page) page->clearPassword();
            me->showWrongPrompt(page, error->domain());
            if (page) page->popKeyBoard();
            return;
        }
        me->createdPasswordFailed(error, page, false);
    });
}

// ---- forgetting the password -------------------------------------------------------------------

void QXWalletPaymentPasswordViewController::didClickedForgetPasswordButton(const px::ObjectRef& button) {
    if (auto b = std::dynamic_pointer_cast<View>(button)) {
        b->setUserInteractionEnabled(false);
        std::weak_ptr<View> weakButton = b;
        px::dispatch::Queue::main()->after(0.5, [weakButton] {
            if (auto v = weakButton.lock()) v->setUserInteractionEnabled(true);
        });
    }
    hidePromptOfCurrentPage(false);
    forgetPasswordAction();
}

void QXWalletPaymentPasswordViewController::forgetPasswordAction() {
    auto me = self<QXWalletPaymentPasswordViewController>();
    if (currentUser()) {
        QXWalletPayMainManager::getInstance()->forgotPasswordWithVC(me);
        return;
    }
    showProgress();
    std::weak_ptr<QXWalletPaymentPasswordViewController> weak = me;
    viewModel_->beginUserInfoRequest([weak](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        me->hideProgress();
        if (!error) {
            QXWalletPayMainManager::getInstance()->forgotPasswordWithVC(me);
        } else if (error->code() == kNetwork) {
            me->showNetworkToast();
        } else {
            me->showAlert(error->domain(), kQXWalletPasswordErrorAlertTag, "我知道了", {});
        }
    });
}

// ---- alerts ---------------------------------------------------------------------------------------

void QXWalletPaymentPasswordViewController::alertViewDidDismissWithButtonIndex(const AlertViewRef& alertView,
                                                                               long buttonIndex) {
    if (!alertView) return;
    switch (alertView->tag()) {
    case kQXWalletPasswordLockAlertTag:
        firstPasswordView_->setForgetPasswordButtonHidden(false);
        if (buttonIndex == 0) {
            firstPasswordView_->popKeyBoard();
        } else {
            forgetPasswordAction();
        }
        break;
    case kQXWalletPasswordSamePasswordAlertTag:
        restartNewPasswordStep();
        break;
    case kQXWalletPasswordErrorAlertTag:
        if (auto page = currentPasswordView()) page->popKeyBoard();
        break;
    case kQXWalletPasswordContinuePayAlertTag: {
        auto item = viewModel_->payItem;
        QXWalletPayMainManager::getInstance()->enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
            item ? item->selectedBandCard : nullptr, viewModel_->secondPassword, viewModel_->postCVV2OverdueContent,
            item ? item->copy() : nullptr, px::Value(px::Dictionary{{"canUserFingerprint", false}}),
            self<QXWalletPaymentPasswordViewController>());
        break;
    }
    default:
        break;
    }
}

// ---- appearing and leaving -------------------------------------------------------------------------

void QXWalletPaymentPasswordViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    if (auto page = currentPasswordView()) page->popKeyBoard();
}

void QXWalletPaymentPasswordViewController::viewWillDisappear(bool animated) {
    QXWalletBaseViewController::viewWillDisappear(animated);
    if (auto page = currentPasswordView()) page->dismissKeyBoard();
}

void QXWalletPaymentPasswordViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    auto cache = QXWalletMemoryCache::defaultCache();
    if (!isExistInUIStack()) {
        auto me = self<QXWalletPaymentPasswordViewController>();
        if (auto d =
                px::rt::responds<QXWalletPaymentPasswordViewControllerDelegate_passwordVerificationCancel>(delegate()))
            d->passwordVerificationCancelWithPassword(me, String());
        const uint32_t step = viewModel_->passwordViewStatus;
        if (step == kQXWalletPasswordStepCreateConfirm || step == kQXWalletPasswordStepModifyConfirm) {
            restartNewPasswordStep();
        } else if (step == kQXWalletPasswordStepModifyNew) {
            restartModifyFromOld();
        } else {
            viewModel_->passwordMismatchCount = 0;
            if (firstPasswordView_) firstPasswordView_->dismissKeyBoard();
            if (isLeaveTulVanWallet() && viewModel_->cardInfoType != kQXWalletCardRequestTypeFindPassword) {
                QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
            }
            if (auto d = px::rt::responds<QXWalletPaymentPasswordViewControllerDelegate>(delegate()))
                d->goBackFromPasswordVC();
        }
        // Whatever the step, nothing typed stays once the page has left.
        for (const auto& page : {firstPasswordView_, secondPasswordView_, thirdPasswordView_})
            if (page) page->clearPassword();
        viewModel_->clearSecrets();
    }
    cache->removeObjectForKey(kQXWalletPassfreeActualSelectedStatusKey);
    cache->removeObjectForKey(kQXWalletPassfreeDefaultSelectedStatusKey);
}

}  // namespace qxw
