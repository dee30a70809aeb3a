#include "commonlogic/commonlogicModule.h"

#include <px/rt/ClassRegistry.h>

#include "commonlogic/Service/QXWalletConfigChannelImpl.h"
#include "commonlogic/Service/QXWalletConfigURLImpl.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyServiceImpl.h"
#include "commonlogic/Utils/QXWTUIAlertShareDelegate.h"
#include "commonlogic/Utils/QXWalletPublicHost.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonlogic/Utils/TulvanWallet_CommonLogicAppDelegate.h"

namespace qxw::commonlogic {
void registerClasses() {
    // Configuration, version and channel, privacy.
    px::rt::ClassBuilder<TulvanWalletCommonLogicConstant>("NSObject").registerClass();
    px::rt::ClassBuilder<QXWalletPublicHost>("NSObject").registerClass();
    px::rt::ClassBuilder<QXWalletConfigURLImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletConfigURLProtocol)
        .registerClass();
    px::rt::ClassBuilder<QXWalletConfigChannelImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletConfigChannelProtocol)
        .registerClass();
    px::rt::ClassBuilder<QXWalletSecurityCenterPrivacyServiceImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletSecurityCenterPrivacyServiceProtocol)
        .registerClass();
    px::rt::ClassBuilder<TulvanWallet_CommonLogicAppDelegate>("NSObject")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
    px::rt::ClassBuilder<QXWTUIAlertShareDelegate>("NSObject").protocol("UIAlertViewDelegate").registerClass();
}
}
