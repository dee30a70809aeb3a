#pragma once
// The SDK main manager (public: <qxwallet/QXWalletSDKMainManager.h>) and the portal's own
// pieces beside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>
#include <px/ui/ViewController.h>

#include <qxwallet/QXWalletSDKMainManager.h>

#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"
#include "commonlogic/Logic/Manager/QXWalletSDKLoginDelegate.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/QXWalletNavigationLook.h"
#include "portal/Logic/schemePahy/QXWalletSchemePayInfo.h"
#include "portal/QXWalletSDKMainManagerDelegate.h"
#include "safepay/Logic/Manager/QXWalletPayMainManagerDelegate.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"  // the result dictionary's keys

namespace qxw {

// The runtime context's delegate: gives the context the UI kit's navigation controller and
// the host's status-bar style.
class TulvanWallet_PortalAppDelegate : public px::Object, public QXWalletContextDelegate {
    PX_CLASS("TulvanWallet_PortalAppDelegate")
    static std::shared_ptr<TulvanWallet_PortalAppDelegate> create();
    bool initQXWalletContextWithPortal(const px::ObjectRef& portal) override;

protected:
    TulvanWallet_PortalAppDelegate() = default;
};

}  // namespace qxw
