#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

#include <px/system/Session.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

namespace qxw {

std::shared_ptr<QXWalletRealNameAuthManager> QXWalletRealNameAuthManager::create() {
    return std::shared_ptr<QXWalletRealNameAuthManager>(new QXWalletRealNameAuthManager());
}

std::shared_ptr<QXWalletRealNameAuthManager> QXWalletRealNameAuthManager::getInstance() {
    return px::system::session().singleton<QXWalletRealNameAuthManager>();
}

px::Dictionary QXWalletRealNameAuthManager::authInParams() const {
    std::lock_guard lock(mutex_);
    return authInParams_;
}

void QXWalletRealNameAuthManager::setAuthInParams(px::Dictionary params) {
    std::lock_guard lock(mutex_);
    authInParams_ = std::move(params);
}

std::shared_ptr<QXWalletAuthUserModel> QXWalletRealNameAuthManager::getCurAuthUserModel() const {
    std::lock_guard lock(mutex_);
    return curAuthUserModel_;
}

void QXWalletRealNameAuthManager::setCurAuthUserModel(std::shared_ptr<QXWalletAuthUserModel> user) {
    std::lock_guard lock(mutex_);
    curAuthUserModel_ = std::move(user);
}

void QXWalletRealNameAuthManager::startFlow(const px::ui::ViewControllerRef& root, const px::Dictionary& params,
                                            const char* serviceType, FinishBlock block) {
    px::Dictionary flowParams = params;
    if (!flowParams.contains("service_type")) flowParams.set("service_type", serviceType);
    QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
    QXWalletPayMainManager::getInstance()->resetData();
    {
        std::lock_guard lock(mutex_);
        curAuthUserModel_ = nullptr;
        root_ = root;
        authInParams_ = std::move(flowParams);
        finishBlock_ = std::move(block);
    }
}

void QXWalletRealNameAuthManager::doPrePasshWithRootVCParamsBlock(const px::ui::ViewControllerRef& root,
                                                                  const px::Dictionary& params, FinishBlock block) {
    startFlow(root, params, "9", std::move(block));
}

void QXWalletRealNameAuthManager::doRNAuthWithRootVCAuthGradeParamsBlock(const px::ui::ViewControllerRef& root, int,
                                                                         const px::Dictionary& params,
                                                                         FinishBlock block) {
    startFlow(root, params, "0", std::move(block));
}

void QXWalletRealNameAuthManager::leaveFlowWithCodeErrorSender(int code, const px::ErrorRef& error,
                                                               const px::Value& sender) {
    FinishBlock block;
    {
        std::lock_guard lock(mutex_);
        block = std::move(finishBlock_);
        finishBlock_ = nullptr;
        root_.reset();
        authInParams_ = px::Dictionary();
    }
    if (block) block(code, error, sender);
}

void QXWalletRealNameAuthManager::confirmBankCardFinished() { leaveFlowWithCodeErrorSender(0, nullptr, px::Value()); }

px::ui::ViewControllerRef QXWalletRealNameAuthManager::rootController() const {
    std::lock_guard lock(mutex_);
    return root_.lock();
}

void QXWalletRealNameAuthManager::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameAuthManager>("NSObject").registerClass();
}

}  // namespace qxw
