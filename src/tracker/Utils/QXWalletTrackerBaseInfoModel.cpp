/*
 * Gathers device, screen, application and network values into plain fields and joins several of
 * them into one user agent string. initInfo fills the fields in a fixed order, because ua is built
 * from values set above it and the carrier code reads netWork. The accessors also work on a model
 * that has not been filled, falling back to the shared system info or a temporary telephony
 * object.
 */
#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"

#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/storage/Bundle.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Screen.h>

#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "tracker/Utils/QXWalletTrackerUtil.h"

namespace qxw {

std::shared_ptr<QXWalletTrackerBaseInfoModel> QXWalletTrackerBaseInfoModel::create() {
    return std::shared_ptr<QXWalletTrackerBaseInfoModel>(new QXWalletTrackerBaseInfoModel());
}

void QXWalletTrackerBaseInfoModel::initInfo() {
    systemInfo = QXWalletSystemInfo::shareSystemInfo();
    px::device::DeviceInfo device;
    const px::String system = device.systemName();
    osName = system == px::String("iPhone OS") ? px::String("iOS") : system;
    osVersion = device.systemVersion();
    deviceModel = device.model();
    auto bundle = px::storage::Bundle::mainBundle();
    appVersion = bundle ? bundle->objectForInfoDictionaryKey("CFBundleVersion").string() : px::String();
    auto screen = px::ui::Screen::mainScreen();
    // Without a main screen both sizes are 0, and ua then carries 0 for width and height.
    const double w = screen ? screen->bounds().size.width : 0, h = screen ? screen->bounds().size.height : 0;
    screenWidth = static_cast<int32_t>(w);
    screenHeight = static_cast<int32_t>(h);
    dpi = QXWalletTrackerUtil::calculateDpi();
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    SDKVersion = defaults->stringForKey("QXWalletSDKVersion");
    const px::String channel = defaults->stringForKey("QXWalletSDKChannelID");
    // Spaces are dropped from the copy used in ua; deviceModel keeps them.
    const px::String model = deviceModel.stringByReplacingOccurrencesOfString(" ", "");
    const px::String app = systemInfo ? systemInfo->app_version() : px::String::empty();
    // Arguments fill the placeholders by position, and app takes the last two. Sizes are doubled
    // here: bounds of 375 by 667 give 750_1334, while screenWidth and screenHeight stay 375 and
    // 667.
    ua = px::format("TulvanWallet-%@-IOS-%@_%@_%@_%@_%@_%@_%@_%@", SDKVersion, channel, px::format("%.0f", w * 2),
                    px::format("%.0f", h * 2), model, getDeviceInfo(), osVersion, app, app);
    netWork = px::device::TelephonyNetworkInfo::create();
    // A snapshot: a later change of network leaves carrierCode as it was.
    carrierCode = qureyCarrierCode();
    if (carrierCode.isNil()) carrierCode = px::String::empty();
}

px::String QXWalletTrackerBaseInfoModel::cuid() const {
    auto info = systemInfo ? systemInfo : QXWalletSystemInfo::shareSystemInfo();
    px::String c = info ? info->cuid() : px::String();
    return c.isNil() ? px::String::empty() : c;
}

px::String QXWalletTrackerBaseInfoModel::netPoint() const {
    auto info = systemInfo ? systemInfo : QXWalletSystemInfo::shareSystemInfo();
    px::String c = info ? info->netPoint() : px::String();
    return c.isNil() ? px::String::empty() : c;
}

px::String QXWalletTrackerBaseInfoModel::getDeviceInfo() const { return px::device::DeviceInfo().machine(); }

// Wi-Fi gives an empty string. On a cellular link, a carrier named Demo with
// CTRadioAccessTechnologyLTE gives Demo-LTE.
px::String QXWalletTrackerBaseInfoModel::qureyCarrierCode() const {
    if (QXWalletCheckNetwork::checkIsWifiNewWork()) return px::String::empty();
    auto info = netWork ? netWork : px::device::TelephonyNetworkInfo::create();
    auto carrier = info->subscriberCellularProvider();
    const px::String radio =
        info->currentRadioAccessTechnology().stringByReplacingOccurrencesOfString("CTRadioAccessTechnology", "");
    return px::format("%@-%@", carrier ? carrier->carrierName() : px::String(), radio);
}

// False covers Wi-Fi as well as slow or unknown radio types, so it does not by itself mean a slow
// link. Names are compared whole, prefix included.
bool QXWalletTrackerBaseInfoModel::isFastCellNetWork() const {
    if (QXWalletCheckNetwork::checkIsWifiNewWork()) return false;
    auto info = netWork ? netWork : px::device::TelephonyNetworkInfo::create();
    const px::String radio = info->currentRadioAccessTechnology();
    for (const char* fast :
         {px::device::kRadioAccessTechnologyWCDMA, px::device::kRadioAccessTechnologyHSDPA,
          px::device::kRadioAccessTechnologyHSUPA, px::device::kRadioAccessTechnologyCDMAEVDORev0,
          px::device::kRadioAccessTechnologyCDMAEVDORevA, px::device::kRadioAccessTechnologyCDMAEVDORevB,
          px::device::kRadioAccessTechnologyeHRPD, px::device::kRadioAccessTechnologyLTE}) {
        if (radio == px::String(fast)) return true;
    }
    return false;
}

}  // namespace qxw
