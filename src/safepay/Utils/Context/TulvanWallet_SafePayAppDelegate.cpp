#include "safepay/Utils/Context/TulvanWallet_SafePayAppDelegate.h"

namespace qxw {

std::shared_ptr<TulvanWallet_SafePayAppDelegate> TulvanWallet_SafePayAppDelegate::create() {
    return std::shared_ptr<TulvanWallet_SafePayAppDelegate>(new TulvanWallet_SafePayAppDelegate());
}

void TulvanWallet_SafePayAppDelegate::registerClass() {
    px::rt::ClassBuilder<TulvanWallet_SafePayAppDelegate>("TulvanWallet_FoundationAppDelegate")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
}

}  // namespace qxw
