#include "portal/Service/QXWalletOTPLoginService.h"

#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/system/Session.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManagerDelegate.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw {

std::shared_ptr<QXWalletOTPLoginService> QXWalletOTPLoginService::create() {
    return std::shared_ptr<QXWalletOTPLoginService>(new QXWalletOTPLoginService());
}

void QXWalletOTPLoginService::registerClass() {
    px::rt::ClassBuilder<QXWalletOTPLoginService>("NSObject").protocol(kQXWalletServiceProtocol).registerClass();
}

void QXWalletOTPLoginService::start() {
    if (!px::system::Session::isRunning()) return;
    px::system::session().setFactory<QXWalletOTPLoginSource>(
        [] { return std::static_pointer_cast<QXWalletOTPLoginSource>(QXWalletOTPLoginService::create()); });
}

namespace {
// The main manager and the host's delegate are asked on the main thread; a caller on another
// thread (a request reading the stored fingerprint information) waits for the answer.
template <class F>
void onMain(F&& read) {
    if (px::dispatch::isMainThread()) read();
    else px::dispatch::Queue::main()->sync(std::forward<F>(read));
}
}  // namespace

std::optional<px::Value> QXWalletOTPLoginService::hostLoginInfo() {
    std::optional<px::Value> info;
    onMain([&info] {
        auto ask = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(
            QXWalletSDKMainManager::getInstance()->delegate());
        if (ask) info = ask->QXWalletLoginInfo(QXWalletUserInfoManager::shareUserInfoManager()->getTPL());
    });
    return info;
}

px::String QXWalletOTPLoginService::qxWalletUid() {
    px::String uid;
    onMain([&uid] { uid = QXWalletSDKMainManager::getInstance()->qxWalletUid; });
    return uid;
}

}  // namespace qxw
