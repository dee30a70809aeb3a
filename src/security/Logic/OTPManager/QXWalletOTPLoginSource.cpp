#include "security/Logic/OTPManager/QXWalletOTPLoginSource.h"

#include <px/base/Exception.h>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QXWalletOTPLoginSource> QXWalletOTPLoginSource::current() {
    if (!px::system::Session::isRunning()) return nullptr;
    try {
        return px::system::session().singleton<QXWalletOTPLoginSource>();
    } catch (const px::Exception&) {
        return nullptr;  // the entry layer has not provided one
    }
}

}  // namespace qxw
