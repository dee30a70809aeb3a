// The password flows: checking the password on the password page, finding (resetting) it, and
// the host's entries that set, verify and change it.
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"

namespace qxw {

namespace {

using Cards = QXWalletPayLogicPulic;

constexpr double kPasswordPageCloseDelay = 0.33;

}  // namespace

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
            auto page = weakPage.lock();
            // The pay ended meanwhile (the host closed the cashier) or another password page took
            // over: this page's answer goes nowhere.
            if (!me || !page || me->passwordVC != page) return;
            me->popWalletViewControllerWithAnimated(page, false);
            if (me->passwordVC == page) me->passwordVC = nullptr;
            if (block) block(password);
        });
    };
}

void QXWalletPayMainManager::checkPasswordWithRootVC(PasswordBlock block, const px::ui::ViewControllerRef& root) {
    checkPasswordWithPasswordTypeBlockWithRootVC(0, std::move(block), root);
}

// ---- finding, setting, verifying and changing the password ------------------------------------

void QXWalletPayMainManager::forgotPasswordWithVC(const px::ui::ViewControllerRef& vc) {
    findPasswordWithVC(vc, isExternalSetPassword);
}

void QXWalletPayMainManager::findPasswordWithVC(const px::ui::ViewControllerRef& vc, bool hostEntry) {
    forgetParentVC = vc;
    std::weak_ptr<QXWalletPayMainManager> weakSelf = self<QXWalletPayMainManager>();
    fetchUserInfoOnce(viewOf(sdkRootController()), [weakSelf, vc,
                                                    hostEntry](const std::shared_ptr<QXWalletUserResultInfo>& failure) {
        auto me = weakSelf.lock();
        if (!me) return;
        if (failure) {
            showCenterToast(failure->retMsg);
            if (hostEntry) {
                if (auto d =
                        px::rt::responds<QXWalletPayMainManagerDelegate_QXWalletResetPasswordFailed>(me->delegate())) {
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
                user && user->hasPassword ? kQXWalletCardRequestTypeFindPassword
                                          : kQXWalletCardRequestTypeAddCardWithoutPay,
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
    fetchUserInfoOnce(viewOf(root), [weakSelf, root, verificationType,
                                     block](const std::shared_ptr<QXWalletUserResultInfo>& failure) {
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

}  // namespace qxw
