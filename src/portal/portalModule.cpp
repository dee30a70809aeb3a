#include "portal/portalModule.h"

#include <px/rt/ClassRegistry.h>

#include "portal/Logic/schemePahy/QWAppPayHandler.h"
#include "portal/Logic/schemePahy/QXWalletSchemePayInfo.h"
#include "portal/QXWalletSDKMainManager.h"
#include "portal/Service/QXWalletOTPLoginService.h"

namespace qxw::portal {

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<QXWalletSDKMainManager>("NSObject")
        .factory([]() -> px::ObjectRef { return nullptr; })  // the host reaches it through getInstance only
        .registerClass();
    ClassBuilder<TulvanWallet_PortalAppDelegate>("NSObject").protocol("QXWalletContextDelegate").registerClass();
    ClassBuilder<QWAppPayHandler>("QWAppHandler")
        .method("pay:", [](QWAppPayHandler& h, const px::rt::Arguments& a) {
            h.pay(a.empty() ? px::Dictionary() : a.at(0).dictionary());
        })
        .registerClass();
    ClassBuilder<QXWalletSchemePayInfo>("NSObject").registerClass();
    QXWalletOTPLoginService::registerClass();
}

}  // namespace qxw::portal
