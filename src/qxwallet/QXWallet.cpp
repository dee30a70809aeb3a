#include <qxwallet/QXWallet.h>

#include <px/device/AdvertisingIdentifier.h>

#include "foundation/foundationModule.h"
#include "appconnection/appconnectionModule.h"
#include "appearance/appearanceModule.h"
#include "security/securityModule.h"
#include "commonlogic/commonlogicModule.h"
#include "fingerprint/fingerprintModule.h"
#include "commonui/commonuiModule.h"
#include "safepay/safepayModule.h"
#include "portal/portalModule.h"
#include "accountlib/accountlibModule.h"
#include "loginpass/loginpassModule.h"
#include "tracker/trackerModule.h"

namespace qxw {
void registerAll() {
    // Platform classes the SDK reaches by name.
    px::device::registerClasses();
    foundation::registerClasses();
    appconnection::registerClasses();
    appearance::registerClasses();
    security::registerClasses();
    commonlogic::registerClasses();
    fingerprint::registerClasses();
    commonui::registerClasses();
    safepay::registerClasses();
    portal::registerClasses();
    accountlib::registerClasses();
    loginpass::registerClasses();
    tracker::registerClasses();
}
void registerEmbeddedLogin() { loginpass::registerEmbeddedLogin(); }
}  // namespace qxw
