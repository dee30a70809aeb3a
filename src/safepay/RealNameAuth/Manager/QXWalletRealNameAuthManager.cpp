#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

#include <px/system/Session.h>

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

void QXWalletRealNameAuthManager::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameAuthManager>("NSObject").registerClass();
}

}  // namespace qxw
