#include "commonlogic/Utils/NetWork/TulvanWalletUserAgent.h"

#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/system/Session.h>
#include <px/ui/Screen.h>

#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

px::String TulvanWalletUserAgent(const px::String& sdkVersion, const px::String& channelId) {
    px::String shortVersion;
    if (auto s = px::system::Session::current()) shortVersion = s->app()->shortVersion();
    return TulvanWalletUserAgent(sdkVersion, channelId, shortVersion,
                                 QXWalletSystemInfo::shareSystemInfo()->app_version());
}

px::String TulvanWalletUserAgent(const px::String& sdkVersion, const px::String& channelId,
                                 const px::String& appVersion, const px::String& appBuild) {
    auto screen = px::ui::Screen::mainScreen();
    const double width = screen ? screen->bounds().size.width * 2 : 0;
    const double height = screen ? screen->bounds().size.height * 2 : 0;
    px::device::DeviceInfo device;
    px::String model = device.model();
    if (!model.isNil()) model = model.stringByReplacingOccurrencesOfString(" ", "");
    const px::String systemVersion = device.systemVersion();
    return px::format("TulvanWallet-%@-IOS-%@_%@_%@_%@_%@_%@_%@_%@", sdkVersion, channelId, px::format("%.0f", width),
                      px::format("%.0f", height), model, systemVersion, systemVersion, appVersion, appBuild);
}

}  // namespace qxw
