#include "qxwallet/QXWallet.h"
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
}
