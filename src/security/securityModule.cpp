#include "security/securityModule.h"

#include <px/rt/ClassRegistry.h>

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletGetIPAddress.h"
#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw::security {

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<TulvanWalletEncrypt>("NSObject").registerClass();
    ClassBuilder<QXWalletSystemInfo>("NSObject")
        .protocol("CLLocationManagerDelegate")
        .registerClass();
    ClassBuilder<QXWalletGetIPAddress>("NSObject").registerClass();
    ClassBuilder<QXWalletSHA1MD5>("NSObject").registerClass();
}

}  // namespace qxw::security
